#pragma once

#include "StepRow.h"

class GlobalData;
class Mslider;

// One value cell of a step-slider row. It takes no mouse input of its own: the
// row hands it the row's events. Its link mode (Shift: the same step of every
// lane; Shift+Ctrl: every step of the lane) is taken from the modifier keys at
// each press and release. It prints its value while the value has changed under
// the pointer (until the pointer leaves it or the button is released) and while
// its section marks it as a target of a Shift gesture.
class MsliderSlider : public AniStepSlider, private juce::AsyncUpdater
{
public:
    MsliderSlider (int cellIndex, Mslider& owningRow);
    ~MsliderSlider() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void valueChanged() override;
    double snapValue (double attemptedValue, DragMode dragMode) override;

    void setPointerOver (bool over);
    void setGestureMark (bool marked);
    void hideValue();

    const int index;
    bool columnLink = false;
    bool laneLink = false;

private:
    void takeLinkMode();
    void handleAsyncUpdate() override;
    // Publishes the state to the look as "mouseover" and "mousedown".
    void showMarks();

    Mslider& owner;
    bool pointerOver = false;
    bool valueShown = false;
    bool gestureMarked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsliderSlider)
};

// A lane's 16 value cells in the PITCH, LENGTH and VELOCITY sections, each with
// a step-lock toggle in its corner. The row takes every mouse event and hands
// it to the cell under the pointer: a press sets the cell to the pointer's
// height, a drag paints across cells, Shift and Shift+Ctrl drags move the same
// step of the other lanes or the other steps of this lane with it, a right
// click opens the cell/column/lane copy menu, the wheel steps a cell.
class Mslider : public StepRow
{
public:
    static constexpr int highestPitchNote = 47; // four octaves of scale notes

    Mslider (GlobalData& globalData, juce::UndoManager& undoManager);
    ~Mslider() override;

    void attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix, int section,
                       int lane, float defaultValue, juce::NormalisableRange<double> range);
    // Cells show their values as note names of the current scale.
    void setPitchFlag();
    void setDefaultValue (float value);
    void randomizeOrReset (bool reset, float value, juce::Range<double> range);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent&) override { }
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    juce::String getTooltip() override;
    void setTooltip (const juce::String& text) override;

    MsliderSlider& cell (int index) { return *cells[static_cast<size_t> (juce::jlimit (0, 15, index))]; }

private:
    friend class MsliderSlider;

    juce::Component& cellComponent (int index) override { return cell (index); }
    void showPlayhead (int index, bool on) override { cell (index).setPlayhead (on); }
    void showPointerOver (int index, bool over) override { cell (index).setPointerOver (over); }
    double cellValue (int index) const override { return cells[static_cast<size_t> (index)]->getValue(); }
    void setCellValue (int index, double value) override;
    int gestureColumn() const override;
    void forgetGestureCell() override { currentCell = nullptr; }

    MsliderSlider* visibleCellUnder (juce::Point<int> position);
    juce::Point<int> clampedToCells (juce::Point<int> position) const;
    double storedValue (int lane, int step) const;
    void writeValue (int lane, int step, double value);

    // Shift-drag links: checks decide whether the dragged cell may move, applies
    // write the linked cells.
    bool linkAccepts (MsliderSlider& dragged, double current, double attempted, bool wholeLane);
    void applyLink (bool wholeLane);

    Shared<ZoCLAF_MSlider> cellLook;
    std::array<std::unique_ptr<MsliderSlider>, LaneNames::numSteps> cells;
    MsliderSlider* currentCell = nullptr;
    double lastDragValue = 0.0;
    int dragMinX = 0, dragMaxX = 0;
    bool draggedSincePress = false;
    bool forwardingWheel = false;
    juce::Colour laneColour { 0xffffffff };
    std::array<double, LaneNames::numLanes> columnTargets {};
    std::array<double, LaneNames::numSteps> laneTargets {};
    juce::String tooltipSuffix;
    GlobalData& globalData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};

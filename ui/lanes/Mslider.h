#pragma once

#include "HoverFadeWidgets.h"
#include "LaneNames.h"
#include "SharedLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class GlobalData;
class Mslider;

// One value cell of a step-slider row. It takes no mouse input of its own: the
// row hands it the row's events. Its link mode (Shift: the same step of every
// lane; Shift+Ctrl: every step of the lane) is taken from the modifier keys at
// each enter, exit, press and release.
class MsliderSlider : public AniStepSlider, private juce::AsyncUpdater
{
public:
    MsliderSlider (int cellIndex, Mslider& owningRow);
    ~MsliderSlider() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void valueChanged() override;
    double snapValue (double attemptedValue, DragMode dragMode) override;

    const int index;
    bool columnLink = false;
    bool laneLink = false;

private:
    void takeLinkMode();
    void handleAsyncUpdate() override;

    Mslider& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsliderSlider)
};

// A lane's 16 value cells in the PITCH, LENGTH and VELOCITY sections, each with
// a step-lock toggle in its corner. The row takes every mouse event and hands
// it to the cell under the pointer: a press sets the cell to the pointer's
// height, a drag paints across cells, Shift and Shift+Ctrl drags move the same
// step of the other lanes or the other steps of this lane with it, a right
// click opens the cell/column/lane copy menu, the wheel steps a cell.
class Mslider : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int lockButtonSide = 10;
    static constexpr int lockButtonInset = 2;
    static constexpr juce::uint32 lockButtonColour = 0xff37393c;
    static constexpr juce::uint32 lockTextOffColour = 0xff909090;
    static constexpr juce::uint32 lockTextOnColour = 0xff1a1c1f;
    static constexpr int highestPitchNote = 47; // four octaves of scale notes

    Mslider (GlobalData& globalData, juce::UndoManager& undoManager);
    ~Mslider() override;

    void attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix, int section,
                       int lane, float defaultValue, juce::NormalisableRange<double> range);
    // Cells show their values as note names of the current scale.
    void setPitchFlag();
    void setLastStep (int last);
    void setDefaultValue (float value);
    void setPlayhead (int step);
    void setStepLocksVisible (bool visible);
    void randomizeOrReset (bool reset, float value, juce::Range<double> range);
    void nudgeSteps (bool right);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent&) override { }
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void enablementChanged() override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;
    juce::String getTooltip() override;
    void setTooltip (const juce::String& text) override;

    MsliderSlider& cell (int index) { return *cells[static_cast<size_t> (juce::jlimit (0, 15, index))]; }
    juce::TextButton& lockButton (int index) { return *lockButtons[static_cast<size_t> (juce::jlimit (0, 15, index))]; }
    int getLastStep() const noexcept { return lastStep; }
    int getPlayheadIndex() const noexcept { return playheadIndex; }
    int getSection() const noexcept { return section; }
    int getLane() const noexcept { return lane; }

private:
    friend class MsliderSlider;

    MsliderSlider* cellAt (juce::Point<int> position);
    MsliderSlider* visibleCellUnder (juce::Point<int> position);
    juce::Point<int> clampedToCells (juce::Point<int> position) const;
    void updateHighlights (bool columnOn, bool laneOn);
    void postLastStepToLaneRow();
    void openCellMenu();
    bool locksHonoured() const;
    double storedValue (int lane, int step) const;
    void writeValue (int lane, int step, double value);

    // Shift-drag links: checks decide whether the dragged cell may move, applies
    // write the linked cells.
    bool linkAccepts (MsliderSlider& dragged, double current, double attempted, bool wholeLane);
    void applyLink (bool wholeLane);

    Shared<QuilSeq_ColorTheme> theme;
    Shared<ZoCLAF_MSlider> cellLook;
    Shared<ZoCLAF_StpLckButton> lockLook;
    std::array<juce::Rectangle<int>, LaneNames::numSteps> cellRects;
    int section = pitchRow;
    int lane = 0;
    std::array<std::unique_ptr<MsliderSlider>, LaneNames::numSteps> cells;
    std::array<std::unique_ptr<AniButton>, LaneNames::numSteps> lockButtons;
    MsliderSlider* currentCell = nullptr;
    double lastDragValue = 0.0;
    int lastStep = LaneNames::numSteps - 1;
    int halfHeight = 0, dragMinX = 0, dragMaxX = 0;
    bool draggedSincePress = false;
    bool forwardingWheel = false;
    juce::Random random;
    juce::Colour laneColour { 0xffffffff };
    juce::ValueTree mainTree;
    std::array<double, LaneNames::numLanes> columnTargets {};
    std::array<double, LaneNames::numSteps> laneTargets {};
    bool firstEnter = true;
    int playheadIndex = -1;
    juce::String tooltipSuffix;
    GlobalData& globalData;
    juce::UndoManager* undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};

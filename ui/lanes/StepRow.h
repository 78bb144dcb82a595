#pragma once

#include "HoverFadeWidgets.h"
#include "LaneNames.h"
#include "SharedLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class StepPanel;

// What a lane's on/off row (GATE, HOLD) and value row (PITCH, LENGTH,
// VELOCITY) share: 16 step columns, each cell with a step-lock toggle in its
// corner; the lane length and the playhead; the cell under the pointer, which
// alone is lit while the pointer stays over it; the Shift (column) and
// Shift+Ctrl (lane) highlights the row asks its lane row for while such a
// gesture is under way; and the cell/column/lane copy menu.
//
// A subclass owns the 16 cells and adds them before it calls addLockButtons(),
// so the row's first 16 children are its cells.
class StepRow : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int lockButtonSide = 10;
    static constexpr int lockButtonInset = 2;
    static constexpr juce::uint32 lockButtonColour = 0xff37393c;
    static constexpr juce::uint32 lockTextOffColour = 0xff909090;
    static constexpr juce::uint32 lockTextOnColour = 0xff1a1c1f;

    ~StepRow() override;

    void setLastStep (int last);
    void setPlayhead (int step);
    void setStepLocksVisible (bool visible);
    // Rotates the values and the locks of the active steps by one place: right,
    // the last active step's go to step 0; left, step 0's go to the last.
    void nudgeSteps (bool right);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;

    juce::TextButton& lockButton (int index) { return *lockButtons[static_cast<size_t> (juce::jlimit (0, 15, index))]; }
    int getLastStep() const noexcept { return lastStep; }
    int getPlayheadIndex() const noexcept { return playheadIndex; }
    // The cell lit for the pointer, -1 when the pointer is over none.
    int getHoveredIndex() const noexcept { return hoveredIndex; }
    int getSection() const noexcept { return section; }
    int getLane() const noexcept { return lane; }

protected:
    StepRow (int defaultSection, juce::UndoManager& undoManager);

    virtual juce::Component& cellComponent (int index) = 0;
    virtual void showPlayhead (int index, bool on) = 0;
    virtual void showPointerOver (int index, bool over) = 0;
    // A cell's value as the tree stores it (an on/off cell: 1 or 0).
    virtual double cellValue (int index) const = 0;
    virtual void setCellValue (int index, double value) = 0;
    // The step a Shift gesture acts on now, -1 when none.
    virtual int gestureColumn() const = 0;
    virtual void forgetGestureCell() = 0;

    void addLockButtons();
    // Keeps the tree and the row's place; binds lock i to the lock key of step i.
    void bindRow (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix, int section, int lane);

    // Reset: every active step gets value. Randomise: each active step gets,
    // with the probability value, a value drawn for it. Locked steps are left
    // alone while step locks are on.
    void resetOrRandomise (bool reset, float value, const std::function<double (int step)>& draw);

    // The pointer is now over cell index (-1: over none).
    void hoverCell (int index);
    // The highlights for the modifier keys held: Shift frames the gesture's
    // column over the four lanes, Shift+Ctrl this lane; the other lanes' step-
    // size flags show while a column gesture is possible.
    void showHighlights (const juce::ModifierKeys& modifiers);
    void clearHighlights();
    void postLastStepToLaneRow();
    void openCellMenu (int step);

    Shared<QuilSeq_ColorTheme> theme;
    std::array<juce::Rectangle<int>, LaneNames::numSteps> cellRects;
    int section;
    int lane = 0;
    int lastStep = LaneNames::numSteps - 1;
    int playheadIndex = -1;
    int halfHeight = 0;
    juce::ValueTree mainTree;
    juce::Random random;
    juce::UndoManager* undoManager;

private:
    StepPanel* laneRow();
    int activeStepCount() const;

    Shared<ZoCLAF_StpLckButton> lockLook;
    std::array<std::unique_ptr<AniButton>, LaneNames::numSteps> lockButtons;
    int hoveredIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepRow)
};

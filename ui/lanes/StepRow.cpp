/*
 * The base of a lane's step row: it owns sixteen step-lock toggles, one per column, binds each to
 * a tree key derived from the row's key prefix, and lays cells and locks out in sixteen equal
 * columns. A subclass supplies the cells and their display through the pure virtual hooks, and
 * must add its cells before calling addLockButtons and call bindRow before the locks read or write
 * the tree. Lane length, playhead and hovered cell are kept here. Shift gestures are forwarded to
 * the enclosing StepPanel as section highlights, and reset, randomise and rotate act only on steps
 * up to the lane's last step.
 */
#include "StepRow.h"

#include "StateKeys.h"
#include "StepPanel.h"
#include "StepRowMenu.h"
#include "TreeBindings.h"

namespace
{
// Brighten amounts that bindRow hands to every lock for its on and off states.
constexpr float lockOnBrighten = 0.2f;
constexpr float lockOffBrighten = 0.07f;
} // namespace

// The locks are built here but are only added as children by addLockButtons, so the subclass's
// cells stay the first sixteen children.
StepRow::StepRow (int defaultSection, juce::UndoManager& undo) : section (defaultSection), undoManager (&undo)
{
    random.setSeedRandomly();

    for (auto& slot : lockButtons)
    {
        slot = std::make_unique<AniButton>();
        auto& lock = *slot;
        // The destructor sets the look back to nullptr before the buttons go, so no lock is left
        // pointing at the shared look.
        lock.setLookAndFeel (&lockLook.get());
        lock.setClickingTogglesState (true);
        lock.setColour (juce::TextButton::buttonColourId, juce::Colour (lockButtonColour));
        lock.setColour (juce::TextButton::textColourOffId, juce::Colour (lockTextOffColour));
        lock.setColour (juce::TextButton::textColourOnId, juce::Colour (lockTextOnColour));
        lock.setTooltip ("Step Lock");
    }
}

StepRow::~StepRow()
{
    for (auto& lock : lockButtons)
        lock->setLookAndFeel (nullptr);
}

void StepRow::addLockButtons()
{
    for (auto& lock : lockButtons)
        addAndMakeVisible (*lock);
}

// Section and lane are clamped before use. Every lock is hidden until setStepLocksVisible shows
// it.
void StepRow::bindRow (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix, int sectionIndex,
                       int laneIndex)
{
    mainTree = tree;
    undoManager = undo;
    section = LaneNames::clampSection (sectionIndex);
    lane = LaneNames::clampLane (laneIndex);
    const auto colour = theme->laneColour (lane);
    const auto offColour = theme->colours[QuilSeq_ColorTheme::stepLockOff];
    // The lock keys swap the prefix's last character for "j". For example, the prefix "g1x" gives
    // "g1j".
    const auto lockPrefix = keyPrefix.dropLastCharacters (1) + "j";

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& lock = *lockButtons[static_cast<size_t> (i)];
        lock.setColour (juce::TextButton::buttonOnColourId, colour);
        lock.setColour (juce::TextButton::buttonColourId, offColour);
        lock.onColour = colour;
        lock.offColour = offColour;
        lock.onBrighten = lockOnBrighten;
        lock.offBrighten = lockOffBrighten;
        lock.setVisible (false);
        // Step i uses key number 10 + i, so step 0 binds "...j10" and step 15 binds "...j25".
        attachButtonToTree (mainTree, undo, lockPrefix + juce::String (10 + i), lock);
    }
}

// No range check is made here. For example, last = 7 enables cells and locks 0 to 7 and disables 8
// to 15. last = -1 disables all of them.
void StepRow::setLastStep (int last)
{
    lastStep = last;

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        cellComponent (i).setEnabled (i <= last);
        lockButtons[static_cast<size_t> (i)]->setEnabled (i <= last);
    }
}

// The old lit cell is turned off before the index changes. A step outside 0 to 15, such as -1 or
// 16, stores -1 and lights nothing.
void StepRow::setPlayhead (int step)
{
    if (juce::isPositiveAndBelow (playheadIndex, LaneNames::numSteps))
        showPlayhead (playheadIndex, false);

    playheadIndex = juce::isPositiveAndBelow (step, LaneNames::numSteps) ? step : -1;

    if (playheadIndex >= 0)
        showPlayhead (playheadIndex, true);
}

void StepRow::setStepLocksVisible (bool visible)
{
    for (auto& lock : lockButtons)
        lock->setVisible (visible);
}

// Turns the playhead light off on all sixteen cells on any enablement change. playheadIndex itself
// is left as it was.
void StepRow::enablementChanged()
{
    for (int i = 0; i < LaneNames::numSteps; ++i)
        showPlayhead (i, false);
}

// Each column is cellWidth wide. The cell starts one pixel in and is one pixel narrower. The lock
// sits in the cell's bottom-right corner at no more than lockButtonSide, less lockButtonInset. For
// example, a 20-pixel column with h = 30 gives w1 = 19 and a lock at x + 10, y = 20, 8 by 8.
void StepRow::resized()
{
    const int h = getHeight();

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        const juce::Rectangle<int> r (LaneNames::cellWidth * i, 0, LaneNames::cellWidth, h);
        cellRects[static_cast<size_t> (i)] = r;
        const int w1 = juce::jmax (r.getWidth() - 1, 0);
        cellComponent (i).setBounds (r.getX() + 1, r.getY(), w1, h);
        const int side = juce::jmin (w1, lockButtonSide);
        const int sideY = juce::jmin (h, lockButtonSide);
        lockButtons[static_cast<size_t> (i)]->setBounds (r.getX() + 1 + w1 - side, r.getY() + h - sideY,
                                                         juce::jmax (side - lockButtonInset, 0),
                                                         juce::jmax (sideY - lockButtonInset, 0));
    }

    halfHeight = h / 2;
}

void StepRow::resetOrRandomise (bool reset, float value, const std::function<double (int)>& draw)
{
    // Locks are honoured only while the stored lock mode reads as 1 or more. The tree stores it as
    // text, so a missing property reads as 0.
    const bool honourLocks = mainTree.getProperty (StateKeys::stepLockMode).toString().getIntValue() >= 1;

    if (!reset)
        random.setSeedRandomly();

    // For example, value 0.25 redraws roughly a quarter of the unlocked active steps. value 1
    // redraws every one, because the random draw is capped below 1.
    for (int i = 0; i < activeStepCount(); ++i)
    {
        if (honourLocks && lockButtons[static_cast<size_t> (i)]->getToggleState())
            continue;

        if (reset)
            setCellValue (i, value);
        else if (value >= juce::jlimit (0.0f, 0.9999999f, random.nextFloat()))
            setCellValue (i, draw (i));
    }
}

// lastStep + 1 clamped to the range 0 to 16. For example, a lastStep of -1 gives 0 active steps.
int StepRow::activeStepCount() const
{
    return juce::jlimit (0, LaneNames::numSteps, lastStep + 1);
}

void StepRow::nudgeSteps (bool right)
{
    // With fewer than two active steps there is nothing to rotate.
    const int count = activeStepCount();

    if (count < 2)
        return;

    // All values and locks are copied before any is written, so no step reads a value the rotation
    // has already overwritten.
    std::array<double, LaneNames::numSteps> values {};
    std::array<bool, LaneNames::numSteps> locks {};

    for (int i = 0; i < count; ++i)
    {
        values[static_cast<size_t> (i)] = cellValue (i);
        locks[static_cast<size_t> (i)] = lockButtons[static_cast<size_t> (i)]->getToggleState();
    }

    for (int i = 0; i < count; ++i)
    {
        // For example, with count 4 and right, step 0 takes step 3's value and step 1 takes step
        // 0's. With left, step 3 takes step 0's.
        const auto from = static_cast<size_t> (right ? (i + count - 1) % count : (i + 1) % count);
        setCellValue (i, values[from]);
        // The lock is set with synchronous notification, so listeners see each moved lock at once.
        lockButtons[static_cast<size_t> (i)]->setToggleState (locks[from], juce::sendNotificationSync);
    }
}

void StepRow::hoverCell (int index)
{
    // Any index outside 0 to 15 counts as no cell. An unchanged index repaints nothing.
    index = juce::isPositiveAndBelow (index, LaneNames::numSteps) ? index : -1;

    if (index == hoveredIndex)
        return;

    if (hoveredIndex >= 0)
        showPointerOver (hoveredIndex, false);

    hoveredIndex = index;

    if (hoveredIndex >= 0)
        showPointerOver (hoveredIndex, true);
}

// Null when the row is not inside a StepPanel. Every caller checks for that.
StepPanel* StepRow::laneRow()
{
    return findParentComponentOfClass<StepPanel>();
}

void StepRow::showHighlights (const juce::ModifierKeys& modifiers)
{
    auto* row = laneRow();

    if (row == nullptr)
        return;

    // The column is asked for only while Shift is held. Shift+Ctrl with no gesture column clears
    // both highlights and hides the other lanes' flags.
    const int column = modifiers.isShiftDown() ? gestureColumn() : -1;

    if (column >= 0 && modifiers.isCtrlDown())
    {
        row->highlightLane (lane);
        row->showOtherLaneSizeFlags (false);
        return;
    }

    row->highlightLane (-1);
    row->highlightStepColumn (column);
    row->showOtherLaneSizeFlags (modifiers.isShiftDown() && !modifiers.isCtrlDown());
}

void StepRow::clearHighlights()
{
    if (auto* row = laneRow())
    {
        row->highlightStepColumn (-1);
        row->highlightLane (-1);
    }
}

void StepRow::mouseEnter (const juce::MouseEvent& event)
{
    mouseMove (event);
}

void StepRow::mouseExit (const juce::MouseEvent&)
{
    // Leaving the row drops the pending gesture cell, unlights the hovered cell and clears the
    // section's column and lane frames.
    forgetGestureCell();
    hoverCell (-1);
    clearHighlights();
}

void StepRow::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    showHighlights (modifiers);
}

void StepRow::postLastStepToLaneRow()
{
    // For example, lastStep 7 posts 1007, which the StepPanel reads as "place the flag on cell 7".
    if (auto* row = laneRow())
        row->postCommandMessage (StepPanel::placeFlagCommand + lastStep);
}

void StepRow::openCellMenu (int step)
{
    // A disabled row, or one whose parent is disabled (such as a muted lane), gets no menu.
    if (!isEnabled() || (getParentComponent() != nullptr && !getParentComponent()->isEnabled()))
        return;

    StepRowMenu::open (*this, section, lane, step,
                       [safeThis = juce::Component::SafePointer<StepRow> (this)] (int index, float value)
                       {
                           if (safeThis != nullptr && juce::isPositiveAndBelow (index, LaneNames::numSteps))
                               safeThis->setCellValue (index, value);
                       });
}

/*
 * Implements the on/off lane row. Its cells ignore the mouse, so the row finds the cell under the
 * pointer itself and keeps it in currentCell from press through drag to release; binding, hover,
 * highlights, the lock buttons, the cell menu and randomising come from StepRow. Cell states reach
 * the main tree through the button attachments made in attachToTree, while linked Shift edits
 * write the tree directly.
 */
#include "Mbutton.h"

#include "ComponentProperties.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "TreeBindings.h"

// Built as the gate row; attachToTree hands the real section and lane to bindRow.
Mbutton::Mbutton (juce::UndoManager& undo) : StepRow (gateRow, undo)
{
    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& slot = cells[static_cast<size_t> (i)];
        slot = std::make_unique<AniStepButton>();
        auto& c = *slot;
        addAndMakeVisible (c);
        c.setOpaque (true); // the cell look fills the whole cell
        c.setInterceptsMouseClicks (false, false);
        // The text is the step number 1 to 16, and indexOf reads the index back from it, so it
        // must stay that number.
        c.setButtonText (juce::String (i + 1));
        c.setLookAndFeel (&cellLook.get());
        c.setClickingTogglesState (true);
        c.getProperties().set (PropertyNames::bgc, "ff27282c");
        c.setColour (juce::TextButton::textColourOnId, juce::Colour (cellTextOn));
        for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::buttonOnColourId,
                         juce::TextButton::buttonColourId })
            c.setColour (id, juce::Colour (cellColourUnbound));
        c.getProperties().set (PropertyNames::index, i);
    }

    addLockButtons();
}

Mbutton::~Mbutton()
{
    for (auto& c : cells)
        c->setLookAndFeel (nullptr);
}

void Mbutton::attachToTree (juce::ValueTree tree, juce::UndoManager* undo, const juce::String& keyPrefix,
                            int sectionIndex, int laneIndex)
{
    // bindRow must run first: the lane colour and the attachments below use the lane and main tree
    // it sets. Step 0 binds to keyPrefix + "10", step 15 to keyPrefix + "25".
    bindRow (tree, undo, keyPrefix, sectionIndex, laneIndex);
    const auto colour = theme->laneColour (lane);

    for (int i = 0; i < LaneNames::numSteps; ++i)
    {
        auto& c = *cells[static_cast<size_t> (i)];
        attachButtonToTree (mainTree, undo, keyPrefix + juce::String (10 + i), c);

        if (section == gateRow)
            c.getProperties().set (PropertyNames::isgate, 1);

        for (auto id : { juce::TextButton::textColourOffId, juce::TextButton::buttonOnColourId,
                         juce::TextButton::buttonColourId })
            c.setColour (id, colour);
    }
}

void Mbutton::randomizeOrReset (bool reset, float value)
{
    resetOrRandomise (reset, value,
                      [this] (int step)
                      {
                          // Steps 0, 4, 8 and 12 use the weighted draw; every other step is a fair
                          // coin toss.
                          const bool on = step % 4 == 0
                                              ? juce::jlimit (0.0f, 0.9999999f, random.nextFloat()) > beatOnThreshold
                                              : random.nextBool();
                          return on ? 1.0 : 0.0;
                      });
}

// Stops at the first cell whose bounds hold the point; if that cell is disabled or hidden, or the
// row is disabled, the answer is null rather than another cell.
AniStepButton* Mbutton::cellAt (juce::Point<int> position)
{
    for (auto& c : cells)
        if (c->getBounds().contains (position))
            return c->isEnabled() && isEnabled() && c->isVisible() ? c.get() : nullptr;

    return nullptr;
}

int Mbutton::indexOf (const AniStepButton& button) const
{
    // A text of "7" gives index 6; text that does not parse gives 0.
    return juce::jmax (button.getButtonText().getIntValue() - 1, 0);
}

int Mbutton::gestureColumn() const
{
    return currentCell != nullptr ? indexOf (*currentCell) : -1;
}

// Anything above 0.5 turns the cell on, notifying listeners before returning.
void Mbutton::setCellValue (int index, double value)
{
    cell (index).setToggleState (value > 0.5, juce::sendNotificationSync);
}

void Mbutton::mouseMove (const juce::MouseEvent& event)
{
    currentCell = cellAt (event.getPosition());
    hoverCell (currentCell != nullptr ? indexOf (*currentCell) : -1);
    showHighlights (juce::ModifierKeys::currentModifiers);
    postLastStepToLaneRow();
}

void Mbutton::mouseDown (const juce::MouseEvent& event)
{
    currentCell = cellAt (event.getPosition());

    if (currentCell == nullptr)
        return;

    const auto mods = event.mods;

    // Checked in order: a right click opens the menu, Alt resets the cell to the processor's
    // default for this section and lane, and only a plain click toggles.
    if (mods.isPopupMenu())
    {
        openCellMenu (indexOf (*currentCell));
        return;
    }

    if (mods.isAltDown())
    {
        if (auto* editor = findParentComponentOfClass<PluginEditor>())
            setCellValue (indexOf (*currentCell), editor->getProcessor().getDefaultValue (section, lane));
        return;
    }

    currentCell->setToggleState (!currentCell->getToggleState(), juce::sendNotificationSync);
    // The new state is what the drag paints onto every cell it crosses.
    paintState = currentCell->getToggleState();

    if (mods.isShiftDown())
        paintLinked (mods.isCtrlDown());
}

void Mbutton::mouseDrag (const juce::MouseEvent& event)
{
    // The y is fixed at half the row height, so a drag above or below the row still hits the cell
    // in that column; a cell is painted only when the drag first enters it.
    auto* c = cellAt ({ event.getPosition().x, halfHeight });
    hoverCell (c != nullptr ? indexOf (*c) : -1);

    if (c != nullptr && c != currentCell)
    {
        c->setToggleState (paintState, juce::sendNotificationSync);
        currentCell = c;

        // During a drag, Shift links only the column; Ctrl is ignored here.
        if (event.mods.isShiftDown())
            paintLinked (false);
    }

    currentCell = c;
    showHighlights (event.mods);
}

void Mbutton::mouseUp (const juce::MouseEvent&)
{
    currentCell = nullptr;
}

void Mbutton::paintLinked (bool wholeLane)
{
    // Shift is rechecked live. The current step or lane is skipped because the toggle already set
    // it; the rest are written to the tree through the undo manager.
    if (currentCell == nullptr || !juce::ModifierKeys::currentModifiers.isShiftDown() || !mainTree.isValid())
        return;

    paintState = currentCell->getToggleState();
    const int step = indexOf (*currentCell);
    const double value = paintState ? 1.0 : 0.0;

    if (wholeLane)
    {
        for (int j = 0; j < LaneNames::numSteps; ++j)
            if (j != step)
                mainTree.setProperty (LaneNames::keysOf (section, lane).stepValues[static_cast<size_t> (j)], value,
                                      undoManager);
        return;
    }

    for (int l = 0; l < LaneNames::numLanes; ++l)
        if (l != lane)
            mainTree.setProperty (LaneNames::keysOf (section, l).stepValues[static_cast<size_t> (step)], value,
                                  undoManager);
}

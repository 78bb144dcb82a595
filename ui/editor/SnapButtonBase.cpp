/*
 * A pattern slot button with a right-click menu and drag-and-drop copying between sibling slots.
 * The right-click menu acts on the processor: Copy only records this slot, Paste copies from the
 * recorded slot, and Clear empties this one. A left drag past dragThreshold starts a "pattern
 * slot" drag. A sibling that receives the drag marks itself as the drop target and, on the drop,
 * asks for confirmation in a menu opened above it. Each copy runs through copyPatternHere, which
 * begins a new undo transaction first.
 */
#include "SnapButtonBase.h"

#include "AsyncMenu.h"
#include "ComponentProperties.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PopupMenuQuestion.h"

#include <utility>

namespace
{
const juce::String dragDescription ("pattern slot");

juce::String patternName (int slot)
{
    // Slots are shown 1-based: slot 0 is "pattern 1".
    return "pattern " + juce::String (slot + 1);
}

juce::String dropQuestionText (int sourceSlot, int targetSlot)
{
    // Copying source 0 onto target 2 reads "Copy pattern 1 onto pattern 3?".
    return "Copy " + patternName (sourceSlot) + " onto " + patternName (targetSlot) + "?";
}
} // namespace

SnapButtonBase::SnapButtonBase (int index) : slotIndex (index) { }

// Copies only the slot index; both bases are built fresh and dragStarted keeps its default.
SnapButtonBase::SnapButtonBase (const SnapButtonBase& other)
    : AniButton(), juce::DragAndDropTarget(), slotIndex (other.slotIndex)
{
}

juce::PopupMenu SnapButtonBase::buildMenu()
{
    juce::PopupMenu menu;
    menu.addItem (copyItem, "Copy");
    menu.addItem (pasteItem, "Paste");
    menu.addItem (clearItem, "Clear");
    return menu;
}

juce::PopupMenu SnapButtonBase::buildDropQuestion (int sourceSlot, int targetSlot)
{
    juce::PopupMenu menu;
    PopupMenuQuestion::addTo (menu, dropQuestionText (sourceSlot, targetSlot));
    menu.addItem (confirmCopyItem, "Copy");
    menu.addItem (cancelCopyItem, "Cancel");
    return menu;
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& event)
{
    // Every press starts without a drag, so a flag left over from an earlier gesture cannot
    // swallow the next click.
    dragStarted = false;

    if (!event.mods.isRightButtonDown())
    {
        AniButton::mouseDown (event);
        return;
    }

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        AsyncMenu::show (buildMenu(), AsyncMenu::optionsFor (*this, editor->getWidth()), { this, editor },
                         [this] (int result) { handleMenuResult (result); });

    // Stops the right press from leaving the button drawn pressed.
    setState (buttonNormal);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& event)
{
    // One drag per press, and only with the left button.
    if (dragStarted || !event.mods.isLeftButtonDown())
        return;

    const auto moved =
        event.getScreenPosition().toFloat().getDistanceFrom (event.getMouseDownScreenPosition().toFloat());
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Below the threshold, without a drag container, or while another drag is running, the gesture
    // stays an ordinary button drag.
    if (moved < dragThreshold || container == nullptr || container->isDragAndDropActive())
    {
        AniButton::mouseDrag (event);
        return;
    }

    dragStarted = true;
    // Returns the button to its normal state so it is not drawn pressed during the drag.
    setState (buttonNormal);
    container->startDragging (dragDescription, this);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& event)
{
    // A drag ends in a drop, never in a click that would select the pattern.
    if (event.mods.isRightButtonDown() || std::exchange (dragStarted, false))
    {
        setState (buttonNormal);
        return;
    }

    AniButton::mouseUp (event);
}

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto* source = dynamic_cast<SnapButtonBase*> (details.sourceComponent.get());
    // Accepts only a different slot button under the same parent carrying the pattern-slot
    // description, so a slot can never be dropped onto itself or onto another group.
    return source != nullptr && source != this && source->getParentComponent() == getParentComponent()
           && details.description == dragDescription;
}

void SnapButtonBase::itemDragEnter (const SourceDetails&)
{
    showAsDropTarget (true);
}

void SnapButtonBase::itemDragExit (const SourceDetails&)
{
    showAsDropTarget (false);
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    // The mark is cleared first, so it goes away even when no question opens.
    showAsDropTarget (false);
    const auto* source = dynamic_cast<SnapButtonBase*> (details.sourceComponent.get());
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (source == nullptr || editor == nullptr)
        return;

    // The slots sit at the editor's bottom edge: the question opens above them,
    // inside the editor.
    const int sourceSlot = source->getSlotIndex();
    const auto options =
        AsyncMenu::aboveTargetWithin (AsyncMenu::optionsFor (*this, editor->getWidth()), *editor,
                                      ZoCLAF_Base::popupMenuQuestionWidth (dropQuestionText (sourceSlot, slotIndex)));
    AsyncMenu::show (buildDropQuestion (sourceSlot, slotIndex), options, { this, editor },
                     [this, sourceSlot] (int result) { handleDropQuestionResult (sourceSlot, result); });
}

void SnapButtonBase::showAsDropTarget (bool shown)
{
    // The mark is a component property, and the repaint lets the drawing pick it up or drop it.
    if (shown)
        getProperties().set (PropertyNames::droptarget, 1);
    else
        getProperties().remove (PropertyNames::droptarget);

    repaint();
}

void SnapButtonBase::handleMenuResult (int result)
{
    // Looked up again because the menu result arrives after the menu closes.
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();

    switch (result)
    {
        // Copy only records the source; Paste then skips an unset (negative) source and a paste of
        // a slot onto itself.
        case copyItem: processor.patternCopySource = slotIndex; break;
        case pasteItem:
            if (processor.patternCopySource >= 0 && processor.patternCopySource != slotIndex)
                copyPatternHere (processor.patternCopySource);
            break;
        case clearItem: processor.clearSnapshot (slotIndex); break;
        default: break;
    }
}

void SnapButtonBase::handleDropQuestionResult (int sourceSlot, int result)
{
    // Only the Copy answer acts, and never for a slot onto itself.
    if (result == confirmCopyItem && sourceSlot != slotIndex)
        copyPatternHere (sourceSlot);
}

void SnapButtonBase::copyPatternHere (int sourceSlot)
{
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
    {
        // The new transaction comes first, so each copy is its own undo step.
        editor->getUndoManager().beginNewTransaction();
        editor->getProcessor().copySnapshot (sourceSlot, slotIndex);
    }
}

#include "SnapButtonBase.h"

#include "AsyncMenu.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

SnapButtonBase::SnapButtonBase (int index) : slotIndex (index) { }

SnapButtonBase::SnapButtonBase (const SnapButtonBase& other) : AniButton(), slotIndex (other.slotIndex) { }

juce::PopupMenu SnapButtonBase::buildMenu()
{
    juce::PopupMenu menu;
    menu.addItem (copyItem, "Copy");
    menu.addItem (pasteItem, "Paste");
    menu.addItem (clearItem, "Clear");
    return menu;
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
    {
        AniButton::mouseDown (event);
        return;
    }

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        AsyncMenu::show (buildMenu(), AsyncMenu::optionsFor (*this, editor->getWidth()), { this, editor },
                         [this] (int result) { handleMenuResult (result); });

    setState (buttonNormal);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        setState (buttonNormal);
        return;
    }

    AniButton::mouseUp (event);
}

void SnapButtonBase::handleMenuResult (int result)
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();

    switch (result)
    {
        case copyItem: processor.patternCopySource = slotIndex; break;
        case pasteItem:
            if (processor.patternCopySource >= 0 && processor.patternCopySource != slotIndex)
                processor.copySnapshot (processor.patternCopySource, slotIndex);
            break;
        case clearItem: processor.clearSnapshot (slotIndex); break;
        default: break;
    }
}

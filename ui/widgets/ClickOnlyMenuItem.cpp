#include "ClickOnlyMenuItem.h"

#include <utility>

void ClickOnlyMenuItem::addTo (juce::PopupMenu& menu, int itemId, const juce::String& text)
{
    menu.addCustomItem (itemId, std::make_unique<ClickOnlyMenuItem> (text), nullptr, text);
}

// Not triggered automatically: the menu itself never chooses the item.
ClickOnlyMenuItem::ClickOnlyMenuItem (juce::String itemText) : CustomComponent (false), text (std::move (itemText))
{
    // The menu insets this component in its row; it paints the whole row, as
    // the menu paints its other items, highlight included.
    setPaintingIsUnclipped (true);
}

void ClickOnlyMenuItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    getLookAndFeel().getIdealPopupMenuItemSize (text, false, -1, idealWidth, idealHeight);
}

void ClickOnlyMenuItem::paint (juce::Graphics& g)
{
    getLookAndFeel().drawPopupMenuItem (g, { -getX(), -getY(), getParentWidth(), getParentHeight() }, false, true,
                                        isItemHighlighted(), false, false, text, {}, nullptr, nullptr);
}

// The release ends a press that began on the item; released elsewhere, the
// press chooses nothing.
void ClickOnlyMenuItem::mouseUp (const juce::MouseEvent& event)
{
    if (getLocalBounds().contains (event.getPosition()))
        triggerMenuItem();
}

/*
 * Provides components that draw framework popups and combo states through a ZoCLAF_Base look with
 * no mouse or real window. StatefulCombo skips the mouse-driven paint and asks the look for a
 * fixed pressed and hover state. MenuPicture measures each item with the look once, at
 * construction, then paints the background and the items stacked at those heights. CallOutPicture
 * holds a CallOutBox that it rebuilds on every resize. BubblePicture points a BubbleComponent with
 * fixed text at its bottom edge.
 */
#include "GalleryPictures.h"

namespace
{
const juce::Colour ink (0xffd9d9d9);
const juce::Colour popupGrey (0xff40434a);
} // namespace

StatefulCombo::StatefulCombo (ZoCLAF_Base& lookToUse, bool isPressed, bool isHovered)
    : look (lookToUse), pressed (isPressed), hovered (isHovered)
{
    // The look is set here and cleared in the destructor, so the combo drops its pointer to the
    // look before it is destroyed.
    setLookAndFeel (&look);
}

StatefulCombo::~StatefulCombo()
{
    setLookAndFeel (nullptr);
}

void StatefulCombo::paint (juce::Graphics& g)
{
    look.drawComboBoxInState (g, *this, pressed, hovered);
}

//==============================================================================
MenuPicture::MenuPicture (ZoCLAF_Base& lookToUse, std::vector<Item> menuItems, int minimumWidth, int standardHeight)
    : look (lookToUse), items (std::move (menuItems))
{
    int width = minimumWidth, height = 0;

    for (const auto& item : items)
    {
        int itemWidth = 0, itemHeight = 0;
        // The look writes each item's ideal width and height. The widest item, but no less than
        // minimumWidth, sets the picture width, and the heights add up. Example: items 24, 24 and
        // 8 high give 56.
        look.getIdealPopupMenuItemSize (item.text, item.separator, standardHeight, itemWidth, itemHeight);
        width = juce::jmax (width, itemWidth);
        heights.push_back (itemHeight);
        height += itemHeight;
    }

    setSize (width, height);
}

void MenuPicture::paint (juce::Graphics& g)
{
    look.drawPopupMenuBackgroundWithOptions (g, getWidth(), getHeight(), juce::PopupMenu::Options());
    int y = 0;

    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        // heights was filled in the constructor in item order, so heights[i] belongs to items[i].
        const juce::Rectangle<int> area (0, y, getWidth(), heights[i]);

        if (item.header)
            look.drawPopupMenuSectionHeader (g, area, item.text);
        else
            look.drawPopupMenuItem (g, area, item.separator, item.active, item.highlighted, item.ticked, item.subMenu,
                                    item.text, {}, nullptr, nullptr);

        y += heights[i];
    }
}

//==============================================================================
CallOutPicture::CallOutPicture() = default;

CallOutPicture::~CallOutPicture()
{
    // Frees the box explicitly before the members are destroyed, so it goes while content, which
    // it was given, is still alive.
    box.reset();
}

void CallOutPicture::resized()
{
    // The old box goes first so only one box holds content. The content is made 40 px smaller each
    // way, and the new box points at an 8 by 6 area centred on the top edge, with this component
    // as its parent.
    box.reset();
    content.setSize (getWidth() - 40, getHeight() - 40);
    box = std::make_unique<juce::CallOutBox> (content, juce::Rectangle<int> (getWidth() / 2 - 4, 0, 8, 6), this);
}

void CallOutPicture::Content::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0x66ffffff));
    g.drawText ("lane menu", getLocalBounds(), juce::Justification::centred);
}

//==============================================================================
BubblePicture::BubblePicture()
{
    bubble.setColour (juce::BubbleComponent::backgroundColourId, popupGrey);
    bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0x40ffffff));
    addAndMakeVisible (bubble);
}

void BubblePicture::resized()
{
    // The bubble points at an 8 by 8 area centred horizontally, 12 px above the bottom edge, with
    // a distance of 4 from that target and an arrow length of 8.
    bubble.setPosition (juce::Rectangle<int> (getWidth() / 2 - 4, getHeight() - 12, 8, 8), 4, 8);
}

void BubblePicture::ValueBubble::getContentSize (int& width, int& height)
{
    // A fixed content size that fits the four-character value text.
    width = 44;
    height = 20;
}

void BubblePicture::ValueBubble::paintContent (juce::Graphics& g, int width, int height)
{
    g.setColour (ink);
    g.drawText ("0.42", 0, 0, width, height, juce::Justification::centred);
}

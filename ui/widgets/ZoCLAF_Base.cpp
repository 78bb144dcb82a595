/*
 * Implements the shared look: helpers that fit one line of text into an area, typeface lookup by
 * name, and the framework-called drawing overrides for menus, combo boxes, labels, bubbles, alerts
 * and call-out boxes. Item, question and label text goes through drawStyledText, which calls
 * drawFittedLine, while drawWholeText first shrinks the font in layOutWholeText. Colours come from
 * the header's Colours constants or from each component's colour ids. getIdealPopupMenuItemSize
 * sizes the menu items that drawPopupMenuItem lays out with the margins declared here.
 * drawPopupMenuBackgroundWithOptions asks popupMenusAreSeeThrough before it rounds any corners.
 */
#include "ZoCLAF_Base.h"

#include "FontFactory.h"
#include "IconPaths.h"
#include "PathFitting.h"
#include "Typefaces.h"

#include <cmath>

namespace
{
// The smallest horizontal squeeze allowed before text is cut short: 0.9 for drawStyledText and
// layOutWholeText, 0.6 for drawScaledText.
constexpr float styledTextMinimumScale = 0.9f;
constexpr float scaledTextMinimumScale = 0.6f;
constexpr float comboCorner = 2.0f;
constexpr float comboArrowSquare = 8.5f;
constexpr float comboArrowColumn = 20.0f;
constexpr float popupCorner = 3.0f;
// Popup item layout in pixels: the text is inset popupItemMargin on both sides, and the right
// popupMarkerWidth of what remains is kept for a tick or a sub-menu arrow.
constexpr int popupItemMargin = 16;
constexpr int popupMarkerWidth = 20;
constexpr int popupTickInset = 4;
constexpr int popupSubMenuInset = 8;
constexpr float popupTextPointHeight = 13.0f;
constexpr float activeItemAlpha = 0.7f;
constexpr float inactiveItemAlpha = 0.25f;
constexpr float sectionHeaderHeight = 11.0f;
constexpr float labelPointHeight = 13.0f;
constexpr float labelBandHeight = 12.0f;
constexpr float comboPointHeight = 12.0f;
constexpr int callOutShadowInset = 4;
constexpr int callOutShadowRadius = 1;
constexpr float bubbleCorner = 2.0f;
constexpr float bubbleArrowBase = 10.0f;
constexpr float alertCorner = 4.0f;
constexpr float alertTextTop = 30.0f;
constexpr float alertIconColumn = 80.0f;
constexpr float alertIconMargin = 12.0f;
constexpr float alertIconRounding = 5.0f;
constexpr juce::uint32 alertWarningColour = 0x66ff2a00;
constexpr juce::uint32 alertQuestionColour = 0x6600b0b9;

// Lays out at most one line, squeezing it horizontally down to minimumHorizontalScale and cutting
// it short past that. The negated size test also returns on a NaN width or height, because every
// comparison with NaN is false.
void drawFittedLine (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                     juce::Colour colour, juce::Justification justification, float minimumHorizontalScale)
{
    if (text.isEmpty() || !(area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                          minimumHorizontalScale);
    g.setColour (colour);
    glyphs.draw (g, juce::AffineTransform());
}
} // namespace

ZoCLAF_Base::ZoCLAF_Base() = default;

void ZoCLAF_Base::drawStyledText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                                  juce::Rectangle<float> area, juce::Colour colour, juce::Justification justification,
                                  float pointHeight) const
{
    drawFittedLine (g, text, FontFactory::withPointHeight (typefaceName, pointHeight), area, colour, justification,
                    styledTextMinimumScale);
}

juce::GlyphArrangement ZoCLAF_Base::layOutWholeText (const juce::String& text, const juce::String& typefaceName,
                                                     juce::Rectangle<float> area, juce::Justification justification,
                                                     float pointHeight)
{
    juce::GlyphArrangement glyphs;

    if (text.isEmpty() || !(area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return glyphs;

    // Set just small enough that the squeeze fits it, with a hair to spare for
    // rounding in the layout.
    constexpr float spare = 0.995f;
    auto font = FontFactory::withPointHeight (typefaceName, pointHeight);
    const float squeezedWidth = font.getStringWidthFloat (text) * styledTextMinimumScale;

    // The point height is scaled against the squeezed width so that addFittedText's own squeeze
    // then fits the text. For example, a text 200 wide at point height 13 squeezes to 180; in an
    // area 150 wide the point height becomes 13 * 0.995 * 150 / 180, about 10.78.
    if (squeezedWidth > area.getWidth())
        font = FontFactory::withPointHeight (typefaceName, pointHeight * spare * area.getWidth() / squeezedWidth);

    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1,
                          styledTextMinimumScale);
    return glyphs;
}

void ZoCLAF_Base::drawWholeText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                                 juce::Rectangle<float> area, juce::Colour colour, juce::Justification justification,
                                 float pointHeight) const
{
    g.setColour (colour);
    layOutWholeText (text, typefaceName, area, justification, pointHeight).draw (g, juce::AffineTransform());
}

void ZoCLAF_Base::drawScaledText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                                  juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                                  juce::Justification justification, float kerningFactor) const
{
    // The point height follows the area: an area 20 high with heightFactor 0.5 gives point height
    // 10, before the kerning factor widens the letter spacing.
    const auto font = FontFactory::withKerningFactor (
        FontFactory::withPointHeight (typefaceName, area.getHeight() * heightFactor), kerningFactor);
    drawFittedLine (g, text, font, area, colour, justification, scaledTextMinimumScale);
}

// Every font made under this look resolves here by typeface name. Weights without a typeface of
// their own share one (Thin with Light, Black with Bold), and any other name, Regular included,
// gets the regular typeface.
juce::Typeface::Ptr ZoCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();

    if (name == "Thin" || name == "Light")
        return getLightTypeface();

    if (name == "Medium")
        return getMediumTypeface();

    if (name == "SemiBold")
        return getSemiBoldTypeface();

    if (name == "Bold" || name == "Black")
        return getBoldTypeface();

    if (name == "Numb")
        return getNumbTypeface();

    return getRegularTypeface();
}

void ZoCLAF_Base::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // Text editors use the same 2-pixel corner as combo boxes.
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), comboCorner);
}

void ZoCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    juce::Path outline;
    // The bubble's bounds join the body with a 1x1 square at the tip, so the arrow can reach a tip
    // that lies outside the body.
    outline.addBubble (body, body.getUnion (juce::Rectangle<float> (tip.x, tip.y, 1.0f, 1.0f)), tip, bubbleCorner,
                       bubbleArrowBase);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (outline);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZoCLAF_Base::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                      const juce::PopupMenu::Options&)
{
    g.setColour (juce::Colour (Colours::popupBackground));

    // A menu's window is see-through only where the desktop composites windows
    // (and the menu's background colour is transparent). Anywhere else the
    // framework makes it opaque and fills it white first: rounded corners
    // would show that white, so the menu is filled to its corners.
    if (!popupMenusAreSeeThrough (*this))
    {
        g.fillRect (0, 0, width, height);
        return;
    }

    juce::Path background;
    background.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), popupCorner);
    g.fillPath (background);
}

bool ZoCLAF_Base::popupMenusAreSeeThrough (const juce::LookAndFeel& look)
{
    // Both conditions must hold: an opaque background colour, or a desktop without
    // semi-transparent windows, gives an opaque menu window.
    return !look.findColour (juce::PopupMenu::backgroundColourId).isOpaque()
           && juce::Desktop::canUseSemiTransparentWindows();
}

void ZoCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String&, const juce::Drawable*,
                                     const juce::Colour*)
{
    // A separator is two 1-pixel lines, dark over light, filling the popupSeparatorHeight of 2
    // that getIdealPopupMenuItemSize gives it.
    if (isSeparator)
    {
        g.setColour (juce::Colour (Colours::separatorShade));
        g.fillRect (area.getX(), area.getY(), area.getWidth(), 1);
        g.setColour (juce::Colour (Colours::separatorLight));
        g.fillRect (area.getX(), area.getY() + 1, area.getWidth(), 1);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (juce::Colour (Colours::popupHighlight));
        g.fillRect (area);
    }

    // Active items draw at 0.7 alpha and inactive ones at 0.25. The tick and the text share this
    // ink; the sub-menu arrow keeps its own colour.
    const auto ink = juce::Colours::white.withAlpha (isActive ? activeItemAlpha : inactiveItemAlpha);

    auto textArea = area;
    textArea.removeFromLeft (popupItemMargin);
    textArea.removeFromRight (popupItemMargin);
    // For an item 180 wide, the 16-pixel margins leave 148, the marker takes the right 20 and the
    // text keeps 128. The marker is cut from the text area even when the item has neither a tick
    // nor a sub-menu.
    auto marker = textArea.removeFromRight (popupMarkerWidth);

    if (isTicked)
    {
        marker = marker.reduced (popupTickInset);
        g.setColour (ink);
        g.fillPath (PathFitting::fitted (IconPaths::load (Icon::tick), marker.toFloat()));
    }

    if (hasSubMenu)
    {
        // The arrow box is the marker less 8 pixels on each side, so an unticked 20-wide marker
        // leaves a box 4 wide.
        const auto arrowBox = marker.reduced (popupSubMenuInset);
        g.setColour (juce::Colour (Colours::subMenuArrow));
        g.fillPath (PathFitting::fitted (PathFitting::closedForFilling (IconPaths::load (Icon::subMenuArrow)),
                                         arrowBox.toFloat()));
    }

    drawStyledText (g, text, "Regular", textArea.toFloat(), ink, juce::Justification::centredLeft,
                    popupTextPointHeight);
}

void ZoCLAF_Base::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                              const juce::String& sectionName)
{
    g.setFont (FontFactory::withHeight ("Regular", sectionHeaderHeight));
    g.setColour (juce::Colour (Colours::sectionHeader));
    // The name starts 15 pixels in and sits at the foot of the row's upper 80 percent: a row 30
    // high gives a 24-pixel box with the text at its bottom.
    g.drawFittedText (sectionName, area.getX() + 15, area.getY(), area.getWidth() - 16,
                      static_cast<int> (static_cast<float> (area.getHeight()) * 0.8f), juce::Justification::bottomLeft,
                      1);
}

void ZoCLAF_Base::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                             int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = popupSeparatorWidth;
        idealHeight = popupSeparatorHeight;
        return;
    }

    auto font = getPopupMenuFont();
    // The font is capped at the standard height divided by 1.3 only when that height is positive.
    // The cap changes the measured width, not the returned height, which comes from the fixed
    // constants.
    const float heightLimit = static_cast<float> (standardMenuItemHeight) / 1.3f;

    if (standardMenuItemHeight > 0 && font.getHeight() > heightLimit)
        font.setHeight (heightLimit);

    idealHeight = text == "MODES" ? popupModesItemHeight : popupItemHeight;
    // The width is the text plus 40 on each side, capped at popupItemMaximumWidth: a text 60 wide
    // gives 140, and one 150 wide gives 180.
    idealWidth = juce::jmin (static_cast<int> (font.getStringWidthFloat (text)) + 2 * popupItemTextMargin,
                             popupItemMaximumWidth);
}

void ZoCLAF_Base::drawPopupMenuQuestion (juce::Graphics& g, juce::Rectangle<int> row,
                                         const juce::String& question) const
{
    drawStyledText (g, question, "Regular", row.reduced (popupItemMargin, 0).toFloat(),
                    juce::Colours::white.withAlpha (activeItemAlpha), juce::Justification::centredLeft,
                    popupTextPointHeight);
}

int ZoCLAF_Base::popupMenuQuestionWidth (const juce::String& question)
{
    const auto textWidth =
        FontFactory::withPointHeight ("Regular", popupTextPointHeight).getStringWidthFloat (question);
    // Here popupItemMaximumWidth is a lower bound: a question 100 wide gives max(100 + 32, 180) =
    // 180, and one 200 wide gives 232.
    return juce::jmax (static_cast<int> (std::ceil (textWidth)) + 2 * popupItemMargin, popupItemMaximumWidth);
}

juce::Component* ZoCLAF_Base::menuParentFor (const juce::PopupMenu::Options& options,
                                             juce::AudioProcessor::WrapperType wrapperType)
{
    // Only an AUv3 plug-in whose menu has a target but no parent is redirected. Every other case
    // returns the options' parent, which may be null.
    if (wrapperType == juce::AudioProcessor::wrapperType_AudioUnitv3 && options.getParentComponent() == nullptr
        && options.getTargetComponent() != nullptr)
        return options.getTargetComponent()->getTopLevelComponent();

    return options.getParentComponent();
}

juce::Component* ZoCLAF_Base::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // menuParentFor takes the wrapper type as a parameter; here it is the type this plug-in was
    // loaded as.
    return menuParentFor (options, juce::PluginHostType::getPluginLoadedAs());
}

void ZoCLAF_Base::drawComboBoxInState (juce::Graphics& g, juce::ComboBox& box, bool pressed, bool hovered)
{
    const auto width = static_cast<float> (box.getWidth());
    const auto height = static_cast<float> (box.getHeight());

    // The pressed colour replaces the box's own background colour.
    g.setColour (pressed ? juce::Colour (Colours::pressedComboBox)
                         : box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, comboCorner);

    if (!hovered)
        return;

    // The arrow is centred in the rightmost column of up to 20 pixels. A box 100 wide puts the
    // column at 80 and the square at x = 85.75; in a box 12 wide the whole box is the column,
    // putting the square at x = 1.75.
    const float column = juce::jmin (width, comboArrowColumn);
    const juce::Rectangle<float> square (width - column + column / 2.0f - comboArrowSquare / 2.0f,
                                         height / 2.0f - comboArrowSquare / 2.0f, comboArrowSquare, comboArrowSquare);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (PathFitting::fitted (PathFitting::closedForFilling (IconPaths::load (Icon::comboArrow)), square));
}

void ZoCLAF_Base::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    // The geometry arguments are ignored and the state is read from the box. isMouseOver (false)
    // counts only the box itself, not its children.
    drawComboBoxInState (g, box, box.isMouseButtonDown(), box.isMouseOver (false));
}

juce::Font ZoCLAF_Base::getComboBoxFont (juce::ComboBox&)
{
    return FontFactory::withPointHeight ("Regular", comboPointHeight);
}

juce::Label* ZoCLAF_Base::createComboBoxTextBox (juce::ComboBox&)
{
    auto* label = new juce::Label();
    // The label passes clicks on, so they reach the combo box beneath it.
    label->setInterceptsMouseClicks (false, false);
    return label;
}

void ZoCLAF_Base::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text label covers the whole box, the arrow column included.
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
}

void ZoCLAF_Base::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto width = static_cast<float> (label.getWidth());
    const auto height = static_cast<float> (label.getHeight());
    // The text sits in a 12-pixel band centred vertically: a label 30 high gives a band from y = 9
    // to 21.
    drawStyledText (g, label.getText(), "Regular",
                    { 0.0f, height / 2.0f - labelBandHeight / 2.0f, width, labelBandHeight },
                    label.findColour (juce::Label::textColourId), juce::Justification::centred, labelPointHeight);
}

// Corner resizers drawn with this look paint nothing.
void ZoCLAF_Base::drawCornerResizer (juce::Graphics&, int, int, bool, bool) { }

juce::AlertWindow* ZoCLAF_Base::createAlertWindow (const juce::String& title, const juce::String& message,
                                                   const juce::String& button1, const juce::String& button2,
                                                   const juce::String& button3, juce::MessageBoxIconType iconType,
                                                   int numButtons, juce::Component* associatedComponent)
{
    auto* alert = LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, iconType, numButtons,
                                                     associatedComponent);

    // With fewer than two buttons the framework's keys stay, so a single button answers both
    // Return and Escape.
    if (numButtons < 2)
        return alert;

    // The framework's last answer cancels (it takes Escape); the others act.
    // An acting answer loses its keys, and the keyboard focus, where Return
    // would press it.
    const auto cancel = numButtons == 2 ? button2 : button3;

    for (auto* child : alert->getChildren())
    {
        // Buttons are matched by their text, so any button whose text equals the cancelling answer
        // keeps its shortcuts and focus.
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() != cancel)
        {
            button->clearShortcuts();
            button->setWantsKeyboardFocus (false);
        }
    }

    return alert;
}

void ZoCLAF_Base::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    // The framework's text area is not used; the text is placed from alertTextTop and the textLeft
    // worked out below.
    juce::ignoreUnused (textArea);

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // The outline is stroked 2 pixels wide around the whole window. The clip then shrinks by a
    // pixel, so the background fill leaves the outline's outer edge showing.
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), alertCorner, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), alertCorner);

    int textLeft = bounds.getX();

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        // The framework lays the text out right of a column of this width.
        const auto iconArea = juce::Rectangle<float> (static_cast<float> (bounds.getX()),
                                                      alertTextTop - alertIconMargin, alertIconColumn, alertIconColumn)
                                  .reduced (alertIconMargin);
        // The icon square runs from y = 18 to 98 before the 12-pixel inset, leaving a 56-pixel box
        // whose top meets the text's top, 12 pixels in from the inner left edge.
        const bool warning = alert.getAlertType() == juce::MessageBoxIconType::WarningIcon;
        juce::Path icon;

        if (warning)
        {
            icon.addTriangle (iconArea.getCentreX(), iconArea.getY(), iconArea.getRight(), iconArea.getBottom(),
                              iconArea.getX(), iconArea.getBottom());
            // Only the triangle's corners are rounded; the sign is added afterwards, so its glyph
            // keeps its own shape.
            icon = icon.createPathWithRoundedCorners (alertIconRounding);
        }
        else
        {
            icon.addEllipse (iconArea);
        }

        // The sign is cut out of the shape.
        juce::GlyphArrangement sign;
        // The glyph is 0.6 of the icon's height, centred in the icon's lower 80 percent: in a
        // 56-pixel icon it is 33.6 high in a 44.8-pixel box starting 11.2 down. Warning gets "!",
        // info "i", and any other type "?".
        sign.addFittedText ({ iconArea.getHeight() * 0.6f, juce::Font::bold },
                            warning                                                      ? "!"
                            : alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? "i"
                                                                                         : "?",
                            iconArea.getX(), iconArea.getY() + iconArea.getHeight() * 0.2f, iconArea.getWidth(),
                            iconArea.getHeight() * 0.8f, juce::Justification::centred, 1);
        sign.createPath (icon);
        // The glyph outlines are appended to the shape's path; with even-odd winding, the areas
        // they cover are left unfilled.
        icon.setUsingNonZeroWinding (false);
        g.setColour (warning ? juce::Colour (alertWarningColour) : juce::Colour (alertQuestionColour));
        g.fillPath (icon);
        // The text then starts 80 pixels to the right of the inner edge.
        textLeft += static_cast<int> (alertIconColumn);
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The text box keeps the full inner width even though it is moved right, and stops above the
    // buttons with 20 pixels to spare.
    textLayout.draw (g, juce::Rectangle<int> (textLeft, static_cast<int> (alertTextTop), bounds.getWidth(),
                                              bounds.getHeight() - getAlertWindowButtonHeight() - 20)
                            .toFloat());
}

void ZoCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The shadow is rendered once into the box's cached image and reused while that image stays
    // valid. It is 4 pixels smaller than the box and offset 2 pixels down.
    if (cachedImage.isNull())
    {
        const int width = box.getWidth() - callOutShadowInset;
        const int height = box.getHeight() - callOutShadowInset;

        // A box of 4 pixels or less has no room for a shadow image.
        if (width > 0 && height > 0)
        {
            cachedImage = juce::Image (juce::Image::ARGB, width, height, true);
            juce::Graphics shadowGraphics (cachedImage);
            juce::DropShadow (juce::Colour (Colours::callOutShadow), callOutShadowRadius, { 0, 2 })
                .drawForPath (shadowGraphics, path);
        }
    }

    // The image stays null for a box too small to hold a shadow, so this check skips the shadow.
    if (cachedImage.isValid())
        g.drawImageAt (cachedImage, 0, 0);

    g.setColour (juce::Colour (Colours::popupBackground));
    g.fillPath (path);
}

int ZoCLAF_Base::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    return 0;
}

float ZoCLAF_Base::getCallOutBoxCornerSize (const juce::CallOutBox&)
{
    // The same 3-pixel corner as the popup menu background.
    return 3.0f;
}

/*
 * Paints a family of look-and-feel button faces, where each style draws the whole face from the
 * button's text, its toggle, enabled and pressed state, its colour ids and component properties
 * read by name. The button text often works as a key rather than a label: a word picks an icon
 * ("dice", "menu", "pen" and so on), or a whole number picks a nudge direction or play mode. Most
 * styles draw everything in drawButtonBackground and leave drawButtonText empty, so no second
 * label appears. The step-lock and preset styles draw in drawButtonText instead, choosing between
 * a text label and an icon by the "svg" property. Hover shading reads the "fade" property that the
 * hover-fade widgets set, and the helpers in the anonymous namespace hold the geometry and colours
 * the styles share.
 */
#include "IconButtonLooks.h"

#include "ButtonLookHelpers.h"
#include "ColourMaths.h"
#include "ComponentProperties.h"
#include "IconPaths.h"
#include "PathFitting.h"

using namespace ButtonLookHelpers;
using PathFitting::box;
using PathFitting::fitted;
using PathFitting::stretched;

namespace
{
// Corner radius shared by every rounded fill in this file.
constexpr float corner = 2.0f;
// Peak alpha of the white hover square: at fade 1 the square is white at 0.08, and at fade 0.5 it
// is 0.04.
constexpr float hoverSquareAlpha = 0.08f;
constexpr float textPointHeight = 13.0f;
// Scale factor for the menu dots and for the pen icon in the icon-menu style, applied about the
// button's centre.
constexpr float shrink = 0.9f;

// The property is stored as a number and narrowed to float here, so fade values compare directly
// against 0.0f.
float readFade (const juce::Component& component)
{
    return static_cast<float> (ComponentProperties::readNumber (component, PropertyNames::fade));
}

juce::Point<float> centreOf (const juce::Component& component)
{
    return localBounds (component).getCentre();
}

// The square the "dice" and "menu" icons sit on: as wide as the button,
// centred vertically.
juce::Rectangle<float> iconSquare (const juce::Component& component)
{
    // A negative width is clamped to 0 so the square never has negative size. For a 24 by 40
    // button the square is 24 by 24 at y = 20 - 12 = 8; when the button is wider than it is tall,
    // y goes negative and the square runs past the top and bottom edges.
    const float width = juce::jmax (static_cast<float> (component.getWidth()), 0.0f);
    return { 0.0f, static_cast<float> (component.getHeight()) / 2.0f - width / 2.0f, width, width };
}

juce::Colour hoverSquare (float fade)
{
    // The fade scales only the alpha, so at fade 0 the square is fully transparent but is still
    // filled.
    return ColourMaths::withAlpha (juce::Colours::white, hoverSquareAlpha * fade);
}

// The menu dots in their column, shrunk 0.9 about the button's centre.
juce::Path menuDotsFor (const juce::Component& component)
{
    // The dots are first stretched into a 3 by 14 column centred on the button and then scaled by
    // 0.9, which leaves about 2.7 by 12.6.
    const auto centre = centreOf (component);
    return PathFitting::scaledAbout (
        stretched (IconPaths::load (Icon::menuDots), { centre.x - 1.5f, centre.y - 7.0f, 3.0f, 14.0f }), shrink,
        centre);
}

void drawRoundedBackground (juce::Graphics& g, const juce::Button& button, juce::Colour fill)
{
    // Fills a rectangle inset half a pixel on every side; for a 40-pixel-wide button it spans x
    // 0.5 to 39.5.
    g.setColour (fill);
    g.fillRoundedRectangle (
        box (0.5f, 0.5f, static_cast<float> (button.getWidth()) - 1.0f, static_cast<float> (button.getHeight()) - 1.0f),
        corner);
}

// The text colour of the lane-menu text buttons.
juce::Colour menuTextColour (const juce::Button& button)
{
    // The on state is checked first, so a button that is on but disabled still uses the on text
    // colour rather than the disabled grey.
    if (isOn (button))
        return colour (button, juce::TextButton::textColourOnId);

    if (!button.isEnabled())
        return juce::Colour (ZoCLAF_RndRstButton::disabledText);

    return colour (button, juce::TextButton::textColourOffId);
}

// The top bar's band: only on enabled buttons.
void drawTopBarBand (juce::Graphics& g, const juce::Button& button)
{
    // A disabled button draws no band at all, not even a dimmed one.
    if (!button.isEnabled())
        return;

    // While pressed, a fixed band colour replaces the button colour id.
    g.setColour (isDown (button) ? juce::Colour (ZoCLAF_StpLockButton::Colours::pressedBand)
                                 : colour (button, juce::TextButton::buttonColourId));
    // The band is always 32 pixels tall and centred vertically, whatever the button's height; on a
    // button shorter than 32 pixels it extends past the edges.
    g.fillRoundedRectangle (0.0f, static_cast<float> (button.getHeight()) / 2.0f - 16.0f,
                            static_cast<float> (button.getWidth()), 32.0f, corner);
}

void drawTopBarText (const ZoCLAF_Base& look, juce::Graphics& g, const juce::Button& button)
{
    // Text is inset 12 pixels on each side, set at 16 points and left-aligned, in a fixed colour
    // that ignores toggle and enabled state.
    look.drawStyledText (
        g, button.getButtonText(), "Regular",
        box (12.0f, 0.0f, static_cast<float> (button.getWidth()) - 24.0f, static_cast<float> (button.getHeight())),
        juce::Colour (ZoCLAF_StpLockButton::Colours::text), juce::Justification::centredLeft, 16.0f);
}

// A band of the button inset by a whole number of pixels above and below.
juce::Rectangle<float> insetBand (const juce::Component& component, float proportion)
{
    // The inset is truncated to whole pixels. For example, height 30 with proportion 0.2 gives
    // inset 6 and a band from y 6 that is 18 tall; proportion 0.31 gives 9.3, truncated to 9, and
    // a 12-pixel band.
    const int inset = static_cast<int> (proportion * static_cast<float> (component.getHeight()));
    return box (0.0f, static_cast<float> (inset), static_cast<float> (component.getWidth()),
                static_cast<float> (component.getHeight() - 2 * inset));
}

void strokeOpen (juce::Graphics& g, const juce::Path& path)
{
    // Mitered joins with butt caps suit open chevrons.
    PathFitting::stroke (g, path, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

void strokeRounded (juce::Graphics& g, const juce::Path& path)
{
    // Curved joins with round caps, used for the stroked arrows and play-mode icons.
    PathFitting::stroke (g, path, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}
} // namespace

//==============================================================================
void ZoCLAF_IconButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // The text selects the icon. A name that matches none of the branches below draws nothing,
    // even though a colour is still set.
    const auto name = button.getButtonText();
    const auto centre = centreOf (button);

    if (name == "dice" || name == "menu")
    {
        // A toggled button shows a solid square that overrides the hover fade; untoggled, the
        // square follows the fade.
        g.setColour (button.getToggleState() ? juce::Colour (Colours::toggledSquare) : hoverSquare (readFade (button)));
        g.fillRoundedRectangle (iconSquare (button), corner);
    }

    // Icon colour: a fixed grey when disabled, otherwise the on or off button colour id.
    if (!button.isEnabled())
        g.setColour (juce::Colour (Colours::disabledIcon));
    else
        g.setColour (
            colour (button, isOn (button) ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));

    if (name == "dice")
        g.fillPath (fitted (IconPaths::load (Icon::dice), { centre.x - 6.5f, centre.y - 6.5f, 13.0f, 13.0f }));
    else if (name == "menu")
        g.fillPath (menuDotsFor (button));
    else if (name == "pen")
        g.fillPath (fitted (IconPaths::load (Icon::pen), { centre.x - 8.0f, centre.y - 8.0f, 16.0f, 16.0f }));
    else if (name == "close")
        g.fillPath (fitted (IconPaths::load (Icon::close), { centre.x - 6.0f, centre.y - 6.0f, 12.0f, 12.0f }));
    else if (name == "lock")
        g.fillPath (fitted (IconPaths::load (Icon::padlockA), { centre.x - 8.0f, centre.y - 8.0f, 16.0f, 16.0f }));
}

void ZoCLAF_IconButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_IconMenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool)
{
    const auto name = button.getButtonText();
    const auto centre = centreOf (button);

    // The square is always filled with the button colour first, and the hover overlay is then
    // drawn over it for three of the names.
    g.setColour (colour (button, juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (iconSquare (button), corner);

    if (name == "dice" || name == "menu" || name == "pen")
    {
        g.setColour (hoverSquare (readFade (button)));
        g.fillRoundedRectangle (iconSquare (button), corner);
    }

    // Here the icon follows the toggle state through the text colour ids, not the button colour
    // ids.
    g.setColour (colour (button, button.getToggleState() ? juce::TextButton::textColourOnId
                                                         : juce::TextButton::textColourOffId));

    if (name == "menu")
        g.fillPath (menuDotsFor (button));
    else if (name == "pen")
        g.fillPath (PathFitting::scaledAbout (
            stretched (IconPaths::load (Icon::pen), { centre.x - 8.0f, centre.y - 8.0f, 16.0f, 16.0f }), shrink,
            centre));
}

void ZoCLAF_IconMenuButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool)
{
    // Fills the whole bounds without rounding, unlike the other styles.
    g.fillAll (colour (button, juce::TextButton::buttonColourId));

    if (button.getButtonText() == "power")
    {
        // The icon area is inset by 1% of the height; a 40-pixel button gives an inset of 0.4.
        const float inset = 0.01f * static_cast<float> (button.getHeight());
        const auto area = localBounds (button).reduced (inset);
        // An optional "scale" property, 1.0 when not given, enlarges or shrinks the icon about the
        // area's centre.
        const auto scale = static_cast<float> (ComponentProperties::readNumber (button, PropertyNames::scale, 1.0));

        // The on colour needs both the toggle and enabled state, so a disabled toggled button
        // shows the off colour.
        g.setColour (colour (button, button.getToggleState() && button.isEnabled()
                                         ? juce::TextButton::textColourOnId
                                         : juce::TextButton::textColourOffId));
        g.fillPath (PathFitting::scaledAbout (fitted (IconPaths::load (Icon::power), area), scale, area.getCentre()));
    }

    // A 1-pixel outline marks the hover highlight the framework passes in.
    if (highlighted)
    {
        g.setColour (juce::Colour (hoverOutline));
        g.drawRect (localBounds (button), 1.0f);
    }
}

void ZoCLAF_PowerButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_NudgeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const bool on = isOn (button);
    drawRoundedBackground (g, button,
                           colour (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));

    // Only the exact integers 0 (backward arrow) and 1 (forward arrow) draw an arrow; any other
    // text leaves just the background.
    const auto direction = exactInteger (button.getButtonText());

    if (!direction.has_value() || (*direction != 0 && *direction != 1))
        return;

    const float fade = readFade (button);
    const auto textOff = colour (button, juce::TextButton::textColourOffId);

    // While a fade is in progress the arrow brightens the off colour by 1.1 times the fade, so
    // fade 0.5 gives brighter(0.55). At fade 0, an on or hovered button takes the on text colour
    // instead.
    if (fade > 0.0f)
        g.setColour (textOff.brighter (1.1f * fade));
    else
        g.setColour (on || button.isMouseOver() ? colour (button, juce::TextButton::textColourOnId) : textOff);

    const auto centre = centreOf (button);
    const auto arrow = IconPaths::load (*direction == 0 ? Icon::playBackward : Icon::playForward);
    strokeRounded (g, fitted (arrow, { centre.x - 7.0f, centre.y - 8.0f, 14.0f, 16.0f }));
}

void ZoCLAF_NudgeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_DirSvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool)
{
    // Position in a row of six segments: 0 rounds only the left corners, 5 only the right corners,
    // and any other index draws square corners.
    const int position = ComponentProperties::readInteger (button, PropertyNames::index);
    const auto height = static_cast<float> (button.getHeight());
    const auto area = localBounds (button);

    juce::Path segment;
    segment.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), 4.0f, 4.0f, position == 0,
                                 position == 5, position == 0, position == 5);

    g.setColour (colour (button, juce::TextButton::buttonColourId));
    g.fillPath (segment);

    // Text 0 to 5 picks a play-mode icon; any other text draws the segment and, if on, the veil.
    if (const auto mode = exactInteger (button.getButtonText()); mode.has_value() && *mode >= 0 && *mode <= 5)
    {
        // The icon box is inset by 28% of the height on every side; a 30-pixel button insets 8.4.
        auto iconBox = area.reduced (0.28f * height);

        // Modes 0 and 1 shrink by a further 1.1 horizontally and 1 vertically per side, and modes
        // 4 and 5 by 1.5 per side.
        if (*mode <= 1)
            iconBox = box (iconBox.getX() + 1.1f, iconBox.getY() + 1.0f, iconBox.getWidth() - 2.2f,
                           iconBox.getHeight() - 2.0f);
        else if (*mode >= 4)
            iconBox = box (iconBox.getX() + 1.5f, iconBox.getY() + 1.5f, iconBox.getWidth() - 3.0f,
                           iconBox.getHeight() - 3.0f);

        const auto icon = fitted (IconPaths::playMode (*mode), iconBox);
        g.setColour (colour (button, juce::TextButton::buttonOnColourId));

        // Modes up to 3 are stroked outlines, while 4 and 5 are filled shapes.
        if (*mode <= 3)
            strokeRounded (g, icon);
        else
            g.fillPath (icon);
    }

    // The veil is painted last so it tints the icon as well as the segment.
    if (isOn (button))
    {
        g.setColour (juce::Colour (onVeil));
        g.fillPath (segment);
    }
}

void ZoCLAF_DirSvgButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_RndRstButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool)
{
    drawRoundedBackground (
        g, button,
        colour (button, isOn (button) ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // The label fills the whole bounds, centred at 13 points, with its colour chosen by the shared
    // menu rule.
    drawStyledText (g, button.getButtonText(), "Regular", localBounds (button), menuTextColour (button),
                    juce::Justification::centred, textPointHeight);
}

void ZoCLAF_RndRstButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_RstLocksButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool)
{
    const bool on = isOn (button);
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    drawRoundedBackground (g, button,
                           colour (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));

    // Layout reserves 38 pixels on the left and 38 on the right; the remainder holds up to 8
    // pixels before the dot, up to 8 after it, and then the text. At width 120: rest 44, the dot
    // spans x 38 to 46, and the text box starts at 54 and is 28 wide. At width 80: rest 4, and the
    // text box is 0 wide.
    const float rest = juce::jmax (width - 76.0f, 0.0f);
    const float beforeDot = juce::jmin (rest, 8.0f);
    const float afterDot = juce::jmin (rest - beforeDot, 8.0f);

    g.setColour (menuTextColour (button));
    // The dot uses the menu colour rule, which greys it when disabled, while the text beside it
    // uses only the on or off text colour.
    g.fillEllipse (38.0f + beforeDot / 2.0f - 4.0f, height / 2.0f - 4.0f, 8.0f, 8.0f);

    drawStyledText (g, button.getButtonText(), "Regular",
                    { 38.0f + beforeDot + afterDot, 0.0f, rest - beforeDot - afterDot, height },
                    colour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
                    juce::Justification::centred, textPointHeight);
}

void ZoCLAF_RstLocksButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_GlobalSettingButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool, bool)
{
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());
    // The chevron column takes up to 24 pixels at the right and the left margin up to 4. At width
    // 200 the chevron box starts at x 183 and the text spans 4 to 176.
    const float chevronColumn = juce::jmin (width, 24.0f);
    const float leftMargin = juce::jmin (width - chevronColumn, 4.0f);

    auto ink = colour (button,
                       button.getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    // Pressing overrides the toggle colour for both chevron and text.
    if (isDown (button))
        ink = juce::Colour (pressedColour);

    const juce::Rectangle<float> chevronBox (width - chevronColumn / 2.0f - 5.0f, height / 2.0f - 5.0f, 10.0f, 10.0f);
    auto chevron = fitted (IconPaths::load (Icon::comboArrow), chevronBox);

    // When not toggled, the chevron is turned 180 degrees about its own box centre.
    if (!button.getToggleState())
        chevron.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi,
                                                                 chevronBox.getCentreX(), chevronBox.getCentreY()));

    g.setColour (ink);
    strokeOpen (g, chevron);
    // The label is fixed and ignores the button's text.
    drawStyledText (g, "Global Settings", "Regular", { leftMargin, 0.0f, width - chevronColumn - leftMargin, height },
                    ink, juce::Justification::centredLeft, textPointHeight);
}

void ZoCLAF_GlobalSettingButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_ScalePresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                     bool)
{
    const bool down = isDown (button);
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());
    // Same layout as the global-setting style with a 20-pixel chevron column and a margin of up to
    // 8; the 8.5-pixel chevron is centred in the column.
    const float chevronColumn = juce::jmin (width, 20.0f);
    const float leftMargin = juce::jmin (width - chevronColumn, 8.0f);

    // Pressing swaps both the fill (a fixed colour) and the ink (the on text colour).
    g.setColour (down ? juce::Colour (pressedFill) : colour (button, juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (localBounds (button), corner);

    const auto ink = colour (button, down ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    g.setColour (ink);
    strokeOpen (g, fitted (IconPaths::load (Icon::comboArrow),
                           { width - chevronColumn / 2.0f - 4.25f, height / 2.0f - 4.25f, 8.5f, 8.5f }));
    drawStyledText (g, button.getButtonText(), "Regular",
                    { leftMargin, 0.0f, width - chevronColumn - leftMargin, height }, ink, juce::Justification::centred,
                    textPointHeight);
}

void ZoCLAF_ScalePresetButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_StpLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    // Only the band is drawn here; the label or icon comes from drawButtonText.
    drawTopBarBand (g, button);
}

void ZoCLAF_StpLockButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // An "svg" property of 1 switches from the text label to a padlock; any other value, including
    // none set, draws text.
    if (ComponentProperties::readInteger (button, PropertyNames::svg) != 1)
    {
        drawTopBarText (*this, g, button);
        return;
    }

    const auto centre = centreOf (button);
    // Untoggled, the padlock uses a fixed colour rather than the off text colour id.
    g.setColour (button.getToggleState() ? colour (button, juce::TextButton::textColourOnId)
                                         : juce::Colour (Colours::lockOff));
    g.fillPath (fitted (IconPaths::load (Icon::padlockB), { centre.x - 7.0f, centre.y - 8.0f, 14.0f, 16.0f }));
}

//==============================================================================
void ZoCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Same svg switch as the step-lock style: anything but 1 falls back to the top-bar text.
    if (ComponentProperties::readInteger (button, PropertyNames::svg) != 1)
    {
        drawTopBarText (*this, g, button);
        return;
    }

    // The toggled colour is parsed from the "svgoncolor" property's text, with a default colour
    // when it is not set; untoggled icons are white at 0.7 alpha, or 0.2 when disabled.
    if (button.getToggleState())
        g.setColour (ColourMaths::fromPropertyText (
            ComponentProperties::readText (button, PropertyNames::svgoncolor, defaultToggledIconColour)));
    else
        g.setColour (ColourMaths::withAlpha (juce::Colours::white, button.isEnabled() ? 0.7f : 0.2f));

    const auto name = button.getButtonText();
    const auto centre = centreOf (button);
    const juce::Rectangle<float> chevronBox (centre.x - 3.0f, centre.y - 7.0f, 6.0f, 14.0f);
    const juce::Rectangle<float> arrowBox (centre.x - 10.0f, centre.y - 10.0f, 20.0f, 20.0f);

    // "<" and ">" draw two different chevron paths in the same 6 by 14 box. Save and heart fit a
    // band inset by 20% of the height, lock one inset by 31%, and any unmatched name draws
    // nothing.
    if (name == "<")
        strokeOpen (g, fitted (IconPaths::load (Icon::leftChevron), chevronBox));
    else if (name == ">")
        strokeOpen (g, fitted (IconPaths::load (Icon::subMenuArrow), chevronBox));
    else if (name == "menu")
        g.fillPath (fitted (IconPaths::load (Icon::menuDots), { centre.x - 1.05f, centre.y - 8.0f, 2.1f, 16.0f }));
    else if (name == "save")
        g.fillPath (fitted (IconPaths::load (Icon::floppyDisk), insetBand (button, 0.2f)));
    else if (name == "heart")
        g.fillPath (fitted (IconPaths::load (Icon::heart), insetBand (button, 0.2f)));
    else if (name == "undo")
        g.fillPath (fitted (IconPaths::load (Icon::undoArrow), arrowBox));
    else if (name == "redo")
        g.fillPath (fitted (IconPaths::load (Icon::redoArrow), arrowBox));
    else if (name == "lock")
        g.fillPath (fitted (IconPaths::load (Icon::padlockB), insetBand (button, 0.31f)));
}

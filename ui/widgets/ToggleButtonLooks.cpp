/*
 * Draws the toggle-style buttons of the interface: pattern slots as connected tiles or as circles,
 * the MIDI key button, the clock gate, scale notes, OK/Cancel, regenerate and direction buttons.
 * Most looks paint everything, shape and text, in drawButtonBackground. They read the button's
 * toggle or down state, its colour ids and named component properties, and leave drawButtonText
 * empty so the framework prints no text of its own. Only the direction button draws its text in
 * drawButtonText. The two pattern looks share the helpers in the anonymous namespace for tile
 * colour, slot number and drop-target ring.
 */
#include "ToggleButtonLooks.h"

#include "ButtonLookHelpers.h"
#include "ComponentProperties.h"
#include "IconPaths.h"
#include "NumberGlyphs.h"
#include "PathFitting.h"

using namespace ButtonLookHelpers;

namespace
{
// Point height shared by the labels of the MIDI key, clock gate, scale note and OK buttons.
constexpr float textPointHeight = 13.0f;
constexpr juce::uint32 restingGlyph = 0xb2ffffff;
constexpr juce::uint32 dropTargetRing = 0xe6ffffff;
constexpr float dropTargetRingWidth = 1.5f;

// A disabled button takes its off colour even when toggled on; hover brightens the on colour by
// 0.05 and the off colour by 0.08.
juce::Colour tileFill (const juce::Button& button, bool highlighted)
{
    if (button.isEnabled() && isOn (button))
    {
        const auto on = colour (button, juce::TextButton::buttonOnColourId);
        return highlighted ? on.brighter (0.05f) : on;
    }

    const auto off = colour (button, juce::TextButton::buttonColourId);
    return highlighted ? off.brighter (0.08f) : off;
}

// Unlike tileFill, this ignores the enabled state: a disabled slot that is on still draws its
// number in the text-on colour.
juce::Colour slotNumberColour (const juce::Button& button)
{
    return isOn (button) ? colour (button, juce::TextButton::textColourOnId) : juce::Colour (restingGlyph);
}

// The numbers 1 and 11 sit in a box two pixels narrower, keeping its left edge.
float slotNumberWidth (int number, float width)
{
    // Example: width 30 gives 28 for numbers 1 and 11; width 1.5 gives 0, never a negative width.
    return number == 1 || number == 11 ? width - juce::jmin (width, 2.0f) : width;
}

// A slot that a dragged slot would be dropped onto is ringed inside its edge.
void ringDropTarget (juce::Graphics& g, const juce::Button& button, const juce::Path& ring)
{
    // Any non-zero droptarget value draws the ring; only 0 skips it.
    if (ComponentProperties::readInteger (button, PropertyNames::droptarget) == 0)
        return;

    g.setColour (juce::Colour (dropTargetRing));
    // The callers pass a path already inset by the stroke width, so the 1.5-wide stroke stays
    // inside the button.
    g.strokePath (ring, juce::PathStrokeType (dropTargetRingWidth));
}

void fillSlotNumber (juce::Graphics& g, const juce::Button& button, juce::Rectangle<float> box)
{
    g.setColour (slotNumberColour (button));
    // The slot number comes from the button text and picks its glyph through patternSlotEntry; the
    // outline is then fitted into the caller's box.
    const int number = button.getButtonText().getIntValue();
    g.fillPath (PathFitting::fitted (NumberGlyphs::outline (NumberGlyphs::patternSlotEntry (number)), box));
}
} // namespace

//==============================================================================
void ZoCLAF_PatternButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    // A tile with no area draws nothing.
    if (width <= 0.0f || height <= 0.0f)
        return;

    g.setColour (tileFill (button, highlighted));
    // connectedShape is built twice: once on the full bounds for the fill, and once reduced by the
    // ring width for the drop-target ring.
    g.fillPath (connectedShape (button, localBounds (button), corner));
    ringDropTarget (g, button, connectedShape (button, localBounds (button).reduced (dropTargetRingWidth), corner));

    const int number = button.getButtonText().getIntValue();
    // The number box is 13 high and centred vertically: at height 30 it spans 8.5 to 21.5,
    // starting at the left edge.
    fillSlotNumber (g, button, { 0.0f, height / 2.0f - 6.5f, slotNumberWidth (number, width), 13.0f });
}

// Empty, like every drawButtonText here except the direction button's: the slot number is already
// drawn as a path in the background.
void ZoCLAF_PatternButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_PatternButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    if (width <= 0.0f || height <= 0.0f)
        return;

    g.setColour (tileFill (button, highlighted));
    // The round variant fills an ellipse in the bounds and rings the same ellipse, inset by the
    // ring width.
    g.fillEllipse (localBounds (button));
    juce::Path ring;
    ring.addEllipse (localBounds (button).reduced (dropTargetRingWidth));
    ringDropTarget (g, button, ring);

    const int number = button.getButtonText().getIntValue();
    // Numbers 10 and 12 get one more pixel on each side. At width 40, number 12 gives inset 11 and
    // a box 18 wide; number 11 gives inset 12 and a box 16 wide, which slotNumberWidth narrows to
    // 14.
    const float inset = number == 10 || number == 12 ? 11.0f : 12.0f;
    const float boxWidth = juce::jmax (width - 2.0f * inset, 0.0f);
    fillSlotNumber (g, button,
                    PathFitting::box (inset, inset, slotNumberWidth (number, boxWidth), height - 2.0f * inset));
}

void ZoCLAF_PatternButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
ZoCLAF_MidiKeyButton::ZoCLAF_MidiKeyButton()
{
    // A frame with two black keys and two key separators; the separators cut
    // through the bottom edge of the frame.
    keyboardIconPath.addRoundedRectangle (0.0f, 0.0f, 14.0f, 14.0f, 1.0f, 1.0f);
    keyboardIconPath.addRectangle (1.0f, 1.0f, 12.0f, 12.0f);
    keyboardIconPath.addRectangle (3.0f, 1.0f, 3.0f, 8.0f);
    keyboardIconPath.addRectangle (8.0f, 1.0f, 3.0f, 8.0f);
    keyboardIconPath.addRectangle (4.0f, 9.0f, 1.0f, 4.0f);
    keyboardIconPath.addRectangle (9.0f, 9.0f, 1.0f, 4.0f);
    keyboardIconPath.addRectangle (4.0f, 13.0f, 1.0f, 1.0f);
    keyboardIconPath.addRectangle (9.0f, 13.0f, 1.0f, 1.0f);
    keyboardIconPath.closeSubPath();
    // With even-odd filling, a point is filled when an odd number of rectangles cover it. The
    // frame alone counts 1 (filled), the inner square makes 2 (hole), and keys and separators make
    // 3 (filled). The 1 x 1 squares at y 13 lie on the bottom frame, making 2 there and cutting
    // it.
    keyboardIconPath.setUsingNonZeroWinding (false);
}

void ZoCLAF_MidiKeyButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const bool enabled = button.isEnabled();
    const bool on = isOn (button);
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    // A disabled button takes fixed fill and content colours and ignores hover and toggle state.
    auto fill = juce::Colour (Colours::disabledFill);

    if (enabled)
    {
        fill = colour (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

        if (highlighted)
            fill = fill.brighter (0.06f);
    }

    g.setColour (fill);
    g.fillRoundedRectangle (localBounds (button), 2.0f);

    auto content = juce::Colour (Colours::disabledContent);

    if (enabled)
        content = colour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    // The icon takes a column of at most 24 pixels at the left, inset 5 on each side, which leaves
    // a 14-unit box matching the 14 x 14 icon; at width 80 the text is centred in the remaining 56
    // pixels from x 24.
    const float iconColumn = juce::jmin (24.0f, width);
    g.setColour (content);
    g.fillPath (
        PathFitting::fitted (keyboardIconPath, PathFitting::box (5.0f, 5.0f, iconColumn - 10.0f, height - 10.0f)));
    drawStyledText (g, button.getButtonText(), "Regular", { iconColumn, 0.0f, width - iconColumn, height }, content,
                    juce::Justification::centred, textPointHeight);
}

void ZoCLAF_MidiKeyButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_ClkGateButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                 bool)
{
    // No hover or disabled state here: only the toggle chooses the fill and the fixed text colour.
    const bool on = isOn (button);
    g.setColour (colour (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (localBounds (button), 2.0f);
    drawStyledText (g, button.getButtonText(), "Regular", localBounds (button),
                    juce::Colour (on ? Colours::textOn : Colours::textOff), juce::Justification::centred,
                    textPointHeight);
}

void ZoCLAF_ClkGateButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool highlighted, bool)
{
    const bool on = isOn (button);
    // The ellipse is inset one pixel on every side; a button smaller than 2 pixels clamps to an
    // empty ellipse.
    const float innerWidth = juce::jmax (static_cast<float> (button.getWidth()) - 2.0f, 0.0f);
    const float innerHeight = juce::jmax (static_cast<float> (button.getHeight()) - 2.0f, 0.0f);

    auto fill = colour (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    if (highlighted)
        fill = fill.brighter (on ? 0.2f : 0.08f);

    g.setColour (fill);
    g.fillEllipse (1.0f, 1.0f, innerWidth, innerHeight);

    // Text is drawn only when istext is 1, otherwise the note is a plain dot. The 13-high text box
    // is centred on the button: at height 24, innerHeight 22 places it from 5.5 to 18.5, around
    // the centre at 12.
    if (ComponentProperties::readInteger (button, PropertyNames::istext) == 1)
        drawStyledText (g, button.getButtonText(), "Regular", { 1.0f, innerHeight / 2.0f - 5.5f, innerWidth, 13.0f },
                        colour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
                        juce::Justification::centred, textPointHeight);
}

void ZoCLAF_ScaleNoteButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_OkButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // This look follows the press (isDown), not the toggle state, for both the fill and the ink.
    const bool pressed = isDown (button);
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    g.setColour (colour (button, pressed ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (localBounds (button), 3.0f);

    const auto ink = colour (button, pressed ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    const auto text = button.getButtonText();

    // Only the text "Cancel" is left-justified, one pixel in (or less if the button is narrower
    // than that); any other text is centred in the full bounds.
    if (text == "Cancel")
    {
        const float inset = juce::jmin (width, 1.0f);
        drawStyledText (g, text, "Regular", { inset, 0.0f, width - inset, height }, ink,
                        juce::Justification::centredLeft, textPointHeight);
    }
    else
    {
        drawStyledText (g, text, "Regular", localBounds (button), ink, juce::Justification::centred, textPointHeight);
    }
}

void ZoCLAF_OkButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_GenButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto centre = localBounds (button).getCentre();
    // No background is painted: only the regenerate icon is filled, 15 x 15 around the centre, in
    // pressedColour while the button is held down.
    g.setColour (isDown (button) ? juce::Colour (pressedColour) : colour (button, juce::TextButton::buttonColourId));
    g.fillPath (
        PathFitting::fitted (IconPaths::load (Icon::regenerate), { centre.x - 7.5f, centre.y - 7.5f, 15.0f, 15.0f }));
}

void ZoCLAF_GenButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool)
{
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    // A button of 1 pixel or less in either direction draws nothing, since the shape below is
    // inset by half a pixel on each side.
    if (width - 1.0f <= 0.0f || height - 1.0f <= 0.0f)
        return;

    const bool enabled = button.isEnabled();
    // The corner radius comes from the cornerfactor property, defaulting to defaultCorner, and a
    // negative value becomes 0.
    const auto corner = static_cast<float> (
        juce::jmax (0.0, ComponentProperties::readNumber (button, PropertyNames::cornerfactor, defaultCorner)));
    // The half-pixel inset keeps the one-pixel hover stroke inside the button's bounds.
    const auto shape = connectedShape (button, { 0.5f, 0.5f, width - 1.0f, height - 1.0f }, corner);

    g.setColour (colour (button, enabled && isOn (button) ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));
    g.fillPath (shape);

    // The hover outline uses the brightened on colour whether the button is on or off.
    if (enabled && highlighted)
    {
        g.setColour (colour (button, juce::TextButton::buttonOnColourId).brighter (0.1f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
}

void ZoCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A disabled direction button shows its shape but no text.
    if (!button.isEnabled())
        return;

    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());
    // The text box is inset by 8% of the height on each side: height 25 gives an inset of 2 and a
    // box of width - 4 by 21.
    const float inset = 0.08f * height;

    // Font face and size come from the fontface and fontsize properties, falling back to "Regular"
    // and defaultFontSize.
    drawScaledText (
        g, button.getButtonText(), ComponentProperties::readText (button, PropertyNames::fontface, "Regular"),
        PathFitting::box (inset, inset, width - 2.0f * inset, height - 2.0f * inset),
        static_cast<float> (ComponentProperties::readNumber (button, PropertyNames::fontsize, defaultFontSize)),
        colour (button, isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
        juce::Justification::centred, 0.0f);
}

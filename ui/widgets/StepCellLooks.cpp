/*
 * Draws the three looks of the step grid's cells, each reading its state from the button or slider
 * and from named component properties set elsewhere. The gate/hold cell paints background, ring
 * and symbol in one pass in drawButtonBackground and leaves drawButtonText empty. The step-lock
 * toggle paints a single ellipse. The value cell ignores the framework's slider geometry and
 * derives its bar from fillRatio. Paths for the step numbers and the hold arrow are built once per
 * look instance and only refitted into their boxes at paint time.
 */
#include "StepCellLooks.h"

#include "ButtonLookHelpers.h"
#include "ColourMaths.h"
#include "ComponentProperties.h"
#include "FontFactory.h"
#include "IconPaths.h"
#include "PathFitting.h"

#include <cmath>

namespace
{
// At full hover fade (fade 1) the ring alpha reaches 0.65 + 0.35 = 1.0; at fade 0 it rests at
// 0.65.
constexpr float restingRingAlpha = 0.65f;
constexpr float hoverRingAlpha = 0.35f;
// Brightening of a highlighted step-lock dot, stronger when the lock is on than when it is off.
constexpr float lockHighlightOn = 0.2f;
constexpr float lockHighlightOff = 0.08f;
constexpr float barCorner = 2.0f;
// The value text is fitted at 18 points on one line and may be squashed horizontally down to 80%
// of its natural width to fit.
constexpr float valueTextPointHeight = 18.0f;
constexpr float valueTextMinimumScale = 0.8f;

// A clip rectangle from float edges, each taken to the nearest integer.
juce::Rectangle<int> roundedClip (float x, float y, float width, float height)
{
    // Each of x, y, width and height is rounded on its own, so a bar at top 30.4 with height 9.6
    // gives a clip at 30 with height 10.
    const auto round = [] (float value) { return static_cast<int> (std::nearbyint (value)); };
    return { round (x), round (y), round (width), round (height) };
}
} // namespace

ZoCLAF_StepGateButton2::ZoCLAF_StepGateButton2()
{
    // The arrow is fitted once here; paint refits this path into a 20 x 16 box centred on the
    // cell.
    holdArrowPath = PathFitting::fitted (IconPaths::load (Icon::holdArrow), { 18.0f, 18.0f, 20.0f, 16.0f });

    // Index i holds the numeral i + 1, so a cell whose text is "16" draws index 15.
    for (int i = 0; i < 16; ++i)
        stepNumberPaths[static_cast<size_t> (i)] = IconPaths::numeral (i + 1);
}

void ZoCLAF_StepGateButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                   bool)
{
    using namespace ButtonLookHelpers;

    const bool on = isOn (button);
    const bool enabled = button.isEnabled();
    // fade scales only the hover part of the ring alpha: fade 0.5 gives 0.65 + 0.175 = 0.825.
    const auto fade = static_cast<float> (ComponentProperties::readNumber (button, PropertyNames::fade));
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());

    // The background comes from the bgc text property, not from the button's colour ids, so it
    // differs per cell as that property does.
    g.setColour (ColourMaths::fromPropertyText (ComponentProperties::readText (button, PropertyNames::bgc)));
    g.fillRect (localBounds (button));

    const auto ring = ColourMaths::withAlpha (colour (button, juce::TextButton::buttonColourId),
                                              restingRingAlpha + hoverRingAlpha * fade);
    // A 32-pixel square centred on the cell: on a 40 x 50 cell its left and top are 4 and 9.
    const juce::Rectangle<float> ringBox (width / 2.0f - ringDiameter / 2.0f, height / 2.0f - ringDiameter / 2.0f,
                                          ringDiameter, ringDiameter);
    g.setColour (enabled ? ring : juce::Colour (Colours::disabledRing));

    if (on)
        g.fillEllipse (ringBox);
    else
        g.drawEllipse (ringBox, 1.0f);

    // The symbol defaults to the ring colour, so an enabled cell that is off draws ring and symbol
    // alike; disabled cells take fixed colours, and on cells take the text-on colour inside the
    // filled ring.
    juce::Colour symbol = ring;

    if (!enabled)
        symbol = juce::Colour (on ? Colours::disabledSymbolOn : Colours::disabledSymbolOff);
    else if (on)
        symbol = colour (button, juce::TextButton::textColourOnId);

    g.setColour (symbol);

    if (ComponentProperties::readInteger (button, PropertyNames::isgate) == 1)
    {
        // The step number comes from the button text; text that parses to 0 (empty or not a
        // number) gives -1, which is clamped to 0 and draws "1".
        const int index = juce::jlimit (0, 15, button.getButtonText().getIntValue() - 1);
        const float boxHeight = juce::jmax (labelPathHeight, 0.0f);
        // Numerals 1 and 11 (index 0 and 10) get a box one pixel narrower, keeping the same left
        // edge at width / 2 - 15.
        const float boxWidth = index == 0 || index == 10 ? 29.0f : 30.0f;
        g.fillPath (
            PathFitting::fitted (stepNumberPaths[static_cast<size_t> (index)],
                                 { width / 2.0f - 15.0f, height / 2.0f - boxHeight / 2.0f, boxWidth, boxHeight }));
        // Returning here keeps a gate cell from also stroking the hold arrow.
        return;
    }

    PathFitting::stroke (
        g, PathFitting::fitted (holdArrowPath, { width / 2.0f - 10.0f, height / 2.0f - 8.0f, 20.0f, 16.0f }),
        juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

// Empty: the cell's text is its step number, already drawn as a path in the background, so the
// framework must not print it again.
void ZoCLAF_StepGateButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
void ZoCLAF_StpLckButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool)
{
    using namespace ButtonLookHelpers;

    // Nothing at all is painted for a disabled lock, so whatever lies behind it shows through.
    if (!button.isEnabled())
        return;

    const bool on = isOn (button);
    auto fill = colour (button, on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    if (highlighted)
        fill = fill.brighter (on ? lockHighlightOn : lockHighlightOff);

    g.setColour (fill);
    g.fillEllipse (localBounds (button));
}

void ZoCLAF_StpLckButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) { }

//==============================================================================
float ZoCLAF_MSlider::fillRatio (const juce::Slider& slider) noexcept
{
    // The divisor is at least 1: a range 0..127 at value 64 gives 64 / 127 ≈ 0.504, while a range
    // 0..0.5 at value 0.5 gives 0.5 / 1 = 0.5.
    const auto largest = static_cast<float> (juce::jmax (slider.getMinimum(), slider.getMaximum(), 1.0));
    return (1.0f / largest) * static_cast<float> (slider.getValue());
}

// The framework's position and size arguments are ignored; geometry comes from the slider's own
// size and fillRatio.
void ZoCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    // mouseover and mousedown are integer properties set on the cell, not the framework's hover
    // state; both must be 1 for the value text to appear.
    const bool pointerOver = ComponentProperties::readInteger (slider, PropertyNames::mouseover) == 1;
    const bool beingEdited = ComponentProperties::readInteger (slider, PropertyNames::mousedown) == 1;
    const bool enabled = slider.isEnabled();
    const auto width = static_cast<float> (slider.getWidth());
    const auto height = static_cast<float> (slider.getHeight());
    const float ratio = fillRatio (slider);

    g.setColour (ColourMaths::fromPropertyText (ComponentProperties::readText (slider, PropertyNames::bgc)));
    g.fillRect (0.0f, 0.0f, width, height);

    const auto bar = enabled ? slider.findColour (juce::Slider::thumbColourId) : juce::Colour (Colours::disabledBar);
    // The bar keeps at least one pixel: at height 40 a ratio of 0.25 gives a bar 10 high from top
    // 30, and a ratio of 0 gives a bar 1 high from top 39.
    const float barHeight = juce::jmax (height * ratio, 1.0f);
    const float top = juce::jmin ((1.0f - ratio) * height, height - 1.0f);

    juce::Path barPath;
    // Only the two top corners are rounded, since the bar stands on the bottom edge.
    barPath.addRoundedRectangle (0.0f, top, width, barHeight, barCorner, barCorner, true, true, false, false);
    g.setColour (bar);
    g.fillPath (barPath);

    if (!(enabled && pointerOver && beingEdited))
        return;

    juce::GlyphArrangement glyphs;
    // The text box starts 5 pixels in from the left and 2 from the top, leaves 21 pixels free at
    // the right, and is at most 22 high.
    glyphs.addFittedText (FontFactory::withPointHeight ("Regular", valueTextPointHeight),
                          slider.getTextFromValue (slider.getValue()), 5.0f, 2.0f,
                          juce::jmax (juce::jmax (width - 5.0f, 0.0f) - 21.0f, 0.0f),
                          juce::jmin (juce::jmax (height - 2.0f, 0.0f), 22.0f), juce::Justification::centredLeft, 1,
                          valueTextMinimumScale);
    juce::Path text;
    glyphs.createPath (text);

    {
        // The same text path is filled twice under two clips, inside the bar in cellColours[1] and
        // above it in the bar colour, so the text stays readable across the bar's top edge.
        const juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (roundedClip (0.0f, top, width, barHeight));
        g.setColour (cellColours[1]);
        g.fillPath (text);
    }

    const juce::Graphics::ScopedSaveState above (g);
    // The area above the bar ends where the bar starts, at height - barHeight, so the two clips
    // meet at the bar's top.
    g.reduceClipRegion (roundedClip (0.0f, 0.0f, width, juce::jmax (height - barHeight, 0.0f)));
    g.setColour (bar);
    g.fillPath (text);
}

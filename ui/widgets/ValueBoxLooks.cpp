/*
 * Paints value boxes from the rotary-slider callback. It ignores the passed position and angles
 * and sizes everything from the slider's own width and height. SliderFrame takes one reading per
 * paint: size, value, enabled state, the "fade" property and the text colour. Each look then
 * carves areas with box and scales label or icon paths into them with fitted. It fills labels and
 * strokes chevrons whose alpha is scaled by fade, so the chevrons vanish at fade 0.
 */
#include "ValueBoxLooks.h"

#include "ColourMaths.h"
#include "ComponentProperties.h"
#include "IconPaths.h"
#include "NumberGlyphs.h"
#include "PathFitting.h"

#include <cmath>

using PathFitting::box;
using PathFitting::fitted;

namespace
{
struct SliderFrame
{
    // Fade is read as a number and used as an alpha factor in the looks below.
    explicit SliderFrame (const juce::Slider& slider)
        : width (static_cast<float> (slider.getWidth())), height (static_cast<float> (slider.getHeight())),
          value (slider.getValue()), enabled (slider.isEnabled()),
          fade (static_cast<float> (ComponentProperties::readNumber (slider, PropertyNames::fade))),
          text (slider.findColour (juce::Slider::textBoxTextColourId))
    {
    }

    float width, height;
    double value;
    bool enabled;
    float fade;
    juce::Colour text;
};

// Chevrons get butt caps and curved joins. ZoCLAF_Dirbox strokes its icons with rounded caps
// instead.
void strokeChevrons (juce::Graphics& g, const juce::Path& chevrons, juce::Colour colour)
{
    g.setColour (colour);
    PathFitting::stroke (g, chevrons, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
}

// The whole-number part of a value for picking a symbol; values that are not
// numbers or lie far outside any table pick none.
int wholePart (double value) noexcept
{
    // Converting NaN or a huge double to int is undefined, so those values give -1. Otherwise
    // trunc rounds toward zero: 2.7 gives 2 and -0.5 gives 0.
    if (!std::isfinite (value) || std::abs (value) > 1.0e6)
        return -1;

    return static_cast<int> (std::trunc (value));
}
} // namespace

//==============================================================================
void ZoCLAF_CtrlBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const SliderFrame frame (slider);
    // The chevron column takes up to 20 px at the right. For a width of 80, the text gets 0..60
    // and the chevrons are drawn at x 61, 9.5 px wide.
    const float iconWidth = juce::jmin (frame.width, 20.0f);
    const float textWidth = frame.width - iconWidth;
    const auto ink = frame.enabled ? frame.text : juce::Colour (disabledColour);
    const int kind = ComponentProperties::readInteger (slider, PropertyNames::prmid);

    // With a pre-built label for this kind and value, its outline is filled instead of drawing
    // text.
    if (const auto entry = NumberGlyphs::valueBoxEntry (kind, frame.value))
    {
        // Clock-division labels use a 29 px box starting 15 px above the centre; the others use 26
        // px starting 13.5 px above.
        const auto labelBox = kind == NumberGlyphs::clockDivision
                                  ? box (0.0f, frame.height / 2.0f - 15.0f, textWidth, 29.0f)
                                  : box (0.0f, frame.height / 2.0f - 13.5f, textWidth, 26.0f);
        g.setColour (ink);
        g.fillPath (fitted (NumberGlyphs::outline (*entry), labelBox));
    }
    else
    {
        drawWholeText (g, slider.getTextFromValue (frame.value), "Light", box (0.0f, 0.0f, textWidth, frame.height),
                       ink, juce::Justification::centred, 36.0f);
    }

    // A disabled box shows only its value, with no chevrons.
    if (!frame.enabled)
        return;

    const float margin = juce::jmin (iconWidth, 1.0f);
    const float column = iconWidth - margin;
    strokeChevrons (g,
                    fitted (IconPaths::load (Icon::upDownChevrons),
                            box (textWidth + margin, 0.0f, column - juce::jmin (column, 9.5f), frame.height)),
                    ColourMaths::withAlpha (frame.text, frame.fade));
}

//==============================================================================
ZoCLAF_StepSizebox::ZoCLAF_StepSizebox()
{
    // Index i holds the numeral i + 1.
    for (int i = 0; i < 16; ++i)
        numeralPaths[static_cast<size_t> (i)] = IconPaths::numeral (i + 1);
}

void ZoCLAF_StepSizebox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider& slider)
{
    const SliderFrame frame (slider);
    const float topBand = juce::jmin (frame.height, 10.0f);
    const float rest = frame.height - topBand;
    const float bottomBand = juce::jmin (rest, 10.0f);
    // Both bands are at most 10 px. For a height of 40, top and bottom are 10 and the numeral is
    // centred at 20. For a height of 15, the bottom band shrinks to 5 and the centre is 10.
    const float centreY = topBand + (rest - bottomBand) / 2.0f;

    // The text's integer minus one, kept within 0..15: "16" gives index 15, and "0" gives index 0,
    // which draws "1".
    const int numeral = juce::jlimit (0, 15, slider.getTextFromValue (frame.value).getIntValue() - 1);
    // Numerals 1 and 11 get a 28 px box and all others 30 px; every box starts at the middle minus
    // 15.
    const float boxWidth = numeral == 0 || numeral == 10 ? 28.0f : 30.0f;
    const float boxHeight = juce::jmax (labelPathHeight, 0.0f);

    g.setColour (frame.enabled ? ColourMaths::withAlpha (frame.text, 0.8f) : juce::Colour (disabledColour));
    g.fillPath (fitted (numeralPaths[static_cast<size_t> (numeral)],
                        { frame.width / 2.0f - 15.0f, centreY - boxHeight / 2.0f, boxWidth, boxHeight }));

    // The jmin calls keep both chevron boxes from getting negative sizes when the slider is short.
    const float upInset = juce::jmin (topBand, 5.0f);
    auto arrows = fitted (IconPaths::load (Icon::upChevron), box (0.0f, upInset, frame.width, topBand - upInset));
    arrows.addPath (fitted (IconPaths::load (Icon::downChevron), box (0.0f, frame.height - bottomBand, frame.width,
                                                                      bottomBand - juce::jmin (bottomBand, 5.0f))));
    // Both chevrons are merged into one path and stroked in one call.
    strokeChevrons (g, arrows, ColourMaths::withAlpha (frame.text, frame.fade));
}

//==============================================================================
void ZoCLAF_Dirbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const SliderFrame frame (slider);

    // The hover background's alpha is 0.08 × fade, so it is invisible at fade 0.
    g.setColour (ColourMaths::withAlpha (juce::Colours::white, 0.08f * frame.fade));
    g.fillRoundedRectangle (0.0f, 0.0f, frame.width, frame.height, 2.0f);

    const int mode = wholePart (frame.value);
    const auto icon =
        fitted (IconPaths::playMode (mode), { frame.width / 2.0f - 10.0f, frame.height / 2.0f - 8.0f, 20.0f, 16.0f });
    g.setColour (frame.enabled ? frame.text : juce::Colour (disabledColour));

    // Modes below 4, including the -1 from wholePart, are stroked as outlines; 4 and above are
    // filled.
    if (mode < 4)
        PathFitting::stroke (g, icon, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    else
        g.fillPath (icon);
}

//==============================================================================
void ZoCLAF_Barbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const SliderFrame frame (slider);

    // The background is drawn even while disabled; the text and chevrons are not.
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, frame.width, frame.height, 2.0f);

    if (!frame.enabled)
        return;

    // For a width of 100, the hint column and left margin are both 24, so the text box runs
    // 24..76. The chevrons start at x 83 and are 14 px wide.
    const float hintColumn = juce::jmin (frame.width, 24.0f);
    const float leftMargin = juce::jmin (frame.width - hintColumn, 24.0f);
    drawWholeText (g, slider.getTextFromValue (frame.value), "Regular",
                   box (leftMargin, 2.0f, frame.width - hintColumn - leftMargin, frame.height - 4.0f), frame.text,
                   juce::Justification::centred, 13.0f);

    const float gap = juce::jmin (hintColumn, 4.0f);
    strokeChevrons (
        g,
        fitted (IconPaths::load (Icon::upDownChevrons),
                box (frame.width - hintColumn + gap + 3.0f, 5.0f, hintColumn - gap - 6.0f, frame.height - 10.0f)),
        ColourMaths::withAlpha (frame.text, 0.8f * frame.fade));
}

//==============================================================================
juce::Rectangle<float> ZoCLAF_Numbox2::textArea (float width, float height)
{
    // For 60 × 30, this gives x 2.5, y 4.5, width 41 and height 21, leaving the right 16 px for
    // the chevrons.
    const float innerWidth = width - 1.0f;
    const float leftMargin = juce::jmin (innerWidth, 2.0f);
    const float rest = innerWidth - leftMargin;
    return box (leftMargin + 0.5f, 4.5f, rest - juce::jmin (rest, 16.0f), height - 1.0f - 8.0f);
}

juce::GlyphArrangement ZoCLAF_Numbox2::layOutValue (const juce::String& text, float width, float height)
{
    return layOutWholeText (text, "Regular", textArea (width, height), juce::Justification::centredBottom,
                            textPointHeight);
}

void ZoCLAF_Numbox2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const SliderFrame frame (slider);

    // A disabled box draws nothing at all, not even its value.
    if (!frame.enabled)
        return;

    g.setColour (ColourMaths::withAlpha (frame.text, 0.8f));
    layOutValue (slider.getTextFromValue (frame.value), frame.width, frame.height).draw (g, juce::AffineTransform());

    const float innerWidth = frame.width - 1.0f;
    const float innerHeight = frame.height - 1.0f;
    const float rest = innerWidth - juce::jmin (innerWidth, 2.0f);
    const float hintColumn = juce::jmin (rest, 16.0f);
    const float gap = juce::jmin (hintColumn, 4.0f);
    // For 60 × 30, the chevrons sit at x 47.5, y 6.5, 12 × 14. Their alpha runs from 0.3 at fade 0
    // to 0.93 at fade 1.
    strokeChevrons (g,
                    fitted (IconPaths::load (Icon::upDownChevrons),
                            box (0.5f + innerWidth - hintColumn + gap, 6.5f, hintColumn - gap,
                                 innerHeight - juce::jmin (innerHeight, 3.0f) - 12.0f)),
                    ColourMaths::withAlpha (frame.text, 0.3f + 0.63f * frame.fade));
}

#pragma once

#include <juce_graphics/juce_graphics.h>

// The colour arithmetic the looks and hover-fade widgets share.
namespace ColourMaths
{
// A base colour brightened by factor k at fade value f: every colour channel x
// becomes 255 - (255 - x) / (f * k + 1), in single precision, truncated; the
// alpha is kept. This is the framework's Colour::brighter with amount f * k.
inline juce::Colour brightened (juce::Colour base, float factor, float fade) noexcept
{
    return base.brighter (fade * factor);
}

// The colour with its alpha replaced by a: a <= 0 gives 0, a >= 1 gives 255,
// otherwise a * 255 rounded to the nearest integer, halves to even (0.7 gives
// 0xb2, 0.65 gives 166).
inline juce::Colour withAlpha (juce::Colour colour, float alpha) noexcept
{
    if (!(alpha > 0.0f))
        return colour.withAlpha (static_cast<juce::uint8> (0));

    return colour.withAlpha (juce::jmin (alpha, 1.0f));
}

// The text form of a colour in component properties: lower-case hexadecimal
// ARGB without leading zeros ("ff27282c").
inline juce::String toPropertyText (juce::Colour colour)
{
    return juce::String::toHexString (static_cast<juce::int64> (colour.getARGB()));
}

// A colour property read back: hexadecimal ARGB; empty or missing text gives 0,
// fully transparent.
inline juce::Colour fromPropertyText (const juce::String& text) noexcept
{
    return juce::Colour (static_cast<juce::uint32> (text.getHexValue32()));
}
} // namespace ColourMaths

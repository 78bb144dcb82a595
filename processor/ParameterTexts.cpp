/*
 * Text formatters for parameter values. Every one ignores the maximum length and turns its value
 * into an int with floorToInt. floorToInt clamps before rounding, so no conversion overflows and
 * NaN reads 0.
 */
#include "ParameterTexts.h"

#include <cmath>
#include <limits>

namespace
{
// Rounds down into the int range; a value that is not a number reads 0.
int floorToInt (float value) noexcept
{
    if (std::isnan (value))
        return 0;

    constexpr auto lowest = static_cast<float> (std::numeric_limits<int>::min());
    constexpr auto highest = 2147483520.0f; // the largest float below INT_MAX
    // The clamp comes before the conversion: 1e10 becomes 2147483520.
    return static_cast<int> (std::floor (std::clamp (value, lowest, highest)));
}

juce::String scaledWholeNumber (float value, float scale)
{
    // The product is formed in float before flooring, so a value a hair below a whole percent
    // drops to the number below.
    const float product = value * scale;
    return juce::String (floorToInt (product));
}
} // namespace

namespace ParameterTexts
{
juce::String wholeNumber (float value, int)
{
    return juce::String (floorToInt (value));
}

juce::String signedPercent (float value, int)
{
    return scaledWholeNumber (value, 100.0f) + "%";
}

juce::String percentNumber (float value, int)
{
    return scaledWholeNumber (value, 100.0f);
}

juce::String midiNumber (float value, int)
{
    return scaledWholeNumber (value, 127.0f);
}

juce::String onOff (float value, int)
{
    // Exactly 0.5 reads OFF.
    return value > 0.5f ? "ON" : "OFF";
}

ValueToText advanceMode()
{
    // The index is clamped into the list, so 5 reads "Midi Trig", while -1 and NaN read "Clock".
    return [names = juce::StringArray { "Clock", "Gate", "Midi Trig" }] (float value, int)
    { return names[std::clamp (floorToInt (value), 0, names.size() - 1)]; };
}
} // namespace ParameterTexts

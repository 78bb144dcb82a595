/*
 * Makes each table entry's label text from its index, clamping an index outside the table to the
 * nearest entry.
 */
#include "NumberGlyphTables.h"

namespace NumberGlyphFrame
{
juce::String divisionText (int index)
{
    static constexpr std::array<int, 14> denominators { 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128 };
    return "1/" + juce::String (denominators[static_cast<size_t> (juce::jlimit (0, 13, index))]);
}

juce::String signedText (int index)
{
    const int number = juce::jlimit (0, 200, index) - 100;

    // Negative numbers take U+2212 instead of a hyphen: index 97 gives "−3", 100 gives "0" and 105
    // gives "+5".
    if (number < 0)
        return juce::String::charToString (static_cast<juce::juce_wchar> (0x2212)) + juce::String (-number);

    return number > 0 ? "+" + juce::String (number) : juce::String ("0");
}

juce::String valueText (int index)
{
    return juce::String (juce::jlimit (0, 127, index));
}
} // namespace NumberGlyphFrame

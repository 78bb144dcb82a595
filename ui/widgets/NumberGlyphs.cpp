/*
 * Maps a value box's display kind and value to an index into one of three pre-built label tables,
 * and turns such an entry into a path. Indices are clamped twice: when an entry is made, and again
 * when its table is read.
 */
#include "NumberGlyphs.h"

#include <cmath>

namespace NumberGlyphs
{
namespace
{
// An integer of a rounded value, limited to lowest..highest.
int limitedInteger (double rounded, int lowest, int highest) noexcept
{
    // Clamps while still a double, so huge or infinite values never reach the int cast.
    return static_cast<int> (juce::jlimit (static_cast<double> (lowest), static_cast<double> (highest), rounded));
}
} // namespace

std::optional<Entry> valueBoxEntry (int displayKind, double value) noexcept
{
    // A value that is not a number shows as 0.
    if (std::isnan (value))
        value = 0.0;

    switch (displayKind)
    {
        case clockDivision: return Entry { Table::division, limitedInteger (std::trunc (value), 0, 13) };
        // trunc goes toward zero, so -0.255 gives 100 - 25 = 75, -1 gives 0 and 0 gives 100.
        case bipolar: return Entry { Table::signedNumber, limitedInteger (100.0 + std::trunc (100.0 * value), 0, 200) };
        case percentage: return Entry { Table::value, limitedInteger (std::trunc (100.0 * value), 0, 100) };
        // Value 0 gives floor(1) = 1, value 0.5 gives 64 and value 1 gives 127.
        case midiValue: return Entry { Table::value, limitedInteger (std::floor (126.0 * value + 1.0), 0, 127) };
        // The offsets make each middle value land on index 100, the same entry as bipolar 0:
        // octave 2 gives 98 + 2, and semitones 12 gives 88 + 12.
        case octave: return Entry { Table::signedNumber, 98 + limitedInteger (std::trunc (value), 0, 4) };
        case semitones: return Entry { Table::signedNumber, 88 + limitedInteger (std::trunc (value), 0, 24) };
        default: return std::nullopt;
    }
}

Entry patternSlotEntry (int slotNumber) noexcept
{
    return { Table::value, juce::jlimit (0, 12, slotNumber) };
}

const juce::String& pathText (Entry entry) noexcept
{
    switch (entry.table)
    {
        // Clamped per table, so an entry built elsewhere still reads an index inside these bounds.
        case Table::division: return DivisionLabelPaths[static_cast<size_t> (juce::jlimit (0, 13, entry.index))];
        case Table::signedNumber: return SignedLabelPaths[static_cast<size_t> (juce::jlimit (0, 200, entry.index))];
        case Table::value: break;
    }

    return ValueLabelPaths[static_cast<size_t> (juce::jlimit (0, 127, entry.index))];
}

juce::Path outline (Entry entry)
{
    juce::Path path;
    path.restoreFromString (pathText (entry));
    // Closes only the last sub-path of the parsed outline.
    path.closeSubPath();
    return path;
}
} // namespace NumberGlyphs

#pragma once

#include "NumberGlyphTables.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

// Which pre-built numeric label a control shows for its value, and its outline.
namespace NumberGlyphs
{
enum class Table
{
    division, // DivisionLabelPaths
    signedNumber, // SignedLabelPaths
    value // ValueLabelPaths
};

struct Entry
{
    Table table;
    int index;

    bool operator== (const Entry& other) const noexcept { return table == other.table && index == other.index; }
};

// The display kinds of the value boxes (the component property "prmid").
enum DisplayKind
{
    clockDivision = 0, // 0..13 as 1/1 .. 1/128
    bipolar = 1, // -1..1 as -100..+100
    percentage = 2, // 0..1 as 0..100
    midiValue = 3, // 0..1 as 1..127
    octave = 4, // 0..4 as -2..+2
    semitones = 5 // 0..24 as -12..+12
};

// The label of a value box of the given display kind at value v (every index
// clamped into its table); nothing for kinds that show the slider's own text.
std::optional<Entry> valueBoxEntry (int displayKind, double value) noexcept;

// The number of a pattern slot: ValueLabelPaths[clamp(n, 0, 12)].
Entry patternSlotEntry (int slotNumber) noexcept;

const juce::String& pathText (Entry entry) noexcept;

// The label's outline with its last sub-path closed.
juce::Path outline (Entry entry);
} // namespace NumberGlyphs

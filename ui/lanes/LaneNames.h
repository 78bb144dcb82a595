#pragma once

#include "RowKeys.h"
#include "SequenceLimits.h"

#include <juce_core/juce_core.h>

#include <array>

// What the step sections, their lane rows and the lane menus share: the five
// sections in row-type order, the geometry of a lane row's cells, and the
// names of a lane's properties and parameters (built from the row keys, which
// the processor uses too).
namespace LaneNames
{
constexpr int numSections = SequenceLimits::numRows;
constexpr int numLanes = SequenceLimits::numLanes;
constexpr int numSteps = SequenceLimits::numSteps;

// A lane row: the switches block on the left, 16 cells, the strip on the right.
constexpr int cellsLeft = 96;
constexpr int cellWidth = 57;
constexpr int cellsWidth = numSteps * cellWidth; // 912
constexpr int stripWidth = 116;
constexpr int lengthStripWidth = 117;
constexpr int headerHeight = 32;

struct SectionInfo
{
    const char* title;
    int lanePitch; // one lane row plus the 1-unit gap above it
    bool collapsible;
    bool valueRow; // the row has a value range: PITCH, LENGTH, VELOCITY
    bool pitchRow;
};

constexpr std::array<SectionInfo, numSections> sections { {
    { "GATE", 53, false, false, false },
    { "PITCH", 69, false, true, true },
    { "LENGTH", 69, true, true, false },
    { "HOLD", 53, true, false, false },
    { "VELOCITY", 69, true, true, false },
} };

constexpr int clampSection (int section) noexcept
{
    return section < 0 ? 0 : (section >= numSections ? numSections - 1 : section);
}

constexpr int clampLane (int lane) noexcept
{
    return lane < 0 ? 0 : (lane >= numLanes ? numLanes - 1 : lane);
}

constexpr const SectionInfo& sectionInfo (int section) noexcept
{
    return sections[static_cast<size_t> (clampSection (section))];
}

constexpr int fullSectionHeight (int section) noexcept
{
    return headerHeight + numLanes * sectionInfo (section).lanePitch;
}

inline const RowKeys& keysOf (int section, int lane)
{
    return RowKeys::of (clampSection (section), clampLane (lane));
}

// A lane's automatable parameter: the row and lane prefixes and a letter
// ('a' probability, 'b' default value, 'c'/'d' random range, 'e'/'f' limits).
inline juce::String parameterId (int section, int lane, char letter)
{
    return keysOf (section, lane).prefix + juce::String::charToString (letter);
}

// The section lane menu's own settings: "X_" + row prefix + 'a' length,
// 'b' probability, 'c' default value.
inline juce::Identifier sectionMenuKey (int section, char letter)
{
    return juce::String ("X_") + RowKeys::rowPrefixes[static_cast<size_t> (clampSection (section))]
           + juce::String::charToString (letter);
}
} // namespace LaneNames

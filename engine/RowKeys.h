#pragma once

#include "SequenceLimits.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The keys of one row of one lane, as the main tree and the pattern snapshots
// name them: the row prefix ("B_".."F_" in row-type order) and the lane prefix
// ("A_".."D_"), then "h" (last step), "g" (play mode), or "i" (step value) and
// "j" (step lock) followed by the step number 10..25 of steps 0..15.
struct RowKeys
{
    static constexpr std::array<const char*, SequenceLimits::numRows> rowPrefixes { "B_", "C_", "D_", "E_", "F_" };
    static constexpr std::array<const char*, SequenceLimits::numLanes> lanePrefixes { "A_", "B_", "C_", "D_" };

    juce::String prefix;
    juce::Identifier lastStep;
    juce::Identifier playMode;
    std::array<juce::Identifier, SequenceLimits::numSteps> stepValues;
    std::array<juce::Identifier, SequenceLimits::numSteps> stepLocks;

    // The keys of row type 0..4 in lane 0..3, made once and shared.
    static const RowKeys& of (int rowType, int lane);

    // What a key of this scheme names, read from its text: row type, lane,
    // field ('h', 'g', 'i' or 'j') and step (-1 for 'h' and 'g').
    struct Slot
    {
        int rowType;
        int lane;
        char field;
        int step;
    };

    // Nothing for a name that is no row key.
    static std::optional<Slot> slotOf (const char* name) noexcept;

    // Every row key numbered 0..count - 1: by row type, lane, then last step,
    // play mode and each step's value and lock.
    static constexpr int keysPerRow = 2 + 2 * SequenceLimits::numSteps;
    static constexpr int count = SequenceLimits::numRows * SequenceLimits::numLanes * keysPerRow;

    static constexpr int indexOf (const Slot& slot) noexcept
    {
        const int inRow = slot.field == 'h'   ? 0
                          : slot.field == 'g' ? 1
                                              : 2 + 2 * slot.step + (slot.field == 'j' ? 1 : 0);
        return (slot.rowType * SequenceLimits::numLanes + slot.lane) * keysPerRow + inRow;
    }
};

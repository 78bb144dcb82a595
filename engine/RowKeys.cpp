/*
 * Builds the property keys of every row type and lane once. It also parses a key's text back into
 * its row type, lane, field and step.
 */
#include "RowKeys.h"

namespace
{
using KeyTable = std::array<std::array<RowKeys, SequenceLimits::numLanes>, SequenceLimits::numRows>;

KeyTable makeKeyTable()
{
    KeyTable table;

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            auto& keys = table[static_cast<size_t> (rowType)][static_cast<size_t> (lane)];
            keys.prefix = juce::String (RowKeys::rowPrefixes[static_cast<size_t> (rowType)])
                          + RowKeys::lanePrefixes[static_cast<size_t> (lane)];
            keys.lastStep = keys.prefix + "h";
            keys.playMode = keys.prefix + "g";

            for (int step = 0; step < SequenceLimits::numSteps; ++step)
            {
                // Steps are numbered from 10 so every step number has two digits: the value of
                // step 2 for row type 1 in lane 1 is "C_B_i12".
                keys.stepValues[static_cast<size_t> (step)] = keys.prefix + "i" + juce::String (step + 10);
                keys.stepLocks[static_cast<size_t> (step)] = keys.prefix + "j" + juce::String (step + 10);
            }
        }
    }

    return table;
}
} // namespace

const RowKeys& RowKeys::of (int rowType, int lane)
{
    // The table is built on the first call, and C++ runs this static initialisation only once,
    // even across threads.
    static const KeyTable table = makeKeyTable();
    return table[static_cast<size_t> (rowType)][static_cast<size_t> (lane)];
}

std::optional<RowKeys::Slot> RowKeys::slotOf (const char* name) noexcept
{
    // "B_".."F_", "A_".."D_", then "h", "g", or "i"/"j" and 10..25.
    if (name[0] < 'B' || name[0] > 'F' || name[1] != '_' || name[2] < 'A' || name[2] > 'D' || name[3] != '_')
        return std::nullopt;

    // In a four-character name the terminator is read as the field, and it then fails the checks
    // below.
    Slot slot { name[0] - 'B', name[2] - 'A', name[4], -1 };

    if (slot.field == 'h' || slot.field == 'g')
        return name[5] == 0 ? std::optional<Slot> (slot) : std::nullopt;

    if ((slot.field != 'i' && slot.field != 'j') || !juce::CharacterFunctions::isDigit (name[5])
        || !juce::CharacterFunctions::isDigit (name[6]) || name[7] != 0)
        return std::nullopt;

    // "D_C_j17" parses to row type 2, lane 2, and the lock of step 7.
    slot.step = (name[5] - '0') * 10 + (name[6] - '0') - 10;

    // Two digits allow 10..99, so step numbers past the row are rejected here.
    if (!juce::isPositiveAndBelow (slot.step, SequenceLimits::numSteps))
        return std::nullopt;

    return slot;
}

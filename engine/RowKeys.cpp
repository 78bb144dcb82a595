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
    static const KeyTable table = makeKeyTable();
    return table[static_cast<size_t> (rowType)][static_cast<size_t> (lane)];
}

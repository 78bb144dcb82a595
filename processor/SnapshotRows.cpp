#include "SnapshotRows.h"

#include "GlobalData.h"
#include "RowKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
// The engine reads every row value as a single-precision number.
float asEngineNumber (const juce::var& value)
{
    const auto number = static_cast<double> (value);

    if (!std::isfinite (number))
        return std::numeric_limits<float>::quiet_NaN();

    return static_cast<float> (std::clamp (number, -static_cast<double> (std::numeric_limits<float>::max()),
                                           static_cast<double> (std::numeric_limits<float>::max())));
}

bool holdsSameNumber (const juce::ValueTree& tree, const juce::Identifier& key, const juce::var& value)
{
    const auto* existing = tree.getPropertyPointer (key);
    return existing != nullptr && asEngineNumber (*existing) == asEngineNumber (value);
}

void copyKey (const juce::ValueTree& snapshot, juce::ValueTree& target, const juce::Identifier& key,
              double defaultValue)
{
    const auto* stored = snapshot.getPropertyPointer (key);
    const juce::var value = stored != nullptr ? *stored : juce::var (defaultValue);

    if (!holdsSameNumber (target, key, value))
        target.setProperty (key, value, nullptr);
}
} // namespace

void copySnapshotRows (const juce::ValueTree& snapshot, juce::ValueTree& target, int rowType, float defaultStepValue)
{
    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
    {
        const auto& keys = RowKeys::of (rowType, lane);
        copyKey (snapshot, target, keys.lastStep, SequenceLimits::numSteps - 1);
        copyKey (snapshot, target, keys.playMode, 0.0);

        for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
        {
            copyKey (snapshot, target, keys.stepValues[step], static_cast<double> (defaultStepValue));
            copyKey (snapshot, target, keys.stepLocks[step], 0.0);
        }
    }
}

namespace
{
template <typename StepValue>
void writeRow (const RowData& row, juce::ValueTree& snapshot, int pattern, const RowKeys& keys)
{
    snapshot.setProperty (keys.lastStep, row.lastStep[pattern].get(), nullptr);
    snapshot.setProperty (keys.playMode, row.playMode[pattern].get(), nullptr);

    for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
    {
        const auto value = static_cast<StepValue> (row.stepValues[pattern][step].get());
        snapshot.setProperty (keys.stepValues[step], value, nullptr);
        snapshot.setProperty (keys.stepLocks[step], row.stepLocks[pattern][step].get(), nullptr);
    }
}

} // namespace

void writeRowToSnapshot (const RowData& row, juce::ValueTree& snapshot, int pattern, const RowKeys& keys,
                         bool wholeNumberSteps)
{
    if (pattern < 0 || pattern >= SequenceLimits::numPatterns)
        return;

    if (wholeNumberSteps)
        writeRow<int> (row, snapshot, pattern, keys);
    else
        writeRow<double> (row, snapshot, pattern, keys);
}

void completeSnapshotRows (juce::ValueTree& snapshot, int pattern, const std::array<float, 5>& rowDefaultValues)
{
    if (!snapshot.isValid())
        return;

    auto row = std::make_unique<RowData>();

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            row->initialise (rowDefaultValues[static_cast<size_t> (rowType)]);

            if (isIntegerRow (rowType))
                GlobalData::readIntRowFromTree (*row, snapshot, pattern, keys);
            else
                GlobalData::readRowFromTree (*row, snapshot, pattern, keys);

            writeRowToSnapshot (*row, snapshot, pattern, keys, isIntegerRow (rowType));
        }
    }
}

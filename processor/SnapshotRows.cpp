#include "SnapshotRows.h"

#include "MainTreeShape.h"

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

void completeShownPattern (juce::ValueTree& mainTree, int pattern)
{
    auto snapshot = MainTreeShape::snapshot (mainTree, pattern);

    if (!snapshot.isValid())
        return;

    auto row = std::make_unique<RowData>();

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        const float defaultStepValue = defaultStepValueOfRow[static_cast<size_t> (rowType)];

        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            row->initialise (defaultStepValue);

            if (isIntegerRow (rowType))
                GlobalData::readIntRowFromTree (*row, snapshot, pattern, keys);
            else
                GlobalData::readRowFromTree (*row, snapshot, pattern, keys);

            writeRowToSnapshot (*row, snapshot, pattern, keys, isIntegerRow (rowType));
        }
    }

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        copySnapshotRows (snapshot, mainTree, rowType, defaultStepValueOfRow[static_cast<size_t> (rowType)]);
}

namespace
{
// The value a row key gets in a snapshot, as writeRowToSnapshot writes it.
juce::var snapshotValue (const RowData& row, int pattern, char field, int step, bool wholeNumberSteps)
{
    switch (field)
    {
        case 'h': return row.lastStep[pattern].get();
        case 'g': return row.playMode[pattern].get();
        case 'j': return row.stepLocks[pattern][step].get();
        default: break;
    }

    const float value = row.stepValues[pattern][step].get();
    return wholeNumberSteps ? juce::var (static_cast<int> (value)) : juce::var (static_cast<double> (value));
}

constexpr int keysPerRow = 2 + 2 * SequenceLimits::numSteps;
constexpr int numRowKeys = SequenceLimits::numRows * SequenceLimits::numLanes * keysPerRow;

int indexOf (const RowKeys::Slot& slot) noexcept
{
    const int inRow = slot.field == 'h' ? 0 : slot.field == 'g' ? 1 : 2 + 2 * slot.step + (slot.field == 'j' ? 1 : 0);
    return (slot.rowType * SequenceLimits::numLanes + slot.lane) * keysPerRow + inRow;
}
} // namespace

void completeShownPattern (juce::ValueTree& mainTree, const juce::XmlElement& mainTreeElement,
                           const GlobalData::PatternRows& rows, int pattern)
{
    auto snapshot = MainTreeShape::snapshot (mainTree, pattern);

    if (!snapshot.isValid())
        return;

    // The live rows as the element holds them; of a key named twice the last
    // value counts, as in the tree made from it.
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (mainTreeElement);
    std::array<const juce::var*, numRowKeys> liveValues {};

    for (int i = 0; i < attributes.size(); ++i)
        if (const auto slot = RowKeys::slotOf (attributes.getName (i).getCharPointer().getAddress()))
            liveValues[static_cast<size_t> (indexOf (*slot))] = attributes.getVarPointerAt (i);

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        const bool wholeNumberSteps = isIntegerRow (rowType);

        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& row = rows[storageKindOfRow (rowType)][static_cast<size_t> (lane)];
            const auto& keys = RowKeys::of (rowType, lane);
            writeRowToSnapshot (row, snapshot, pattern, keys, wholeNumberSteps);

            const auto bringLiveRow = [&] (const juce::Identifier& key, char field, int step)
            {
                const auto value = snapshotValue (row, pattern, field, step, wholeNumberSteps);
                const auto* live = liveValues[static_cast<size_t> (indexOf ({ rowType, lane, field, step }))];

                if (live == nullptr || asEngineNumber (*live) != asEngineNumber (value))
                    mainTree.setProperty (key, value, nullptr);
            };

            bringLiveRow (keys.lastStep, 'h', -1);
            bringLiveRow (keys.playMode, 'g', -1);

            for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
            {
                bringLiveRow (keys.stepValues[step], 'i', static_cast<int> (step));
                bringLiveRow (keys.stepLocks[step], 'j', static_cast<int> (step));
            }
        }
    }
}

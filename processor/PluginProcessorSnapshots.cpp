#include "PluginProcessor.h"

#include "MainTreeShape.h"
#include "RowKeys.h"
#include "SnapshotRows.h"

namespace
{
bool isPattern (int pattern) noexcept
{
    return pattern >= 0 && pattern < SequenceLimits::numPatterns;
}
} // namespace

// The pattern exchange, about 10 ms after a pattern switch: the rows the main
// tree shows go into the snapshot of their pattern, and the snapshot of the
// pattern that now plays comes into the main tree. The rows stored are those of
// the pattern the main tree showed, which is the pattern the switch left, also
// when a second switch came before the exchange. Snapshot operations work on
// the newest state: a state load still waiting is installed first. Its tree
// brings the rows of every pattern, so nothing is stored then: the engine data
// may meanwhile be taking a later load on the host's thread.
void PluginProcessor::valueChanged (juce::Value&)
{
    if (!installWaitingStateLoad())
        storeAllRowsToSnapshot (patternInMainTree);

    const int arriving = globalData.currentPattern;

    if (const auto snapshot = MainTreeShape::snapshot (mainTree, arriving); snapshot.isValid())
    {
        patternInMainTree = arriving;
        applyAllRowsOfSnapshot (snapshot);
    }
}

void PluginProcessor::applyCurrentSnapshot()
{
    const int pattern = MainTreeShape::currentPattern (mainTree);

    if (const auto snapshot = MainTreeShape::snapshot (mainTree, pattern); snapshot.isValid())
    {
        patternInMainTree = pattern;
        applyAllRowsOfSnapshot (snapshot);
    }
}

void PluginProcessor::applySnapshotRow (const juce::ValueTree& snapshot, int rowType)
{
    if (rowType >= 0 && rowType < SequenceLimits::numRows)
        copySnapshotRows (snapshot, mainTree, rowType, rowDefaultValues[static_cast<size_t> (rowType)]);
}

void PluginProcessor::applyAllRowsOfSnapshot (const juce::ValueTree& snapshot)
{
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        applySnapshotRow (snapshot, rowType);
}

void PluginProcessor::storeRowToSnapshot (juce::ValueTree snapshot, int pattern, int rowType)
{
    if (!snapshot.isValid() || !isPattern (pattern) || rowType < 0 || rowType >= SequenceLimits::numRows)
        return;

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
    {
        const auto& row = globalData.rowOfType (rowType, lane);
        const auto& keys = RowKeys::of (rowType, lane);

        if (isIntegerRow (rowType))
            writeIntRowToTree (row, snapshot, pattern, keys);
        else
            writeRowToTree (row, snapshot, pattern, keys);
    }
}

void PluginProcessor::storeAllRowsToSnapshot (int pattern)
{
    const auto snapshot = MainTreeShape::snapshot (mainTree, pattern);

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        storeRowToSnapshot (snapshot, pattern, rowType);
}

void PluginProcessor::writeRowToTree (const RowData& row, juce::ValueTree& tree, int pattern, const RowKeys& keys)
{
    writeRowToSnapshot (row, tree, pattern, keys, false);
}

void PluginProcessor::writeIntRowToTree (const RowData& row, juce::ValueTree& tree, int pattern, const RowKeys& keys)
{
    writeRowToSnapshot (row, tree, pattern, keys, true);
}

void PluginProcessor::clearSnapshot (int slot)
{
    installWaitingStateLoad();
    auto snapshot = MainTreeShape::snapshotOrNew (mainTree, slot);

    if (!snapshot.isValid())
        return;

    snapshot.removeAllChildren (nullptr);
    snapshot.removeAllProperties (nullptr);
    globalData.loadSnapshot (snapshot, slot);

    if (slot == patternInMainTree)
        applyAllRowsOfSnapshot (snapshot);
}

// A copy of the pattern the main tree shows brings its snapshot up to date
// first, so it carries the edits made since the pattern was selected; every
// other pattern's snapshot already equals its engine data.
void PluginProcessor::copySnapshot (int sourceSlot, int targetSlot)
{
    if (!isPattern (sourceSlot) || !isPattern (targetSlot))
        return;

    installWaitingStateLoad();
    const auto source = MainTreeShape::snapshotOrNew (mainTree, sourceSlot);
    auto target = MainTreeShape::snapshotOrNew (mainTree, targetSlot);

    if (sourceSlot == patternInMainTree)
        storeAllRowsToSnapshot (sourceSlot);

    if (target != source)
        target.copyPropertiesFrom (source, nullptr);

    globalData.loadSnapshot (target, targetSlot);

    if (targetSlot == patternInMainTree)
        applyAllRowsOfSnapshot (target);
}

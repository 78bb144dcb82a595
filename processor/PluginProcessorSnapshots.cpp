#include "PluginProcessor.h"

#include "MainTreeShape.h"
#include "RowKeys.h"
#include "SnapshotRows.h"

#include <utility>

namespace
{
bool isPattern (int pattern) noexcept
{
    return pattern >= 0 && pattern < SequenceLimits::numPatterns;
}

template <typename Function>
void forEachRowKey (Function&& function)
{
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            function (keys.lastStep);
            function (keys.playMode);

            for (int step = 0; step < SequenceLimits::numSteps; ++step)
            {
                function (keys.stepValues[static_cast<size_t> (step)]);
                function (keys.stepLocks[static_cast<size_t> (step)]);
            }
        }
    }
}
} // namespace

// The pattern exchange, about 10 ms after a pattern switch: the rows the main
// tree shows go into the snapshot of their pattern, and the snapshot of the
// pattern that now plays comes into the main tree. The rows stored are those of
// the pattern the main tree showed, which is the pattern the switch left, also
// when a second switch came before the exchange. Snapshot operations work on
// the newest state: a state load still waiting is installed first. Its tree
// brings the rows of every pattern, so nothing is stored then: the engine data
// may meanwhile be taking a later load on the host's thread. A load begun after
// the switch brought the pattern itself, and there is nothing to exchange.
void PluginProcessor::valueChanged (juce::Value&)
{
    if (const auto standing = globalData.patternSwitchStanding(); standing != LoadEpoch::Standing::current)
    {
        if (standing == LoadEpoch::Standing::loadUnderWay)
            globalData.announcePatternSwitchAgain();

        return;
    }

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

// One pattern's content replaced by another's, undone by putting the old one
// back. Both contents are kept whole, so an undo restores the pattern exactly
// whatever was done to other patterns in between.
class PluginProcessor::PatternReplacement : public juce::UndoableAction
{
public:
    PatternReplacement (PluginProcessor& owner, int targetPattern, PatternContent before, juce::ValueTree after)
        : processor (owner), pattern (targetPattern),
          previous (std::move (before)), replacement { std::move (after), {} }
    {
    }

    bool perform() override
    {
        processor.replacePatternContent (pattern, replacement);
        return true;
    }

    bool undo() override
    {
        processor.replacePatternContent (pattern, previous);
        return true;
    }

private:
    PluginProcessor& processor;
    const int pattern;
    const PatternContent previous, replacement;
};

// A copy of the pattern the main tree shows brings its snapshot up to date
// first, so it carries the edits made since the pattern was selected; every
// other pattern's snapshot already equals its engine data.
void PluginProcessor::copySnapshot (int sourceSlot, int targetSlot)
{
    if (!isPattern (sourceSlot) || !isPattern (targetSlot))
        return;

    installWaitingStateLoad();
    const auto source = MainTreeShape::snapshotOrNew (mainTree, sourceSlot);

    if (sourceSlot == patternInMainTree)
        storeAllRowsToSnapshot (sourceSlot);

    if (sourceSlot == targetSlot)
    {
        replacePatternContent (targetSlot, { source, {} });
        return;
    }

    undoManager.perform (
        new PatternReplacement (*this, targetSlot, takePatternContent (targetSlot), source.createCopy()));
}

PluginProcessor::PatternContent PluginProcessor::takePatternContent (int pattern)
{
    PatternContent content;

    if (pattern == patternInMainTree)
    {
        content.liveRows = juce::ValueTree ("liverows");

        forEachRowKey (
            [&] (const juce::Identifier& key)
            {
                if (mainTree.hasProperty (key))
                    content.liveRows.setProperty (key, mainTree[key], nullptr);
            });

        storeAllRowsToSnapshot (pattern);
    }

    content.snapshot = MainTreeShape::snapshotOrNew (mainTree, pattern).createCopy();
    return content;
}

void PluginProcessor::replacePatternContent (int pattern, const PatternContent& content)
{
    auto snapshot = MainTreeShape::snapshotOrNew (mainTree, pattern);

    if (!snapshot.isValid())
        return;

    if (snapshot != content.snapshot)
        snapshot.copyPropertiesFrom (content.snapshot, nullptr);

    globalData.loadSnapshot (snapshot, pattern);

    if (pattern != patternInMainTree)
        return;

    if (!content.liveRows.isValid())
    {
        applyAllRowsOfSnapshot (snapshot);
        return;
    }

    // The snapshot was stored from these rows, so the engine data already
    // reads them; the keys get back their own values and types.
    forEachRowKey (
        [&] (const juce::Identifier& key)
        {
            if (content.liveRows.hasProperty (key))
                mainTree.setProperty (key, content.liveRows[key], nullptr);
            else
                mainTree.removeProperty (key, nullptr);
        });
}

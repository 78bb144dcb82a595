// Cell, column and lane copy and paste, lane lengths and row defaults.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace StateTest;

namespace
{
// Section numbers as the processor's copy and paste calls take them; in the tree keys, gate is B_,
// pitch C_, length D_, hold E_ and velocity F_.
enum Section
{
    gate = 0,
    pitch = 1,
    length = 2,
    hold = 3,
    velocity = 4
};

float valueOf (PluginProcessor& processor, const juce::String& key)
{
    return static_cast<float> (processor.mainTree[key]);
}
} // namespace

TEST (EditingOperations, CellsCopyTheirValueOrTheRowFallback)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;

    // Never copied: nothing is pasted.
    processor.pasteCell (pitch, 0, 0);
    // A paste before any copy must leave the target key absent rather than write a fallback.
    EXPECT_FALSE (processor.mainTree.hasProperty (rowKey ("C_", 'A', 'i', 0)));

    // Lane C's step 9 has no key, so the value copied is the pitch fallback 0.26.
    processor.copyCell (pitch, 2, 9);
    processor.pasteCell (pitch, 1, 4);
    EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("C_", 'B', 'i', 4)), 0.26f);

    harness.setTree (rowKey ("F_", 'D', 'i', 15), 0.3);
    processor.copyCell (velocity, 3, 15);
    processor.pasteCell (velocity, 0, 0);
    EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("F_", 'A', 'i', 0)), 0.3f);
    // The paste reaches the processor's globalData row as well as the tree.
    EXPECT_FLOAT_EQ (processor.globalData.row (velocityStorage, 0).stepValues[0][0], 0.3f);

    // Sections beyond the five are the nearest one.
    processor.copyCell (9, 3, 15);
    processor.pasteCell (4, 2, 2);
    EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("F_", 'C', 'i', 2)), 0.3f);
}

TEST (EditingOperations, EachSectionKeepsItsOwnColumn)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;

    for (char lane = 'A'; lane <= 'D'; ++lane)
    {
        // The velocity lanes get 0.1 to 0.4 at step 5, so each lane's pasted value can be told
        // apart.
        harness.setTree (rowKey ("F_", lane, 'i', 5), 0.1f * static_cast<float> (lane - 'A' + 1));
        harness.setTree (rowKey ("B_", lane, 'i', 5), 1);
    }

    // Both copies come before either paste, so a gate copy that overwrote the velocity clipboard
    // would fail the checks below.
    processor.copyColumn (velocity, 5);
    processor.copyColumn (gate, 5);
    processor.pasteColumn (velocity, 9);
    processor.pasteColumn (gate, 10);

    for (char lane = 'A'; lane <= 'D'; ++lane)
    {
        EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("F_", lane, 'i', 9)), 0.1f * static_cast<float> (lane - 'A' + 1));
        EXPECT_EQ (valueOf (processor, rowKey ("B_", lane, 'i', 10)), 1.0f);
    }
}

TEST (EditingOperations, LanesPasteWholeIntoTheirOwnSectionAndUndoInOneStep)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto& undo = processor.undoManager;

    for (int step = 0; step < 16; ++step)
        harness.setTree (rowKey ("D_", 'A', 'i', step), 0.05 * step);

    // Besides the 16 step values, lane A gets a 'j' key at step 3 and 'g' and 'h' values, and the
    // lane paste must carry all of them.
    harness.setTree (rowKey ("D_", 'A', 'j', 3), 1);
    harness.setTree (rowKey ("D_", 'A', 'g'), 2);
    harness.setTree (rowKey ("D_", 'A', 'h'), 6);
    // Nothing has been copied for length yet, so lane B's 'h' stays unset.
    processor.pasteLane (length, 1);
    EXPECT_FALSE (processor.mainTree.hasProperty (rowKey ("D_", 'B', 'h')));

    processor.copyLane (length, 0);
    // A length lane pasted into pitch is refused, so pitch lane B gains no keys.
    processor.pasteLane (pitch, 1);
    EXPECT_FALSE (processor.mainTree.hasProperty (rowKey ("C_", 'B', 'i', 1)));

    // A single undo must remove the whole lane paste while keeping the 0.9 written just before it.
    undo.beginNewTransaction();
    harness.setTree (rowKey ("D_", 'C', 'i', 1), 0.9);
    processor.pasteLane (length, 2);

    // Step 15 carries 0.05 * 15 = 0.75 from lane A.
    EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("D_", 'C', 'i', 15)), 0.75f);
    EXPECT_EQ (valueOf (processor, rowKey ("D_", 'C', 'j', 3)), 1.0f);
    EXPECT_EQ (valueOf (processor, rowKey ("D_", 'C', 'g')), 2.0f);
    EXPECT_EQ (valueOf (processor, rowKey ("D_", 'C', 'h')), 6.0f);
    // The pasted 'h' of 6 also reaches lane C's lastStep in globalData.
    EXPECT_EQ (processor.globalData.row (lengthStorage, 2).lastStep[0], 6);

    ASSERT_TRUE (undo.undo());
    EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("D_", 'C', 'i', 1)), 0.9f);
    EXPECT_FALSE (processor.mainTree.hasProperty (rowKey ("D_", 'C', 'h')));
    EXPECT_EQ (processor.globalData.row (lengthStorage, 2).lastStep[0], 0);

    // A lane without keys is copied with its fallbacks, 16 steps long.
    processor.copyLane (velocity, 3);
    processor.pasteLane (velocity, 0);
    EXPECT_EQ (valueOf (processor, rowKey ("F_", 'A', 'h')), 15.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, rowKey ("F_", 'A', 'i', 7)), 0.79f);
}

TEST (EditingOperations, CellAndColumnPastesAreNotUndoableButALengthSpreadIs)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto& undo = processor.undoManager;
    // Waits for the processor's clearUndoHistory timer to stop so that it cannot wipe the history
    // during the test, then clears the history by hand.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));
    undo.clearUndoHistory();

    harness.setTree (rowKey ("C_", 'A', 'i', 0), 0.5);
    processor.copyCell (pitch, 0, 0);
    processor.pasteCell (pitch, 0, 1);
    processor.copyColumn (pitch, 0);
    processor.pasteColumn (pitch, 2);
    // Four cell and column pastes leave nothing to undo.
    EXPECT_FALSE (undo.canUndo());

    // The user spreads lane A's length: one step with the length itself.
    harness.setTree (rowKey ("C_", 'A', 'h'), 15);
    undo.beginNewTransaction();
    processor.mainTree.setProperty (rowKey ("C_", 'A', 'h'), 4.0, &undo);
    processor.setLengthForOtherLanes (pitch, 0, 4);
    // One undo brings lane A back to 15 and the other lanes back to no key, and leaves nothing
    // further to undo.
    ASSERT_TRUE (undo.undo());
    EXPECT_FALSE (undo.canUndo());

    for (const char lane : { 'B', 'C', 'D' })
        EXPECT_FALSE (processor.mainTree.hasProperty (rowKey ("C_", lane, 'h'))) << lane;

    EXPECT_EQ (valueOf (processor, rowKey ("C_", 'A', 'h')), 15.0f);
}

TEST (EditingOperations, LengthGoesToTheOtherThreeLanes)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    // Hold lane C, index 2, is the source: only A, B and D receive 7, and row 3's lastStep
    // follows.
    processor.setLengthForOtherLanes (hold, 2, 7);

    EXPECT_EQ (valueOf (processor, rowKey ("E_", 'A', 'h')), 7.0f);
    EXPECT_EQ (valueOf (processor, rowKey ("E_", 'B', 'h')), 7.0f);
    EXPECT_FALSE (processor.mainTree.hasProperty (rowKey ("E_", 'C', 'h')));
    EXPECT_EQ (valueOf (processor, rowKey ("E_", 'D', 'h')), 7.0f);
    EXPECT_EQ (processor.globalData.row (holdStorage, 3).lastStep[0], 7);
}

TEST (EditingOperations, DefaultValueIsTheLanesInitValueParameter)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setParameter ("F_B_b", 0.4f);
    harness.setParameter ("C_D_b", 0.6f);

    // Lanes whose init value parameter is set return it; the others return their section's
    // default, 0.5 for length and 0.26 for pitch.
    EXPECT_FLOAT_EQ (processor.getDefaultValue (velocity, 1), 0.4f);
    EXPECT_FLOAT_EQ (processor.getDefaultValue (pitch, 3), 0.6f);
    EXPECT_FLOAT_EQ (processor.getDefaultValue (length, 0), 0.5f);
    EXPECT_FLOAT_EQ (processor.getDefaultValue (pitch, 0), 0.26f);

    // Sections outside 0 to 4 and lanes outside 0 to 3 give 0.
    for (const auto& [section, lane] : std::vector<std::pair<int, int>> { { -1, 0 }, { 5, 0 }, { 0, 4 }, { 0, -1 } })
        EXPECT_EQ (processor.getDefaultValue (section, lane), 0.0f);
}

TEST (EditingOperations, LanesAndStepsOutsideTheRowAreIgnored)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    processor.copyCell (pitch, 0, 0);
    processor.copyColumn (pitch, 0);
    processor.copyLane (pitch, 0);
    // The snapshot is taken after valid copies, so any out-of-range paste that wrote from the
    // clipboard would show as a difference.
    const auto tree = processor.mainTree.createCopy();

    // One past the last lane, a negative lane, and the most negative int.
    for (const int lane : { 4, -1, std::numeric_limits<int>::min() })
    {
        processor.copyCell (pitch, lane, 0);
        processor.pasteCell (pitch, lane, 0);
        processor.copyLane (pitch, lane);
        processor.pasteLane (pitch, lane);
        processor.setLengthForOtherLanes (pitch, lane, 3);
    }

    // One past the last step, a negative step, and a step far beyond the row.
    for (const int step : { 16, -1, 1000 })
    {
        processor.copyCell (pitch, 0, step);
        processor.pasteCell (pitch, 0, step);
        processor.copyColumn (pitch, step);
        processor.pasteColumn (pitch, step);
    }

    EXPECT_TRUE (processor.mainTree.isEquivalentTo (tree));
}

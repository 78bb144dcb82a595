// The twelve pattern snapshots: switching patterns by "Y_a" and by MIDI note,
// and clearing and copying patterns.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace StateTest;

namespace
{
// Main tree key of the live value of the first step of pitchStorage row 0. Setting it changes that
// step in the row of the current pattern.
const juce::String pitchStep0 = rowKey ("C_", 'A', 'i', 0);

// The value the tree holds now, which is what the editor shows for the current pattern.
float live (PluginProcessor& processor, const juce::String& key)
{
    return static_cast<float> (processor.mainTree[key]);
}

// The row stored in globalData for the given pattern, independent of which pattern is shown.
float pitchOfFirstStep (PluginProcessor& processor, int pattern)
{
    return processor.globalData.row (pitchStorage, 0).stepValues[pattern][0];
}

// Compares properties by name, so their order does not matter; children are not compared.
bool sameProperties (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.getNumProperties() != b.getNumProperties())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
        if (a[a.getPropertyName (i)] != b[a.getPropertyName (i)])
            return false;

    return true;
}

// Read through double and then float, so the result can be compared exactly with the float a row
// holds.
float storedPitchOfFirstStep (PluginProcessor& processor, int pattern)
{
    return static_cast<float> (static_cast<double> (snapshotOf (processor, pattern)[pitchStep0]));
}
} // namespace

TEST (PatternSnapshots, SelectingAPatternStoresTheOneLeftAndShowsTheNewOne)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    // This edit goes to pattern 0, the one shown at start.
    harness.setTree (pitchStep0, 0.7);

    ASSERT_TRUE (selectPattern (processor, 3));
    EXPECT_EQ (processor.globalData.currentPattern, 3);
    EXPECT_EQ (storedPitchOfFirstStep (processor, 0), 0.7f);
    // Pattern 3 was never edited, so the tree now shows its default.
    EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.26f);

    harness.setTree (pitchStep0, 0.4);
    // Edits made while pattern 3 is shown change only pattern 3's row; pattern 0 keeps 0.7.
    EXPECT_EQ (pitchOfFirstStep (processor, 3), 0.4f);
    EXPECT_EQ (pitchOfFirstStep (processor, 0), 0.7f);

    ASSERT_TRUE (selectPattern (processor, 0));
    EXPECT_EQ (storedPitchOfFirstStep (processor, 3), 0.4f);
    EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.7f);
}

TEST (PatternSnapshots, MidiPatternNotesSwitchAndTheTreeFollows)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    // With Y_b at 1, MIDI notes switch patterns. Note 24 + 4 gives pattern 4 here, and 24 + 6
    // gives pattern 6 in SwitchesAreNoParameterChangesForTheHost.
    harness.setTree ("Y_b", 1.0);
    harness.setTree (pitchStep0, 0.7);
    const auto before = processor.globalData.patternSwitchValue.getValue();

    harness.playBlock (256, { noteOn (24 + 4) });
    // The audio block changes currentPattern itself. The tree follows later on the message thread,
    // which is why the test waits below.
    EXPECT_EQ (processor.globalData.currentPattern, 4);

    ASSERT_TRUE (pumpUntil (
        [&]
        {
            return processor.globalData.patternSwitchValue.getValue() != before
                   && static_cast<int> (processor.mainTree["Y_a"]) == 4;
        }));
    // Lets messages still queued after the switch run before the checks.
    pumpMessages (5);

    // Pattern 0's edit reaches both its snapshot and its row, while the tree shows pattern 4's
    // default.
    EXPECT_EQ (storedPitchOfFirstStep (processor, 0), 0.7f);
    EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.26f);
    EXPECT_EQ (pitchOfFirstStep (processor, 0), 0.7f);
}

// Two switches before the exchange: the pattern the editor showed keeps the
// edits it got since it was selected.
TEST (PatternSnapshots, QuickSecondSwitchKeepsTheEditsOfThePatternLeft)
{
    // Two switches are queued before any message runs. With 0 the second goes back to the start
    // pattern; with 2 the test returns to pattern 0 itself. Either way pattern 0 must still hold
    // 0.7.
    for (const int second : { 2, 0 })
    {
        SCOPED_TRACE ("second switch to " + juce::String (second));
        ProcessorHarness harness;
        auto& processor = harness.processor;
        harness.setTree (pitchStep0, 0.7);

        const auto before = processor.globalData.patternSwitchValue.getValue();
        processor.mainTree.setProperty ("Y_a", 1, nullptr);
        // No messages are pumped between the two sets, so the exchange runs only after both.
        processor.mainTree.setProperty ("Y_a", second, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return processor.globalData.patternSwitchValue.getValue() != before; }));
        pumpMessages (5);

        if (second != 0)
        {
            ASSERT_TRUE (selectPattern (processor, 0));
        }

        EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.7f);
        EXPECT_EQ (pitchOfFirstStep (processor, 0), 0.7f);
        EXPECT_EQ (storedPitchOfFirstStep (processor, 0), 0.7f);
    }
}

TEST (PatternSnapshots, SwitchesAreNoParameterChangesForTheHost)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    HostNotificationCounter host (processor);
    harness.setTree ("Y_b", 1.0);

    // Neither this selection nor the MIDI switch below may reach the host as a parameter change.
    ASSERT_TRUE (selectPattern (processor, 2));
    harness.playBlock (256, { noteOn (24 + 6) });
    pumpMessages (50);

    // The "Midi Pattern" parameter is shown to the host and selects nothing.
    harness.setParameter ("A_f", 1.0f);
    // Setting A_f leaves the pattern at 6, the one the MIDI note chose, and it is the only change
    // the host is told of.
    EXPECT_EQ (processor.globalData.currentPattern, 6);
    EXPECT_EQ (host.parameterChanges.load(), 1);
}

TEST (PatternSnapshots, ClearingResetsOnlyThatPattern)
{
    // One round clears pattern 3 while it is shown. The other clears it while pattern 0 is shown.
    for (const bool current : { false, true })
    {
        SCOPED_TRACE (current ? "the pattern that plays" : "another pattern");
        ProcessorHarness harness;
        auto& processor = harness.processor;
        // Both pattern 0 and pattern 3 carry edits, so a reset to defaults can be told apart from
        // what they held.
        editCurrentPattern (processor, 0);
        ASSERT_TRUE (selectPattern (processor, 3));
        editCurrentPattern (processor, 3);

        if (!current)
        {
            ASSERT_TRUE (selectPattern (processor, 0));
        }

        const auto tree = processor.mainTree.createCopy();
        const auto playing = patternRows (processor.globalData, processor.globalData.currentPattern);
        // A fresh processor gives the rows of a pattern that was never edited.
        ProcessorHarness fresh;
        const auto defaults = patternRows (fresh.processor.globalData, 3);

        processor.clearSnapshot (3);

        // Clearing empties the pattern's snapshot and resets its rows to those defaults.
        EXPECT_EQ (snapshotOf (processor, 3).getNumProperties(), 0);
        EXPECT_EQ (patternRows (processor.globalData, 3), defaults);

        if (current)
        {
            // When the cleared pattern is shown, the tree shows the defaults too, such as 0.26 and
            // 0.79 for the first pitch and F_ steps.
            EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.26f);
            EXPECT_FLOAT_EQ (live (processor, rowKey ("F_", 'A', 'i', 0)), 0.79f);
            EXPECT_EQ (live (processor, rowKey ("B_", 'B', 'h')), 15.0f);
        }
        else
        {
            // When another pattern is shown, its rows, the scaletree child and the live value stay
            // as they were.
            EXPECT_EQ (patternRows (processor.globalData, 0), playing);
            EXPECT_TRUE (
                processor.mainTree.getChildWithName ("scaletree").isEquivalentTo (tree.getChildWithName ("scaletree")));
            EXPECT_FLOAT_EQ (live (processor, pitchStep0), static_cast<float> (tree[pitchStep0]));
        }
    }
}

TEST (PatternSnapshots, CopyingTakesTheSourcesRowsAsTheyAreNow)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    ASSERT_TRUE (selectPattern (processor, 3));
    editCurrentPattern (processor, 3);
    ASSERT_TRUE (selectPattern (processor, 0));
    editCurrentPattern (processor, 0);
    const auto pattern0 = patternRows (processor.globalData, 0);

    // Another pattern onto another: the one that plays stays as it is.
    processor.copySnapshot (3, 7);
    EXPECT_EQ (patternRows (processor.globalData, 7), patternRows (processor.globalData, 3));
    EXPECT_TRUE (sameProperties (snapshotOf (processor, 7), snapshotOf (processor, 3)));
    EXPECT_EQ (patternRows (processor.globalData, 0), pattern0);

    // The pattern that plays, with edits made since it was selected, and again
    // after further edits.
    processor.copySnapshot (0, 9);
    EXPECT_EQ (patternRows (processor.globalData, 9), pattern0);

    harness.setTree (pitchStep0, 0.95);
    // Made after the 0.95 edit, this copy gets 0.95, so the source is read when the copy runs.
    processor.copySnapshot (0, 10);
    EXPECT_EQ (pitchOfFirstStep (processor, 10), 0.95f);

    // Onto itself, or onto the pattern that plays.
    const auto playing = patternRows (processor.globalData, 0);
    // Copying a pattern onto itself changes neither its rows nor the tree.
    processor.copySnapshot (0, 0);
    EXPECT_EQ (patternRows (processor.globalData, 0), playing);
    EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.95f);

    // A copy onto the shown pattern updates the live tree as well as its rows.
    processor.copySnapshot (3, 0);
    EXPECT_EQ (patternRows (processor.globalData, 0), patternRows (processor.globalData, 3));
    EXPECT_FLOAT_EQ (live (processor, pitchStep0), pitchOfFirstStep (processor, 3));
}

namespace
{
// The main tree's own properties (the live rows among them) as text: values
// and their types, as a saved state would write them.
juce::String livePropertiesText (const PluginProcessor& processor)
{
    // Children are dropped so that snapshots and other subtrees stay out of the comparison.
    auto properties = processor.mainTree.createCopy();
    properties.removeAllChildren (nullptr);
    return properties.toXmlString();
}
} // namespace

TEST (PatternSnapshots, ACopyIsOneUndoStepThatGivesTheTargetBackWhatItHeld)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto& undo = processor.undoManager;
    // The start-up's clearing of the undo history is done before the edits.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));
    ASSERT_TRUE (selectPattern (processor, 3));
    editCurrentPattern (processor, 3);
    ASSERT_TRUE (selectPattern (processor, 0));
    editCurrentPattern (processor, 0);
    // The history is emptied so that each undo below can reach only a copy.
    undo.clearUndoHistory();

    // Onto a pattern that is not shown.
    const auto rows7 = patternRows (processor.globalData, 7);
    const auto stored7 = snapshotOf (processor, 7).createCopy();
    undo.beginNewTransaction();
    processor.copySnapshot (3, 7);
    ASSERT_EQ (patternRows (processor.globalData, 7), patternRows (processor.globalData, 3));
    // The whole copy, rows and snapshot together, is recorded as a single action.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (patternRows (processor.globalData, 7), rows7);
    EXPECT_TRUE (snapshotOf (processor, 7).isEquivalentTo (stored7));
    ASSERT_TRUE (undo.redo());
    EXPECT_EQ (patternRows (processor.globalData, 7), patternRows (processor.globalData, 3));

    // Onto the shown pattern, whose live rows hold edits since it was
    // selected, in values and types no snapshot writes.
    harness.setTree (pitchStep0, 0.123456789);
    processor.mainTree.setProperty (rowKey ("B_", 'C', 'i', 5), true, nullptr);
    const auto shownRows = patternRows (processor.globalData, 0);
    const auto shownText = livePropertiesText (processor);
    undo.beginNewTransaction();
    processor.copySnapshot (3, 0);
    ASSERT_EQ (patternRows (processor.globalData, 0), patternRows (processor.globalData, 3));
    ASSERT_FLOAT_EQ (live (processor, pitchStep0), pitchOfFirstStep (processor, 3));

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (livePropertiesText (processor), shownText);
    EXPECT_EQ (patternRows (processor.globalData, 0), shownRows);

    // Undone after the pattern was left: the pattern still gets back its rows
    // with the edits, and keeps them when it is shown again.
    ASSERT_TRUE (undo.redo());
    ASSERT_TRUE (selectPattern (processor, 5));
    // Undone while pattern 5 is shown: pattern 0 is not shown, yet it still gets back its rows
    // with the edits.
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (patternRows (processor.globalData, 0), shownRows);
    ASSERT_TRUE (selectPattern (processor, 0));
    EXPECT_EQ (patternRows (processor.globalData, 0), shownRows);
    // Showing pattern 0 again brings the edited live value back into the tree.
    EXPECT_FLOAT_EQ (live (processor, pitchStep0), 0.123456789f);

    // A slot onto itself records nothing.
    undo.beginNewTransaction();
    // Slot 4 is not shown, and copying it onto itself adds no action.
    processor.copySnapshot (4, 4);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);
}

TEST (PatternSnapshots, SlotsOutsideTheTwelvePatternsAreIgnored)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    editCurrentPattern (processor, 0);
    const auto rows = allPatternRows (processor.globalData);
    const auto tree = processor.mainTree.createCopy();

    // Valid slots are 0 to 11. Each of these slots is refused, whether it is the source, the
    // target or the slot cleared.
    for (const int slot : { -1, 12, 100, std::numeric_limits<int>::min() })
    {
        processor.clearSnapshot (slot);
        processor.copySnapshot (slot, 2);
        processor.copySnapshot (2, slot);
        processor.storeRowToSnapshot (snapshotOf (processor, 0), slot, 0);
    }

    // These calls, too, must leave every row and the tree as they were.
    processor.storeRowToSnapshot (snapshotOf (processor, 0), 0, 7);
    processor.applySnapshotRow (snapshotOf (processor, 0), -1);

    EXPECT_EQ (allPatternRows (processor.globalData), rows);
    EXPECT_TRUE (processor.mainTree.isEquivalentTo (tree));
}

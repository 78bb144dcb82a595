/*
 * Drives the sequencer engine through EngineHarness to check how its rows advance under the "A_d"
 * advance mode and how they restart on a pattern change. In gate mode (1) the other rows move on
 * only at active gate steps. In trigger mode (2) they move one step per lane trigger, placed at
 * the trigger's own sample offset, while the gate row stays still. The retrig tests use "A_t"
 * together with either a pattern switch or forcePatternReload. Played notes are read back as step
 * indices by subtracting 24.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

namespace
{
// Lanes are numbered from 0, so lane 1 is the 'B' lane. The offset is written before the flag is
// raised.
void trigger (EngineHarness& harness, int lane, int sample)
{
    harness.data.laneTriggerSample[lane] = sample;
    harness.data.laneTrigger[lane] = true;
}
} // namespace

// Gates are set only at steps 0, 4, 8 and 12 of lane A, so four notes play. The pitch row moves
// one step per active gate, giving steps 0..3 rather than 0, 4, 8, 12.
TEST (AdvanceMode, GateModeAdvancesOtherRowsOnlyOnActiveGates)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_d", 1.0f);
    harness.spellPitchSteps ('A');

    for (const int step : { 0, 4, 8, 12 })
        harness.setStep ("B_", 'A', step, 1.0f);

    std::vector<int> steps;
    std::vector<long long> onsets;

    // At 6000 samples per step, 96000 samples cover the sixteen steps of one cycle.
    for (const auto& event : harness.play (96000, 512))
    {
        if (event.noteOn)
        {
            steps.push_back (event.note - 24);
            onsets.push_back (event.sample);
        }
    }

    EXPECT_EQ (steps, (std::vector<int> { 0, 1, 2, 3 }));
    // The gates are 24000 samples apart, yet the onsets run 1, 1, 2 and 4 samples late. The lag
    // grows because each step starts a fraction later than the round grid.
    EXPECT_EQ (onsets, (std::vector<long long> { 1, 24001, 48002, 72004 }));
}

TEST (AdvanceMode, TriggerModePlaysAtTheTriggerSample)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_d", 2.0f);
    harness.spellPitchSteps ('B');
    harness.setAllGates ('B', true); // the gate row is ignored in this mode

    // Every gate is on, but nothing plays without a trigger.
    EXPECT_TRUE (harness.play (2048, 512).empty());

    trigger (harness, 1, 100);
    // The block starts at sample 2048, so an offset of 100 lands at 2148. This first trigger plays
    // pitch step 0.
    auto events = harness.playBlock (512);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].sample, 2048 + 100);
    EXPECT_EQ (events[0].note - 24, 0);

    harness.play (6000, 512);
    trigger (harness, 1, 7);
    events = harness.playBlock (512);
    ASSERT_FALSE (events.empty());
    // samplePosition is the end of the block just played, so subtracting 512 gives its start.
    EXPECT_EQ (events.front().sample, harness.samplePosition - 512 + 7);
    EXPECT_EQ (events.front().note - 24, 1);
}

// The harness is prepared for 256 samples, but the trigger sits at sample 3000 of a 4096-sample
// block. The offset must survive whatever splitting of the block takes place.
TEST (AdvanceMode, TriggerInsideAnOversizedBlockKeepsItsSample)
{
    EngineHarness harness (48000.0, 256);
    harness.data.setValueFromId ("A_d", 2.0f);
    trigger (harness, 3, 3000);

    const auto events = harness.playBlock (4096);

    ASSERT_FALSE (events.empty());
    EXPECT_TRUE (events.front().noteOn);
    EXPECT_EQ (events.front().sample, 3000);
}

TEST (AdvanceMode, GateRowStandsStillInTriggerMode)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_d", 2.0f);
    harness.data.row (gateStorage, 0).playheadStep = 5;
    harness.play (96000, 512);

    // Two seconds of trigger mode leave the gate playhead where it was set.
    EXPECT_EQ (harness.data.row (gateStorage, 0).playheadStep.get(), 5);

    // Triggers move the other rows on, never the gate row.
    for (int i = 0; i < 3; ++i)
    {
        trigger (harness, 0, 10);
        harness.playBlock (512);
    }

    EXPECT_EQ (harness.data.row (gateStorage, 0).playheadStep.get(), 5);
    // Three triggers play pitch steps 0, 1 and 2, leaving the pitch playhead at 2.
    EXPECT_EQ (harness.data.row (pitchStorage, 0).playheadStep.get(), 2);
}

TEST (AdvanceMode, RetrigRestartsRowsAtAPatternChange)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_t", 1.0f);
    harness.setAllGates ('A', true);

    for (int step = 0; step < 16; ++step)
    {
        harness.data.row (gateStorage, 0).stepValues[1][step] = 1.0f;
        harness.data.row (pitchStorage, 0).stepValues[1][step] = EngineHarness::pitchOfStep (step);
    }

    // Nine steps of 6000 samples, so step 8 has begun.
    harness.play (9 * 6000, 512); // into step 8
    harness.data.switchPattern (1);

    const auto events = harness.play (6000, 512);
    ASSERT_FALSE (events.empty());
    // Without the restart the next note would be step 9 of pattern 1. Step 0 shows the rows began
    // again.
    EXPECT_EQ (events.front().note - 24, 0);
}

TEST (AdvanceMode, RetrigNoteOnTheCurrentPatternRestartsIt)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_t", 1.0f);
    harness.setAllGates ('A', true);
    harness.spellPitchSteps ('A');
    // A last step of 5 gives a six-step pitch row.
    harness.setRowField ("C_", 'A', 'h', 5.0f);

    // Count 8 on a six-step row is 8 mod 6 = 2, so the next note would be step 3 without the
    // reload.
    harness.play (9 * 6000, 512); // pitch row at count 8 → step 2
    harness.data.forcePatternReload = true;

    const auto events = harness.play (6000, 512);
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front().note - 24, 0);
}

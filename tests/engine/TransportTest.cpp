/*
 * Drives the engine through changes in the host transport: stopping, restarting at a new position,
 * count-ins before beat zero, loops, bar-synced starts, a host that gives no position, and
 * reported tempos outside the engine's range. Each test sets the harness's playing flag, ppq, loop
 * points or tempo between calls to play or playBlock, then checks the MIDI that follows.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Puts a note in step 0 of lanes A, B and C, with C_ values 0.2, 0.4 and 0.6, so that three notes
// are sounding when the transport stops.
void fillHeldNotes (EngineHarness& harness)
{
    for (const char lane : { 'A', 'B', 'C' })
    {
        harness.setStep ("B_", lane, 0, 1.0f);
        harness.setStep ("E_", lane, 0, 1.0f);
        harness.setStep ("C_", lane, 0, 0.2f + 0.2f * static_cast<float> (lane - 'A'));
    }
}
} // namespace

TEST (Transport, StopEndsSoundingNotesThenSendsAllNotesOffOnce)
{
    EngineHarness harness;
    fillHeldNotes (harness);
    harness.play (1024, 512);

    harness.playing = false;
    // The first stopped block ends the three notes at its last sample, 1024 + 511.
    const auto firstStopped = harness.playBlock (512);
    ASSERT_EQ (firstStopped.size(), 3u);

    for (const auto& event : firstStopped)
    {
        EXPECT_FALSE (event.noteOn);
        EXPECT_EQ (event.sample, 1024 + 511);
    }

    EXPECT_TRUE (harness.playBlock (512).empty()); // 1024 stopped samples: not yet

    // The third stopped block starts at 2048. It holds a note-off for each of the 128 note numbers
    // at its first sample, and nothing is sent after it.
    const auto third = harness.playBlock (512);
    ASSERT_EQ (third.size(), 128u);

    for (int note = 0; note < 128; ++note)
    {
        EXPECT_EQ (third[static_cast<std::size_t> (note)].sample, 2048);
        EXPECT_FALSE (third[static_cast<std::size_t> (note)].noteOn);
    }

    EXPECT_TRUE (harness.play (48000, 512).empty());
}

TEST (Transport, StartAfterStopPlaysFromTheHostPosition)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.play (30000, 500);
    harness.playing = false;
    harness.play (5000, 500);

    // Restart at beat 2 after a jump back: step 8 begins 2 samples after the
    // beat, since a cycle holds 3839.78 ticks, not 3840.
    harness.playing = true;
    // After 30000 played samples and 5000 stopped ones, the block starts at sample 35000. Beat 2,
    // at four steps per beat, is step 8.
    harness.ppq = 2.0;
    const auto events = harness.playBlock (500);

    ASSERT_FALSE (events.empty());
    EXPECT_TRUE (events.front().noteOn);
    EXPECT_EQ (events.front().sample, 35002);
}

TEST (Transport, CountInBeforeZeroIsSilentAndLeavesNotesAlone)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.ppq = -1.0;

    // With ppq at -1 and 120 BPM, beat zero lies 24000 samples ahead. That whole span stays
    // silent, and the first note falls one sample after it, at 24001.
    const auto countIn = harness.play (24000, 500);
    EXPECT_TRUE (countIn.empty());

    const auto events = harness.play (6000, 500);
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front().sample, 24001);
}

TEST (Transport, NegativePositionDropsPendingTriggers)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_d", 2.0f);
    harness.ppq = -1.0;
    // A pending trigger for lane 0 at sample 10 must be cleared while the position is negative,
    // not kept for later.
    harness.data.laneTrigger[0] = true;
    harness.data.laneTriggerSample[0] = 10;

    EXPECT_TRUE (harness.playBlock (512).empty());
    EXPECT_FALSE (harness.data.laneTrigger[0].get());
}

TEST (Transport, LoopReplaysTheBarWithoutDoublingTheFirstStep)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.loopStart = 0.0;
    harness.loopEnd = 4.0;

    // A loop from beat 0 to beat 4 is 96000 samples at 120 BPM. Three passes give 48 onsets, and
    // each one must land exactly 96000 samples after the onset 16 before it, so the wrap adds no
    // extra step.
    const auto onsets = noteOnSamples (harness.play (3 * 96000, 480));
    ASSERT_EQ (onsets.size(), 48u);

    for (std::size_t i = 16; i < onsets.size(); ++i)
        EXPECT_EQ (onsets[i], onsets[i - 16] + 96000) << "note " << i;
}

TEST (Transport, JumpBackCountsAsACycleSoShortRowsCountOn)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);

    for (int step = 0; step < 16; ++step)
        harness.setStep ("C_", 'A', step, (static_cast<float> (step) + 0.5f) / 47.5f);

    harness.setRowField ("C_", 'A', 'h', 4.0f); // five pitch steps
    harness.play (48000, 500); // steps 0..7
    // Eight steps are played before the jump back to zero. The first note's offset above 24 must
    // be 16 mod 5 = 1, as if the row had moved on by a full 16-step cycle.
    harness.ppq = 0.0;

    const auto events = harness.play (6000, 500);
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front().note - 24, 16 % 5);
}

TEST (Transport, LoopSwitchedOffWhileItsEndIsNearKeepsPlaying)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.loopStart = 0.0;
    harness.loopEnd = 4.0;
    harness.play (95520, 480); // the last block before the loop end is next
    harness.loopEnd = 0.0; // loop switched off: the host plays on past beat 4
    harness.ppq = 3.98;

    const auto onsets = noteOnSamples (harness.play (24000, 480));
    // From beat 3.98, one beat of 24000 samples spans about four steps, and at least three of them
    // must sound.
    EXPECT_GE (onsets.size(), 3u);
}

TEST (Transport, AlignedStartWaitsForABeat)
{
    EngineHarness harness;
    harness.engine.barSync = true;
    harness.setAllGates ('A', true);
    harness.ppq = 1.5;

    const auto events = harness.play (24000, 512);
    const auto onsets = noteOnSamples (events);
    ASSERT_FALSE (onsets.empty());

    // The first block that starts within 0.09 beats after beat 2.
    const long long firstBlockAfterBeat = 12288;
    EXPECT_EQ (onsets.front(), firstBlockAfterBeat);
}

TEST (Transport, AlignedStartStaysSilentJustBeforeTheLoopStart)
{
    EngineHarness harness;
    harness.engine.barSync = true;
    harness.setAllGates ('A', true);
    harness.loopStart = 4.0;
    harness.loopEnd = 8.0;
    harness.ppq = 3.8;

    EXPECT_TRUE (harness.play (4000, 500).empty());

    // Beat 4 falls at sample 4800: the first block after it starts, with the
    // first step's note one sample in.
    const auto onsets = noteOnSamples (harness.play (2000, 500));
    ASSERT_FALSE (onsets.empty());
    // Of the blocks that start at 4000, 4500 and 5000, only the last one starts after 4800.
    EXPECT_EQ (onsets.front(), 5001);
}

TEST (Transport, UnalignedStartPlaysAtOnce)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.ppq = 1.55; // inside step 6

    // 1.55 beats is 6.2 sixteenths. The note sounds at the block's first sample instead of waiting
    // for step 7.
    const auto events = harness.playBlock (512);
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front().sample, 0);
}

TEST (Transport, HostWithoutPositionIsTreatedAsStopped)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.play (1024, 512);

    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    // Empty position info counts as a stop: the note still sounding from lane A gets a single
    // note-off and nothing more.
    harness.engine.processBlock (midi, {}, 512);

    ASSERT_EQ (midi.getNumEvents(), 1);
    EXPECT_TRUE ((*midi.begin()).getMessage().isNoteOff());
}

TEST (Transport, ReportedTemposPlayWithinTheEngineLimits)
{
    const struct
    {
        double reported;
        double played;
    } cases[] { { -120.0, 10.0 },   { 0.0, 10.0 },   { 5.0, 10.0 }, { std::numeric_limits<double>::quiet_NaN(), 10.0 },
                { 20000.0, 999.0 }, { 133.5, 133.5 } };

    // Reported tempos are held to the range 10 to 999 BPM, and NaN and non-positive values give
    // 10. The engine also stores the reciprocal of the tempo.
    for (const auto& tempoCase : cases)
    {
        EngineHarness harness;
        harness.tempo = tempoCase.reported;
        harness.setAllGates ('A', true);
        harness.playBlock (512);
        EXPECT_DOUBLE_EQ (harness.data.tempoBpm.get(), tempoCase.played) << "reported " << tempoCase.reported;
        EXPECT_DOUBLE_EQ (harness.data.inverseBpm.get(), 1.0 / tempoCase.played) << "reported " << tempoCase.reported;
    }
}

TEST (Transport, TempoChangeMovesTheStepGrid)
{
    EngineHarness harness;
    harness.tempo = 60.0;
    harness.setAllGates ('A', true);

    const auto onsets = noteOnSamples (harness.play (48000, 512));
    ASSERT_GE (onsets.size(), 3u);
    // At 60 BPM a beat is 48000 samples and a sixteenth is 12000.
    EXPECT_EQ (onsets[1], 12000);
    EXPECT_DOUBLE_EQ (harness.data.tempoBpm.get(), 60.0);
}

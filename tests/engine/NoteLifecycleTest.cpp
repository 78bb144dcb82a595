#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{
constexpr float pitchOfNote36 = 0.26f; // the default pitch plays note 36
constexpr float pitchOfNote47 = 0.5f;

PlayedEvent on (long long sample, int note)
{
    return { sample, true, note, 100, 1 };
}

PlayedEvent off (long long sample, int note)
{
    return { sample, false, note, 0, 1 };
}

// How many keys a receiver of the events hears sounding after the last one.
int numKeysSoundingAfter (const std::vector<PlayedEvent>& events)
{
    std::array<bool, 128> sounding {};

    for (const auto& event : events)
        sounding[static_cast<std::size_t> (event.note)] = event.noteOn;

    return static_cast<int> (std::count (sounding.begin(), sounding.end(), true));
}

// As a receiver sees it: a note-on starts (or re-strikes) a key, a note-off
// ends it; nothing may sound at the end, and no note-off may come for a key
// that is silent.
void expectNoHangingNotes (const std::vector<PlayedEvent>& events)
{
    std::array<bool, 128> sounding {};

    for (const auto& event : events)
    {
        auto& key = sounding[static_cast<std::size_t> (event.note)];
        EXPECT_TRUE (event.noteOn || key) << "note-off for silent key " << event.note << " at " << event.sample;
        key = event.noteOn;
    }

    for (int note = 0; note < 128; ++note)
        EXPECT_FALSE (sounding[static_cast<std::size_t> (note)]) << "note " << note << " hangs";
}
} // namespace

TEST (NoteLifecycle, NoteLastsItsLengthPlusTheStartSample)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);

    EXPECT_EQ (harness.play (24000, 512), (std::vector<PlayedEvent> { on (1, 36), off (3002, 36) }));
}

TEST (NoteLifecycle, NoteOffOnTheNextBlocksFirstSampleWaitsForThatBlock)
{
    EngineHarness harness (48000.0, 4096);
    harness.setStep ("B_", 'A', 0, 1.0f);

    // The note-off belongs to sample 3002, the first sample of the second block.
    EXPECT_EQ (harness.play (9006, 3002), (std::vector<PlayedEvent> { on (1, 36), off (3002, 36) }));
}

TEST (NoteLifecycle, HeldNoteEndsRightBeforeTheNextNoteOfItsLane)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.setStep ("B_", 'A', 4, 1.0f);
    harness.setStep ("C_", 'A', 4, pitchOfNote47);

    EXPECT_EQ (harness.play (48000, 512),
               (std::vector<PlayedEvent> { on (1, 36), off (24000, 36), on (24001, 47), off (27002, 47) }));
}

TEST (NoteLifecycle, HeldNoteStruckAgainIsReStruckWithoutNoteOff)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.setStep ("B_", 'A', 4, 1.0f);

    EXPECT_EQ (harness.play (48000, 512), (std::vector<PlayedEvent> { on (1, 36), on (24001, 36), off (27002, 36) }));
}

TEST (NoteLifecycle, HeldNoteEndsOnThePreviousBlocksLastSampleWhenTheNextStepStartsABlock)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.setStep ("B_", 'A', 2, 1.0f);
    harness.setStep ("C_", 'A', 2, pitchOfNote47);

    // Step 2 begins at sample 12000, the first sample of a block of 4000.
    EXPECT_EQ (harness.play (24000, 4000),
               (std::vector<PlayedEvent> { on (1, 36), off (11999, 36), on (12000, 47), off (15001, 47) }));
}

TEST (NoteLifecycle, HeldNoteMeetingATriggerAtSampleZeroEndsThereAndTheNewNoteMovesToOne)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_d", 2.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.setStep ("C_", 'A', 1, pitchOfNote47);
    harness.data.laneTrigger[0] = true;
    harness.data.laneTriggerSample[0] = 10;
    harness.play (1024, 512);

    harness.data.laneTrigger[0] = true;
    harness.data.laneTriggerSample[0] = 0;

    EXPECT_EQ (harness.play (512, 512), (std::vector<PlayedEvent> { off (1024, 36), on (1025, 47) }));
}

TEST (NoteLifecycle, SameNoteFromAnotherLaneEndsTheSoundingNoteFirst)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_b", 1.0f); // step 0 lasts 1.49 steps: lane A's long note overlaps step 1
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("D_", 'A', 0, 1.0f);
    harness.setStep ("B_", 'B', 1, 1.0f);

    const auto events = harness.play (24000, 512);

    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events[0], on (1, 36));
    EXPECT_EQ (events[1], off (8890, 36));
    EXPECT_EQ (events[2], on (8891, 36));
    EXPECT_FALSE (events[3].noteOn);
}

TEST (NoteLifecycle, FirstLaneWinsWhenTwoLanesPlayOneNoteInOneBlock)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("B_", 'B', 0, 1.0f);
    harness.setStep ("D_", 'B', 0, 1.0f);

    EXPECT_EQ (harness.play (12000, 512), (std::vector<PlayedEvent> { on (1, 36), off (3002, 36) }));
}

TEST (NoteLifecycle, MutedLaneQueuesNothingButKeepsItsPlayhead)
{
    EngineHarness harness;
    harness.setAllGates ('C', true);
    harness.data.setValueFromId ("A_n", 1.0f);

    EXPECT_TRUE (harness.play (91000, 512).empty());
    EXPECT_EQ (harness.data.row (gateStorage, 2).playheadStep.get(), 15);
}

TEST (NoteLifecycle, MutingEndsAHeldNoteOneNoteLengthLater)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.play (5120, 512);
    harness.data.setValueFromId ("A_l", 1.0f);

    EXPECT_EQ (harness.play (96000 - 5120, 512), (std::vector<PlayedEvent> { off (5120 + 3002, 36) }));
}

TEST (NoteLifecycle, PatternSwitchReleasesHeldNotes)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.play (5120, 512);
    harness.data.switchPattern (1);

    EXPECT_EQ (harness.play (96000 - 5120, 512), (std::vector<PlayedEvent> { off (5120 + 3002, 36) }));
}

TEST (NoteLifecycle, FlushEndsEverySoundingNoteInTheBlock)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.setStep ("B_", 'B', 0, 1.0f);
    harness.setStep ("C_", 'B', 0, pitchOfNote47);
    harness.play (1024, 512);
    harness.engine.flushRequested = true;

    EXPECT_EQ (harness.playBlock (512), (std::vector<PlayedEvent> { off (1535, 36), off (1535, 47) }));
    EXPECT_TRUE (harness.play (20000, 512).empty());
}

// A held note struck again on a step that begins on the next block's first
// sample hands its key to a note-on carried over to that block. When that block
// stops the transport or flushes, the carried note never starts and the held
// note must still end there, not only with the delayed all-notes-off sweep.
TEST (NoteLifecycle, HeldNoteStruckAgainAcrossABlockEndsAtAStopOrFlushThatComesFirst)
{
    struct Case
    {
        const char* name;
        int samplesBeforeEnding; // the held note is struck again at sample 6000
        bool stop;
    };

    const Case cases[] = {
        { "stop in the block that carries the note-on", 6000, true },
        { "flush in the block that decides the re-strike", 5900, false },
        { "flush in the block that carries the note-on", 6000, false },
    };

    for (const auto& c : cases)
    {
        EngineHarness harness;

        for (const int step : { 0, 1 })
        {
            harness.setStep ("B_", 'A', step, 1.0f);
            harness.setStep ("E_", 'A', step, 1.0f);
            harness.setStep ("C_", 'A', step, pitchOfNote47);
        }

        auto events = harness.play (c.samplesBeforeEnding, 100);

        if (c.stop)
            harness.playing = false;
        else
            harness.engine.flushRequested = true;

        const auto ending = harness.playBlock (100);
        events.insert (events.end(), ending.begin(), ending.end());
        // Well before the delayed sweep of a stopped engine.
        harness.playing = false;
        const auto after = harness.play (200, 100);
        events.insert (events.end(), after.begin(), after.end());

        SCOPED_TRACE (c.name);
        EXPECT_EQ (events.front(), on (1, 47));
        expectNoHangingNotes (events);
    }
}

// A note that starts late in a block, in the last of its chunks, and would
// end after the block: a flush in that block ends it at the block's last
// sample, never before its note-on.
TEST (NoteLifecycle, FlushEndsANoteThatStartedLateInTheBlockAfterItsStart)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 1, 1.0f);
    harness.setStep ("D_", 'A', 1, 0.04f); // about 240 samples long
    harness.play (5632, 512);
    harness.engine.flushRequested = true;

    // Step 1 begins at 6000, in the block 5632..6143.
    EXPECT_EQ (harness.playBlock (512), (std::vector<PlayedEvent> { on (6000, 36), off (6143, 36) }));
}

TEST (NoteLifecycle, RePreparingWhileNotesSoundEndsThemAtTheNextBlock)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("E_", 'A', 0, 1.0f);
    harness.play (1024, 512);

    harness.engine.prepare (96000.0, 1024);
    const auto events = harness.playBlock (512);

    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.front(), off (1024, 36));
}

TEST (NoteLifecycle, EveryNoteEndsWhateverTheSequence)
{
    EngineHarness harness;

    for (const char lane : { 'A', 'B', 'C', 'D' })
    {
        harness.setAllGates (lane, true);

        for (int step = 0; step < 16; ++step)
        {
            harness.setStep ("E_", lane, step, (step + lane) % 3 == 0 ? 1.0f : 0.0f);
            harness.setStep ("C_", lane, step, static_cast<float> ((step * 7 + lane) % 16) / 40.0f);
            harness.setStep ("D_", lane, step, static_cast<float> (step % 4) / 3.0f);
        }
    }

    harness.data.setValueFromId ("A_b", 0.6f);
    auto events = harness.play (4 * 96000, 333);
    // The endings below have notes to end: the four lanes start more than two
    // notes a step, and the pattern switch comes while a note sounds.
    EXPECT_GT (noteOnSamples (events).size(), 2u * 4u * 16u);
    EXPECT_GT (numKeysSoundingAfter (events), 0) << "at the pattern switch";
    harness.data.switchPattern (3);
    auto more = harness.play (96000, 333);
    events.insert (events.end(), more.begin(), more.end());
    harness.playing = false;
    more = harness.play (512, 512);
    events.insert (events.end(), more.begin(), more.end());

    expectNoHangingNotes (events);
}

TEST (NoteLifecycle, VelocityFollowsTheVelocityRowAndItsRange)
{
    EngineHarness harness;
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setStep ("F_", 'A', 0, 0.5f);
    harness.setRowField ("F_", 'A', 'e', 1.0f);
    harness.setRowField ("F_", 'A', 'f', 0.2f);

    const auto events = harness.play (6000, 512);

    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].velocity, juce::roundToInt ((0.2f + 0.8f * 0.5f) * 127.0f));
    EXPECT_EQ (events[0].channel, 1);
}

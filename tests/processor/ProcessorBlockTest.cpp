// The processor's audio path: preparation, the engine's notes in the host's
// MIDI stream, the MIDI input, the scale exchange and bypass.
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Keeps only the note-on events, in their original order, so tests can count onsets or check where
// the first one falls.
std::vector<PlayedEvent> noteOnsOf (const std::vector<PlayedEvent>& events)
{
    std::vector<PlayedEvent> result;

    for (const auto& event : events)
        if (event.noteOn)
            result.push_back (event);

    return result;
}

// The engine on its own, with the same rows, as the reference for the offsets.
std::vector<PlayedEvent> referencePerformance (long long numSamples)
{
    // Built with the same rate and block size as the processor harness below, so that sample
    // offsets can be compared exactly.
    EngineHarness reference (48000.0, 512);

    // Lane A's "B_" row is 1 on all 16 steps, and its "C_" row ramps by 0.06 per step (step 5
    // gives 0.3). Lane C's "B_" row is 1 only on steps 0, 3, 6, 9, 12 and 15, and its "D_" row is
    // 1 on every step.
    for (int step = 0; step < 16; ++step)
    {
        reference.setStep ("B_", 'A', step, 1.0f);
        reference.setStep ("C_", 'A', step, 0.06f * static_cast<float> (step));
        reference.setStep ("B_", 'C', step, step % 3 == 0 ? 1.0f : 0.0f);
        reference.setStep ("D_", 'C', step, 1.0f);
    }

    return reference.play (numSamples, 512);
}

// Writes the reference rows as main-tree properties. The property suffix is the step plus 10, so
// step 0 is "i10" and step 15 is "i25".
void writeReferenceRows (ProcessorHarness& harness)
{
    for (int step = 0; step < 16; ++step)
    {
        const auto number = juce::String (step + 10);
        harness.setTree ("B_A_i" + number, 1.0);
        // The float product is the same value the engine harness receives, so no rounding
        // difference can move a note.
        harness.setTree ("C_A_i" + number, 0.06f * static_cast<float> (step));
        harness.setTree ("B_C_i" + number, step % 3 == 0 ? 1.0 : 0.0);
        harness.setTree ("D_C_i" + number, 1.0);
    }
}
} // namespace

// Two seconds at 48 kHz; the check for more than 20 onsets keeps the comparison below from passing
// on two empty performances.
TEST (ProcessorBlock, PlaysTheEngineNotesAtTheirOffsetsForAnyBlockSize)
{
    const auto reference = referencePerformance (96000);
    ASSERT_GT (noteOnsOf (reference).size(), 20u);

    // The sizes include 1 and 333, which does not divide 96000, and 4096, above the 512 the
    // harness is prepared with.
    for (const int blockSize : { 1, 16, 333, 512, 4096 })
    {
        // The harness is prepared for at most 512 samples, so for 4096 the requested blocks are
        // larger than the preparation.
        ProcessorHarness harness (48000.0, std::min (blockSize, 512));
        writeReferenceRows (harness);
        // Equality covers each event's kind and sample, so one early or late note fails the block
        // size named in the message.
        EXPECT_EQ (harness.play (96000, blockSize), reference) << "blocks of " << blockSize;
    }
}

// Builds the processor by hand so that the first prepareToPlay call is the only preparation it
// receives.
TEST (ProcessorBlock, FirstPreparationAlwaysRuns)
{
    const PrivateHome home;
    TestPlayHead playHead (8000.0);
    PluginProcessor processor;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (8000.0, 16);
    // Sets step 0 after preparation; eight blocks of 16 samples must then give exactly one
    // note-on.
    processor.mainTree.setProperty ("B_A_i10", 1.0, nullptr);

    juce::AudioBuffer<float> audio (2, 16);
    juce::MidiBuffer midi;
    int noteOns = 0;

    // The play head advances after each block, so each block sees the position where the previous
    // one ended.
    for (int block = 0; block < 8; ++block, playHead.samplePosition += 16)
    {
        midi.clear();
        processor.processBlock (audio, midi);

        for (const auto event : midi)
            noteOns += event.getMessage().isNoteOn() ? 1 : 0;
    }

    EXPECT_EQ (noteOns, 1);
    processor.setPlayHead (nullptr);
}

TEST (ProcessorBlock, RepreparesOnlyForANewRateOrALargerBlock)
{
    ProcessorHarness harness (48000.0, 512);
    harness.setTree ("B_A_i10", 1.0);
    harness.setTree ("D_A_i10", 1.0); // a note as long as its step

    // A reset would end the sounding note at the start of the next block.
    const auto endsAtNextBlockStart = [&harness]
    {
        const auto start = harness.playHead.samplePosition;
        const auto events = harness.playBlock (512);
        return !events.empty() && !events.front().noteOn && events.front().sample == start;
    };

    // After 1024 samples the single note is still sounding, so a reset would show as a note-off at
    // the next block start.
    ASSERT_EQ (noteOnsOf (harness.play (1024, 512)).size(), 1u);

    // The same rate and block size, then a smaller block, do not reset; only 1024, which is larger
    // than 512, does.
    harness.processor.prepareToPlay (48000.0, 512);
    EXPECT_FALSE (endsAtNextBlockStart());
    harness.processor.prepareToPlay (48000.0, 256);
    EXPECT_FALSE (endsAtNextBlockStart());
    harness.processor.prepareToPlay (48000.0, 1024);
    EXPECT_TRUE (endsAtNextBlockStart());
}

TEST (ProcessorBlock, ClearsTheAudioAndNeverEchoesIncomingMidi)
{
    // A reference run without input. The second harness gets the same gates plus a note-on, a
    // note-off, a controller and a SysEx message in every block.
    ProcessorHarness harness;
    harness.setAllGates ('A');
    const auto withoutInput = harness.play (24000, 512);

    ProcessorHarness withInput;
    withInput.setAllGates ('A');
    std::vector<PlayedEvent> events;

    // 24000 samples give 46 full blocks of 512 (23552 samples) and a last block of 448.
    for (long long done = 0; done < 24000; done += 512)
    {
        const auto block = withInput.playBlock (static_cast<int> (std::min<long long> (512, 24000 - done)),
                                                { noteOn (70, 2), juce::MidiMessage::noteOff (1, 70),
                                                  juce::MidiMessage::controllerEvent (1, 1, 64),
                                                  juce::MidiMessage::createSysExMessage ("\x01\x02", 2) },
                                                { 5, 9, 11, 13 });
        // Even with input, the audio peak of every block stays zero.
        EXPECT_EQ (withInput.lastBlockPeak, 0.0f);
        events.insert (events.end(), block.begin(), block.end());
    }

    // Identical output means no input message is passed through and none of them changed the
    // sequence.
    EXPECT_EQ (events, withoutInput);
}

TEST (ProcessorBlock, EmptyBlockActsOnItsNotesButPassesNothingOn)
{
    ProcessorHarness harness;
    // Enables MIDI transposition, advance mode 2, Retrig and MIDI pattern selection, so that each
    // kind of incoming note has something to act on.
    harness.setParameter ("A_e", 1.0f);
    harness.setParameter ("A_d", 2.0f);
    harness.setParameter ("A_t", 1.0f);
    harness.setTree ("Y_b", 1.0);

    // In a zero-sample block, note 50 sets transpose to 14 (50 − 36), note 24 selects pattern 0
    // again, and note 14 triggers lane 1.
    const auto events = harness.playBlock (0, { noteOn (50), noteOn (24), noteOn (14) });

    EXPECT_TRUE (events.empty());
    EXPECT_TRUE (harness.midi.isEmpty());
    EXPECT_EQ (harness.processor.globalData.transpose, 14);
    EXPECT_TRUE (harness.processor.globalData.forcePatternReload); // pattern 0 again, with Retrig
    EXPECT_TRUE (harness.processor.globalData.laneTrigger[1]);
    // With no samples in the block, the trigger's sample is 0.
    EXPECT_EQ (harness.processor.globalData.laneTriggerSample[1], 0);
}

TEST (ProcessorBlock, OnlyNoteOnsWithVelocityAct)
{
    ProcessorHarness harness;
    const auto& data = harness.processor.globalData;
    harness.setParameter ("A_e", 1.0f);

    // Within 36 to 60 the transpose is the note minus 36, so 40 gives 4, 60 gives 24 and 36 gives
    // 0. Notes 35 and 61 lie outside that range and leave the previous value. A second note-on
    // argument of 1 or 16 acts the same. Note-offs, velocity-0 note-ons, aftertouch and
    // controllers change nothing.
    const std::vector<std::pair<juce::MidiMessage, int>> cases {
        { noteOn (40, 1), 4 },
        { noteOn (41, 16), 5 },
        { juce::MidiMessage::noteOff (1, 50), 5 },
        { juce::MidiMessage::noteOn (1, 50, static_cast<juce::uint8> (0)), 5 },
        { juce::MidiMessage::aftertouchChange (1, 50, 100), 5 },
        { juce::MidiMessage::controllerEvent (1, 50, 100), 5 },
        { noteOn (35), 5 },
        { noteOn (61), 5 },
        { noteOn (60), 24 },
        { noteOn (36), 0 },
    };

    for (const auto& [message, expected] : cases)
    {
        // The cases run in order, so each expected value is what is left after the previous case.
        harness.playBlock (32, { message });
        EXPECT_EQ (data.transpose, expected) << message.getDescription();
    }

    // With transposition off, note 48, which would give 12, leaves the value at 0.
    harness.setParameter ("A_e", 0.0f);
    harness.playBlock (32, { noteOn (48) });
    EXPECT_EQ (data.transpose, 0);
}

TEST (ProcessorBlock, PatternNotesSwitchAtOnceOrRestartWithRetrig)
{
    ProcessorHarness harness;
    auto& data = harness.processor.globalData;

    // Y_b is still unset here, so note 27 does not change the pattern.
    harness.playBlock (32, { noteOn (27) });
    EXPECT_EQ (data.currentPattern, 0); // pattern selection by MIDI is off

    harness.setTree ("Y_b", 1.0);
    // Note 27 selects pattern 3 and note 35 selects pattern 11, so pattern notes start at 24 here.
    harness.playBlock (0, { noteOn (27) });
    EXPECT_EQ (data.currentPattern, 3);
    EXPECT_EQ (data.previousPattern, 0);
    EXPECT_TRUE (data.patternChanged);
    EXPECT_EQ (harness.processor.midiSelectedPattern, 3);

    // Without Retrig, selecting the current pattern again does not force a reload.
    harness.playBlock (0, { noteOn (27) });
    EXPECT_FALSE (data.forcePatternReload);

    harness.setParameter ("A_t", 1.0f);
    harness.playBlock (0, { noteOn (27) });
    EXPECT_TRUE (data.forcePatternReload);
    // A reload of the same pattern leaves previousPattern at 0 instead of setting it to 3.
    EXPECT_EQ (data.previousPattern, 0);

    // Note 23 lies below the pattern range, so pattern 11 from note 35 stays in place.
    harness.playBlock (0, { noteOn (35), noteOn (23) });
    EXPECT_EQ (data.currentPattern, 11);
}

TEST (ProcessorBlock, TriggerNotesStartLaneNotesAtTheirSample)
{
    ProcessorHarness harness;
    harness.setParameter ("A_d", 2.0f);
    harness.setTree ("C_B_i10", 0.5);

    // Note 14 arrives at offset 37, a note-off at 40 and note 13 at 60; only the note at 37
    // produces an onset.
    const auto events =
        harness.playBlock (512, { noteOn (14), juce::MidiMessage::noteOff (1, 12), noteOn (13) }, { 37, 40, 60 });
    const auto onsets = noteOnsOf (events);

    ASSERT_EQ (onsets.size(), 1u);
    EXPECT_EQ (onsets.front().sample, 37);
}

TEST (ProcessorBlock, TakesOverANewScaleBetweenBlocks)
{
    ProcessorHarness harness;
    auto& scale = harness.processor.globalData.scaleData;
    // The message-thread tables must first finish their initial rebuild to 12 classes before the
    // audio side can pick them up.
    ASSERT_TRUE (pumpUntil ([&] { return scale.messageTables().scaleClassCount == 12; })); // the first rebuild
    harness.playBlock (32);
    EXPECT_EQ (scale.audioTables().setSize, 12);

    harness.processor.mainTree.getChildWithName ("scaletree").setProperty ("Z_f1", 0, nullptr);
    // Turning Z_f1 off makes the message side rebuild to 11, while the audio tables keep 12 until
    // the next block.
    ASSERT_TRUE (pumpUntil ([&] { return scale.messageTables().setSize == 11; }));
    EXPECT_EQ (scale.audioTables().setSize, 12);

    // The audio tables switch only inside processBlock.
    harness.playBlock (32);
    EXPECT_EQ (scale.audioTables().setSize, 11);
}

TEST (ProcessorBlock, BypassEndsSoundingNotesAndStartsNoNewOnes)
{
    ProcessorHarness harness;
    harness.setAllGates ('A');
    harness.setTree ("D_A_i10", 1.0);
    // One note-on in 1024 samples, and with D_A_i10 at 1 it is still sounding when bypass begins.
    ASSERT_EQ (noteOnsOf (harness.play (1024, 512)).size(), 1u);

    juce::AudioBuffer<float> audio (2, 512);
    std::vector<PlayedEvent> bypassed;

    // Forty bypassed blocks, each with an audio sample at 10 on channel 0 and a note-on at offset
    // 3, both of which must disappear.
    for (int block = 0; block < 40; ++block)
    {
        audio.clear();
        audio.setSample (0, 10, 0.5f);
        harness.midi.clear();
        harness.midi.addEvent (noteOn (60), 3);
        const auto blockStart = harness.playHead.samplePosition;
        harness.processor.processBlockBypassed (audio, harness.midi);
        harness.playHead.samplePosition += 512;

        // Offsets are taken relative to the block's start position and collected across all
        // bypassed blocks.
        const auto events = ProcessorHarness::eventsOf (harness.midi, blockStart);
        bypassed.insert (bypassed.end(), events.begin(), events.end());
        EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f);
    }

    ASSERT_FALSE (bypassed.empty());
    EXPECT_TRUE (noteOnsOf (bypassed).empty());
    EXPECT_FALSE (bypassed.front().noteOn);
    // The first bypassed event is the sounding note's note-off, and it falls within the first
    // bypassed block, which starts at 1024.
    EXPECT_LT (bypassed.front().sample, 1024 + 512);

    // Back from bypass, the sequence plays again.
    EXPECT_FALSE (noteOnsOf (harness.play (24000, 512)).empty());
}

TEST (ProcessorBlock, UnpreparedProcessorPlaysNothing)
{
    const PrivateHome home;
    TestPlayHead playHead (48000.0);
    PluginProcessor processor;
    processor.setPlayHead (&playHead);
    processor.mainTree.setProperty ("B_A_i10", 1.0, nullptr); // a note on the first step
    juce::AudioBuffer<float> audio (2, 64);
    audio.setSample (1, 3, 1.0f);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (60), 0);

    // Without prepareToPlay, the block clears both the incoming note and the audio sample on
    // channel 1.
    processor.processBlock (audio, midi);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_EQ (audio.getMagnitude (1, 0, 64), 0.0f);

    processor.prepareToPlay (48000.0, 64);
    // The first call already emptied the MIDI buffer, so a note here can only come from step 0 of
    // the sequence.
    processor.processBlock (audio, midi);
    EXPECT_FALSE (midi.isEmpty()) << "prepared, the same block plays its note";
    processor.setPlayHead (nullptr);
}

// processBlock runs on the audio thread: whatever MIDI arrives, whatever pattern
// switches and scale changes happen meanwhile, it must never allocate, free,
// wait for a lock or start a timer (which takes the framework's timer lock).
#include "ProcessorHarness.h"
#include "RealtimeProbe.h"
#include "StateKeys.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
void writeBusyPattern (ProcessorHarness& harness)
{
    for (const char lane : { 'A', 'B', 'C', 'D' })
    {
        harness.setAllGates (lane, 0.1 + 0.2 * (lane - 'A'));

        for (int step = 0; step < 16; ++step)
        {
            const auto number = juce::String (step + 10);
            harness.setTree (juce::String ("E_") + lane + "_i" + number, step % 3 == 0 ? 1.0 : 0.0);
            harness.setTree (juce::String ("D_") + lane + "_i" + number, 0.9);
        }
    }

    for (int pattern = 1; pattern < 12; ++pattern)
        harness.processor.mainTree.getChildWithName ("snapmain")
            .getChild (pattern)
            .setProperty ("B_A_i1" + juce::String (pattern % 6), 1.0, nullptr);
}

// Every kind of input the MIDI mapping knows, and some it ignores.
std::vector<juce::MidiBuffer> makeInputBlocks()
{
    std::vector<juce::MidiBuffer> blocks (48);

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        auto& block = blocks[i];
        const int variant = static_cast<int> (i);
        block.addEvent (juce::MidiMessage::noteOn (1 + variant % 16, 36 + variant % 25, static_cast<juce::uint8> (90)),
                        3);
        block.addEvent (juce::MidiMessage::noteOn (1, 24 + variant % 12, static_cast<juce::uint8> (80)), 7);
        block.addEvent (juce::MidiMessage::noteOn (2, 12 + (variant % 4) * 2, static_cast<juce::uint8> (70)), 11);
        block.addEvent (juce::MidiMessage::noteOn (1, 17, static_cast<juce::uint8> (70)), 13);
        block.addEvent (juce::MidiMessage::noteOff (1, 40), 17);
        block.addEvent (juce::MidiMessage::noteOn (1, 30, static_cast<juce::uint8> (0)), 19);
        block.addEvent (juce::MidiMessage::controllerEvent (1, 7, variant), 21);
        block.addEvent (juce::MidiMessage::createSysExMessage ("\x7d\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10), 23);
    }

    return blocks;
}
} // namespace

TEST (ProcessorRealtime, ProcessBlockNeverAllocatesLocksOrStartsTimers)
{
    ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor;
    writeBusyPattern (harness);
    harness.setParameter ("A_e", 1.0f);
    harness.setParameter ("A_t", 1.0f);
    harness.setTree ("Y_b", 1.0);
    pumpMessages (150);

    const auto inputBlocks = makeInputBlocks();
    // Room to spare: resizing within the allocation never reallocates.
    juce::AudioBuffer<float> audio (2, 1024);
    juce::MidiBuffer midi;
    midi.ensureSize (16384);

    std::atomic<bool> audioDone { false };
    RealtimeProbe::Counts counts;
    int notesSent = 0;

    std::thread audioThread (
        [&]
        {
            RealtimeProbe::Scope probe;

            for (int block = 0; block < 3000; ++block)
            {
                const int numSamples = block % 13 == 0 ? 0 : 32 + block % 480;
                audio.setSize (2, numSamples, false, false, true);
                midi.clear();
                midi.addEvents (inputBlocks[static_cast<size_t> (block) % inputBlocks.size()], 0, -1, 0);
                processor.processBlock (audio, midi);
                notesSent += midi.getNumEvents();
                harness.playHead.samplePosition += numSamples;

                if (block % 7 == 0)
                    std::this_thread::sleep_for (std::chrono::microseconds (200));
            }

            counts = probe.counts();
            audioDone = true;
        });

    // Meanwhile the message thread changes the scale, the transposition mode
    // and the advance mode, and runs the timers that take over the MIDI input.
    auto scaleTree = processor.mainTree.getChildWithName ("scaletree");

    for (int round = 0; !audioDone; ++round)
    {
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[static_cast<size_t> (round % 12)],
                               round % 3 == 0 ? 0 : 1, nullptr);
        harness.setTree ("A_k", round % 2);
        harness.setTree ("Z_d", 1 + round % 12);
        harness.setParameter ("A_d", static_cast<float> (round % 3));
        pumpMessages (2);
    }

    audioThread.join();
    pumpUntil ([&] { return static_cast<int> (processor.mainTree["A_i"]) == processor.globalData.transpose.get(); });
    pumpMessages (50);

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
    EXPECT_EQ (counts.blockingLocks, 0u);
    EXPECT_GT (notesSent, 0);

    // The hand-over worked: the main tree mirrors what the MIDI input decided.
    EXPECT_NE (processor.globalData.currentPattern.get(), 0);
    EXPECT_EQ (static_cast<int> (processor.mainTree["Y_a"]), processor.globalData.currentPattern.get());
    EXPECT_EQ (static_cast<int> (processor.mainTree["A_i"]), processor.globalData.transpose.get());
}

namespace
{
// Makes the calling thread the processor's audio thread.
void processAnEmptyBlock (PluginProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// What the audio thread spends on one change of a parameter, made as a host
// that automates it makes it: through the framework's parameter, notifying the
// plug-in's listeners.
RealtimeProbe::Counts costOfAutomating (PluginProcessor& processor, const char* parameterId, float normalisedValue)
{
    auto* parameter = processor.parameters.getParameter (parameterId);
    RealtimeProbe::Counts counts;

    std::thread audioThread (
        [&]
        {
            processAnEmptyBlock (processor);
            RealtimeProbe::Scope probe;
            parameter->setValueNotifyingHost (normalisedValue);
            counts = probe.counts();
        });

    audioThread.join();
    return counts;
}
} // namespace

// A host automating mute or solo on the audio thread: the exclusivity rule runs
// there without allocating or waiting, and leaves telling the host to the
// message thread. The framework's own notification of a parameter change takes
// its listener locks, the same for every parameter; the rule adds none.
TEST (ProcessorRealtime, HostAutomationOfMuteAndSoloAddsNoLockOrAllocation)
{
    ProcessorHarness harness (48000.0, 512);
    auto& processor = harness.processor;

    const auto plainChange = costOfAutomating (processor, "A_b", 0.7f);
    EXPECT_EQ (plainChange.allocations, 0u);

    for (const auto& [id, value] : { std::pair { "A_q", 1.0f }, { "A_n", 0.0f }, { "A_q", 0.0f }, { "A_l", 1.0f } })
    {
        SCOPED_TRACE (id);
        ASSERT_TRUE (pumpUntil ([&] { return !processor.muteSoloBusy; }));
        const auto ruledChange = costOfAutomating (processor, id, value);

        EXPECT_EQ (ruledChange.allocations, 0u);
        EXPECT_EQ (ruledChange.deallocations, 0u);
        EXPECT_LE (ruledChange.blockingLocks, plainChange.blockingLocks);
    }

    // What the rule itself does, called as the framework's parameter layer
    // calls it: nothing that waits or allocates at all.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.muteSoloBusy; }));
    RealtimeProbe::Counts ruleOnly;
    const juce::String soloC ("A_r");
    processor.parameters.getRawParameterValue (soloC)->store (1.0f); // as the framework does first
    std::thread audioThread (
        [&]
        {
            processAnEmptyBlock (processor);
            RealtimeProbe::Scope probe;
            processor.parameterChanged (soloC, 1.0f);
            ruleOnly = probe.counts();
        });
    audioThread.join();

    EXPECT_EQ (ruleOnly.allocations, 0u);
    EXPECT_EQ (ruleOnly.deallocations, 0u);
    EXPECT_EQ (ruleOnly.blockingLocks, 0u);
    EXPECT_TRUE (processor.globalData.laneMute[0] && processor.globalData.laneMute[1]
                 && processor.globalData.laneMute[3]);
}

// The most a block can carry: 16384 samples at the fastest tempo and division,
// every gate of four lanes on, at the lowest and a common sample rate. The
// output buffer was reserved when the processor was prepared.
TEST (ProcessorRealtime, TheLargestBlockAtTheFastestSettingsNeverAllocates)
{
    for (const double sampleRate : { 8000.0, 48000.0 })
    {
        SCOPED_TRACE (sampleRate);
        constexpr int blockSize = 16384;
        ProcessorHarness harness (sampleRate, blockSize);
        harness.playHead.bpm = 999.0;
        harness.setParameter ("A_a", 13.0f); // 1/128

        for (const char lane : { 'A', 'B', 'C', 'D' })
            harness.setAllGates (lane, 0.2 + 0.1 * (lane - 'A'));

        pumpMessages (50);

        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (1 << 20);
        RealtimeProbe::Counts counts;
        int events = 0;

        std::thread audioThread (
            [&]
            {
                RealtimeProbe::Scope probe;

                for (int block = 0; block < 8; ++block)
                {
                    midi.clear();
                    harness.processor.processBlock (audio, midi);
                    harness.playHead.samplePosition += blockSize;
                    events = std::max (events, midi.getNumEvents());
                }

                counts = probe.counts();
            });
        audioThread.join();

        EXPECT_GT (events, 500);
        EXPECT_EQ (counts.allocations, 0u);
        EXPECT_EQ (counts.deallocations, 0u);
        EXPECT_EQ (counts.blockingLocks, 0u);
    }
}

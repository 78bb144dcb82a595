// processBlock runs on the audio thread: whatever MIDI arrives, whatever pattern
// switches and scale changes happen meanwhile, it must never allocate, free,
// wait for a lock or start a timer (which takes the framework's timer lock).
#include "ProcessorHarness.h"
#include "RealtimeProbe.h"
#include "StateKeys.h"

#include <functional>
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
// Every parameter change and change gesture the processor's listeners hear (a
// host's wrapper among them), on any thread.
struct HeardNotifications : juce::AudioProcessorListener
{
    explicit HeardNotifications (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~HeardNotifications() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++count; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++count; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    juce::AudioProcessor& processor;
    std::atomic<int> count { 0 };
};

struct CostOfAChange
{
    RealtimeProbe::Counts counts;
    int notifications = 0;
};

// What a thread of its own spends on one change: made as a host that automates
// a parameter makes it, through the framework's parameter, or by a call given.
CostOfAChange costOnANewThread (PluginProcessor& processor, const std::function<void()>& change)
{
    HeardNotifications heard (processor);
    CostOfAChange cost;

    std::thread audioThread (
        [&]
        {
            RealtimeProbe::Scope probe;
            change();
            cost.counts = probe.counts();
        });

    audioThread.join();
    cost.notifications = heard.count;
    return cost;
}

CostOfAChange costOfAutomating (PluginProcessor& processor, const char* parameterId, float normalisedValue)
{
    auto* parameter = processor.parameters.getParameter (parameterId);
    return costOnANewThread (processor, [&] { parameter->setValueNotifyingHost (normalisedValue); });
}
} // namespace

// A host automating mute or solo on a thread of its own, the audio thread: the
// exclusivity rule answers there, without allocating, trying a lock or
// starting a timer, and tells the host through the framework's parameters, each
// of its switches as one edit. The framework's notification of a parameter
// change or gesture takes its listener locks, the same for every parameter and
// for the host's own change; the rule adds none.
TEST (ProcessorRealtime, HostAutomationOfMuteAndSoloAddsNoLockOrAllocation)
{
    ProcessorHarness harness (48000.0, 512, ProcessorHarness::StartUpGuard::kept);
    auto& processor = harness.processor;

    const auto plainChange = costOfAutomating (processor, "A_b", 0.7f);
    ASSERT_EQ (plainChange.notifications, 1);
    EXPECT_EQ (plainChange.counts.allocations, 0u);

    auto* swing = processor.parameters.getParameter ("A_b");
    const auto unchangedValue = costOnANewThread (processor, [&] { swing->setValueNotifyingHost (0.7f); });
    ASSERT_EQ (unchangedValue.notifications, 1);
    const auto gesture = costOnANewThread (processor,
                                           [&]
                                           {
                                               swing->beginChangeGesture();
                                               swing->endChangeGesture();
                                           });
    ASSERT_EQ (gesture.notifications, 2);

    struct Case
    {
        const char* id;
        float value;
        int switchesTheRuleSets;
        int switchesThatChange;
    };

    // The framework's parameter takes its first value as a change whatever it
    // is: each switch has had one, under the guard of the first seconds, before
    // the changes measured.
    for (const char* id : { "A_l", "A_m", "A_n", "A_o", "A_p", "A_q", "A_r", "A_s" })
    {
        processor.parameters.getParameter (id)->setValueNotifyingHost (1.0f);
        processor.parameters.getParameter (id)->setValueNotifyingHost (0.0f);
    }

    processor.laneSwitches.clearBusy();

    // A solo switched on sets the seven other switches, switched off the three
    // other mutes; a mute change sets the four solos.
    const Case cases[] = {
        { "A_q", 1.0f, 7, 3 }, { "A_n", 0.0f, 4, 1 }, { "A_q", 1.0f, 7, 1 },
        { "A_q", 0.0f, 3, 3 }, { "A_l", 1.0f, 4, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " to " + juce::String (c.value));
        ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
        const auto ruledChange = costOfAutomating (processor, c.id, c.value);

        // The host's change, and each switch the rule sets with its gesture.
        EXPECT_EQ (ruledChange.notifications, 1 + 3 * c.switchesTheRuleSets);
        EXPECT_EQ (ruledChange.counts.allocations, 0u);
        EXPECT_EQ (ruledChange.counts.deallocations, 0u);
        EXPECT_EQ (ruledChange.counts.lockTries, 0u);

        const auto changed = static_cast<size_t> (c.switchesThatChange);
        const auto unchanged = static_cast<size_t> (c.switchesTheRuleSets - c.switchesThatChange);
        EXPECT_EQ (ruledChange.counts.blockingLocks, plainChange.counts.blockingLocks * (1 + changed)
                                                         + unchangedValue.counts.blockingLocks * unchanged
                                                         + gesture.counts.blockingLocks * (changed + unchanged));
    }

    EXPECT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); })) << "the guard ends by itself";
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

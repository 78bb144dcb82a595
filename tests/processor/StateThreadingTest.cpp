// State calls from a host's own thread while the message thread edits and the
// audio thread plays: no data race (run under ThreadSanitizer), no tree or
// listener work off the message thread, and a state written right after one
// was set is the state that was set.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace StateTest;

namespace
{
// Counts tree notifications that arrive on any thread but the message thread.
struct ThreadWatcher : juce::ValueTree::Listener, juce::Value::Listener
{
    ThreadWatcher (juce::ValueTree treeToWatch, juce::Value valueToWatch)
        : tree (std::move (treeToWatch)), value (std::move (valueToWatch))
    {
        tree.addListener (this);
        value.addListener (this);
    }

    ~ThreadWatcher() override
    {
        tree.removeListener (this);
        value.removeListener (this);
    }

    void check() { offMessageThread += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 0 : 1; }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { check(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { check(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { check(); }
    void valueTreeRedirected (juce::ValueTree&) override { check(); }
    void valueChanged (juce::Value&) override { check(); }

    juce::ValueTree tree;
    juce::Value value;
    std::atomic<int> offMessageThread { 0 };
};

// A state with every pattern edited, and what the engine holds of it.
struct SourceState
{
    juce::MemoryBlock chunk;
    std::vector<std::vector<float>> rows;
};

SourceState makeSource (double pitch, const juce::String& name)
{
    ProcessorHarness source;
    EXPECT_TRUE (editEveryPattern (source.processor));
    source.setAllGates ('D', pitch);
    source.setTree ("A_i", 12.0 + pitch * 10.0);
    source.setParameter ("A_b", static_cast<float> (pitch) - 0.5f);
    source.processor.setPresetName (name);
    return { stateOf (source.processor), allPatternRows (source.processor.globalData) };
}

// The audio thread of a host: plays blocks until told to stop.
class AudioThread
{
public:
    explicit AudioThread (ProcessorHarness& harnessToPlay) : harness (harnessToPlay), thread ([this] { run(); }) { }

    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        for (int block = 0; !stop; ++block)
            harness.playBlock (256, block % 40 == 0 ? std::vector<juce::MidiMessage> { noteOn (24 + block % 12) }
                                                    : std::vector<juce::MidiMessage> {});
    }

    ProcessorHarness& harness;
    std::atomic<bool> stop { false };
    std::thread thread;
};
} // namespace

TEST (StateThreads, HostStateCallsWhileTheUserEditsAndTheAudioPlays)
{
    const SourceState states[] { makeSource (0.3, "First"), makeSource (0.7, "Second") };
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setTree ("Y_b", 1.0);
    ThreadWatcher watcher (processor.mainTree, processor.presetName);

    std::atomic<bool> hostDone { false };
    std::atomic<int> unreadableStates { 0 };

    {
        AudioThread audio (harness);
        std::thread host (
            [&]
            {
                for (int call = 0; call < 120; ++call)
                {
                    if (call % 3 == 0)
                        load (processor, states[(call / 3) % 2].chunk);
                    else if (const auto document = documentOf (stateOf (processor));
                             document == nullptr || document->getChildByName ("maintree") == nullptr)
                        ++unreadableStates;
                }

                hostDone = true;
            });

        juce::Random random (1);

        for (int edit = 0; !hostDone; ++edit)
        {
            const char lane = static_cast<char> ('A' + random.nextInt (4));
            harness.setTree (rowKey ("C_", lane, 'i', random.nextInt (16)), random.nextDouble());
            harness.setTree (rowKey ("B_", lane, 'h'), random.nextInt (16));

            if (edit % 7 == 0)
                processor.mainTree.setProperty ("Y_a", random.nextInt (12), nullptr);

            if (edit % 11 == 0)
                processor.copySnapshot (random.nextInt (12), random.nextInt (12));

            if (edit % 13 == 0)
                processor.clearSnapshot (random.nextInt (12));

            if (edit % 5 == 0)
            {
                processor.copyLane (1, random.nextInt (4));
                processor.pasteLane (1, random.nextInt (4));
            }

            pumpMessages (1);
        }

        host.join();
    }

    EXPECT_EQ (unreadableStates.load(), 0);
    EXPECT_EQ (watcher.offMessageThread.load(), 0);

    // Whatever the order of events was, the plug-in ends in a state that writes
    // and loads again to the byte.
    pumpMessages (50);
    const auto final = stateOf (processor);
    ProcessorHarness fresh;
    load (fresh.processor, final);
    EXPECT_EQ (stateOf (fresh.processor), final);
}

TEST (StateThreads, StateWrittenRightAfterASetIsTheStateThatWasSet)
{
    const SourceState states[] { makeSource (0.3, "First"), makeSource (0.7, "Second") };
    ProcessorHarness harness;
    auto& processor = harness.processor;
    ThreadWatcher watcher (processor.mainTree, processor.presetName);
    std::atomic<bool> hostDone { false };
    std::atomic<int> mismatches { 0 };

    {
        AudioThread audio (harness);
        std::thread host (
            [&]
            {
                for (int call = 0; call < 60; ++call)
                {
                    const auto& state = states[call % 2];
                    load (processor, state.chunk);
                    mismatches += stateOf (processor) == state.chunk ? 0 : 1;
                }

                hostDone = true;
            });

        while (!hostDone)
            pumpMessages (1);

        host.join();
    }

    EXPECT_EQ (mismatches.load(), 0);
    EXPECT_EQ (watcher.offMessageThread.load(), 0);
    pumpMessages (50);
    EXPECT_EQ (stateOf (processor), states[1].chunk);
    EXPECT_EQ (allPatternRows (processor.globalData), states[1].rows);
    EXPECT_EQ (processor.getPresetName(), "Second");
}

// The message thread is busy elsewhere: the tree waits for it, but the
// parameters and the engine data are restored at once, so the next block plays
// the new state.
TEST (StateThreads, AStateSetOffTheMessageThreadPlaysAtOnce)
{
    const auto source = makeSource (0.3, "First");
    ProcessorHarness harness;
    auto& processor = harness.processor;

    std::thread host ([&] { load (processor, source.chunk); });
    host.join();

    EXPECT_FALSE (processor.mainTree.hasProperty ("A_i"));
    EXPECT_EQ (allPatternRows (processor.globalData), source.rows);
    EXPECT_EQ (processor.globalData.currentPattern, 5);
    EXPECT_EQ (processor.globalData.transpose, 15);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("A_b")->load(), -0.2f);

    std::thread laterHostCall ([&] { EXPECT_EQ (stateOf (processor), source.chunk); });
    laterHostCall.join();

    pumpMessages (50);
    EXPECT_EQ (static_cast<int> (processor.mainTree["A_i"]), 15);
    EXPECT_EQ (processor.getPresetName(), "First");
    EXPECT_EQ (stateOf (processor), source.chunk);
}

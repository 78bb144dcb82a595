// The plug-in calls its host only on the host's own threads: inside a call the
// host is making (its edit controller or parameter call, its process call) or,
// with the editor open, on its run loop; never from a thread of the plug-in's
// own. A host that records the thread of every call it receives changes the
// lane switches, so that the exclusivity rule answers, through the edit
// controller and through blocks (an instance's first block, each block on a
// thread of its own, playing and stopped), with state loads between, and
// checks that each answer reached it.
#include "HostThreadRecorder.h"
#include "LaneSwitchViews.h"
#include "ModuleFixture.h"

#include <thread>

namespace
{
using namespace LaneSwitchViews;

enum class Delivery
{
    editController,
    blocksPlaying,
    blocksStopped
};

const char* nameOf (Delivery delivery)
{
    switch (delivery)
    {
        case Delivery::editController: return "the edit controller, or the parameter call";
        case Delivery::blocksPlaying: return "blocks, playing";
        case Delivery::blocksStopped: return "blocks, stopped";
    }

    return "";
}

const Switches allOff {};
const Switches laneBSolo { 1, 0, 1, 1, 0, 1, 0, 0 };
} // namespace

class ModuleHostThreadTest : public ModuleTest
{
protected:
    StateDocument switchesState (const Switches& switches)
    {
        StateDocument state;

        for (size_t i = 0; i < switches.size(); ++i)
            state.parameter (switchIds[i], switches[i]);

        return state;
    }

    bool hostAndPlugInShow (HostSession& hosted, const Switches& expected)
    {
        return hostView (hosted.plugin()) == expected && savedView (hosted.plugin()) == expected;
    }

    // One block on a thread of the host's that has never processed before.
    static void blockOnANewThread (HostSession& hosted, HostThreadRecorder& recorder,
                                   const std::function<void()>& beforeTheBlock = {})
    {
        std::thread audioThread (
            [&]
            {
                const HostThreadRecorder::HostThread hostThread (recorder);

                if (beforeTheBlock)
                    beforeTheBlock();

                hosted.renderBlock (256);
            });
        audioThread.join();
    }

    // Flips solo B and waits until host and plug-in show the rule's answer;
    // through blocks, each on a new thread, until they do.
    void flipSoloB (HostSession& hosted, HostThreadRecorder& recorder, Delivery delivery, float value,
                    const Switches& expected)
    {
        auto& soloB = switchParameter (hosted.plugin(), 5);
        hosted.transport().setPlaying (delivery != Delivery::blocksStopped);

        if (delivery == Delivery::editController)
        {
            soloB.setValue (value);
            EXPECT_TRUE (waitUntil ([&] { return hostAndPlugInShow (hosted, expected); }));
            return;
        }

        blockOnANewThread (hosted, recorder, [&] { soloB.setValue (value); });
        EXPECT_TRUE (waitUntil (
            [&]
            {
                blockOnANewThread (hosted, recorder);
                return hostAndPlugInShow (hosted, expected);
            }))
            << "host " << testing::PrintToString (hostView (hosted.plugin())) << ", plug-in "
            << testing::PrintToString (savedView (hosted.plugin()));
    }
};

TEST_P (ModuleHostThreadTest, TheRulesAnswersReachTheHostOnlyOnItsOwnThreads)
{
    HostThreadRecorder recorder (plugin());

    for (const auto delivery : { Delivery::editController, Delivery::blocksPlaying, Delivery::blocksStopped })
    {
        SCOPED_TRACE (nameOf (delivery));

        // Each load ends the rule's guard after the plug-in's own writes.
        loadState (switchesState (allOff));
        ASSERT_TRUE (waitUntil ([&] { return hostAndPlugInShow (*session, allOff); }));
        flipSoloB (*session, recorder, delivery, 1.0f, laneBSolo);

        loadState (switchesState (laneBSolo));
        ASSERT_TRUE (waitUntil ([&] { return hostAndPlugInShow (*session, laneBSolo); }));
        flipSoloB (*session, recorder, delivery, 0.0f, allOff);
    }

    EXPECT_GT (recorder.callsReceived(), 0);
    EXPECT_EQ (recorder.callsFromOtherThreads(), 0) << recorder.firstCallFromAnotherThread();
}

// The change arrives with an instance's very first block, on a thread that
// has not processed before; the answer leaves in that block's output.
TEST_P (ModuleHostThreadTest, TheAnswerToAChangeInTheFirstBlockReachesTheHost)
{
    for (const bool playing : { true, false })
    {
        SCOPED_TRACE (playing ? "playing" : "stopped");
        juce::String error;
        auto instance = loader.load (juce::File (GetParam().path), sampleRate, maximumBlockSize, error);
        ASSERT_NE (instance, nullptr) << error;
        HostSession fresh (std::move (instance), sampleRate, maximumBlockSize);
        HostThreadRecorder recorder (fresh.plugin());

        ASSERT_TRUE (
            PluginStateChunk::write (fresh.plugin(), PluginStateChunk::fromXml (*switchesState (allOff).toXml())));
        fresh.transport().setPlaying (playing);

        blockOnANewThread (fresh, recorder, [&] { switchParameter (fresh.plugin(), 5).setValue (1.0f); });

        EXPECT_TRUE (waitUntil ([&] { return hostAndPlugInShow (fresh, laneBSolo); }));
        EXPECT_EQ (recorder.callsFromOtherThreads(), 0) << recorder.firstCallFromAnotherThread();
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleHostThreadTest, testing::ValuesIn (builtModules()), formatName);

// The built modules on the audio thread, the framework's wrappers included:
// while notes play, automation changes parameters and MIDI input transposes
// and switches patterns, nothing the module does on the audio thread allocates,
// frees or waits for a lock. A direct host drives each module, so that only the
// module's own code runs in the measured blocks; the executable exports the
// probe's hooks, so that the module's calls reach them.
#include "DirectVst2Host.h"
#include "DirectVst3Host.h"
#include "HostSession.h"
#include "ModuleFixture.h"
#include "RealtimeProbe.h"

#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maximumBlockSize = 1024;
constexpr int numBlocks = 400;
// A parameter change notifies the parameter's listeners under two locks of the
// framework's parameter classes (the parameter's own, and the processor's
// listener list); the module must add nothing to that.
constexpr std::size_t frameworkLocksPerChange = 2;

constexpr int clockDivisionIndex = 0;
constexpr int swingIndex = 1;
constexpr int muteAIndex = 86;
constexpr int soloBIndex = 91;
constexpr int retriggerIndex = 94;

// Each lane plays one pitch of its own on every step of every pattern: only
// the incoming notes, which transpose and select patterns, move the pitches.
StateDocument busyState()
{
    StateDocument state;
    state.set ("Y_b", 1.0).parameter ("A_e", 1.0);

    for (int pattern = 0; pattern < 12; ++pattern)
        for (const char lane : { 'A', 'B', 'C', 'D' })
            state.laneWithAllGates (pattern, lane, 0.5 + 0.04 * (lane - 'A'));

    return state;
}

int blockSizeOf (int block)
{
    return 64 + (block * 97) % (maximumBlockSize - 63);
}

// Transposing notes and pattern selecting notes.
void queueMidiInput (DirectModuleHost& host, int block, int blockSize)
{
    if (block % 3 == 0)
        host.addNoteOn (block % blockSize, 36 + (block * 7) % 25);

    if (block % 10 == 5)
        host.addNoteOn (blockSize / 2, 24 + (block / 10) % 12);
}

// One change per block, to the clock division, the swing, mute A or retrig in
// turn; each differs from the parameter's previous value.
void queueAutomation (DirectModuleHost& host, int block)
{
    const int round = block / 4;

    switch (block % 4)
    {
        case 0: host.addParameterChange (swingIndex, static_cast<float> (round % 50) / 50.0f); break;
        case 1: host.addParameterChange (clockDivisionIndex, static_cast<float> (5 + round % 4) / 13.0f); break;
        case 2: host.addParameterChange (muteAIndex, round % 2 == 0 ? 1.0f : 0.0f); break;
        default: host.addParameterChange (retriggerIndex, round % 2 == 0 ? 1.0f : 0.0f); break;
    }
}

class ModuleRealtimeTest : public testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        const auto state = PluginStateChunk::fromXml (*busyState().toXml());

        if (GetParam().name == "VST2")
        {
            auto vst2 = std::make_unique<DirectVst2Host> (GetParam().path, sampleRate, maximumBlockSize);
            ASSERT_TRUE (vst2->isLoaded());
            vst2->setState (state.getData(), state.getSize());
            host = std::move (vst2);
            return;
        }

        juce::String error;
        auto instance = loader.load (juce::File (GetParam().path), sampleRate, maximumBlockSize, error);
        ASSERT_NE (instance, nullptr) << error;
        session = std::make_unique<HostSession> (std::move (instance), sampleRate, maximumBlockSize);
        ASSERT_TRUE (PluginStateChunk::write (session->plugin(), state));

        auto vst3 = std::make_unique<DirectVst3Host> (session->plugin(), sampleRate, maximumBlockSize);
        ASSERT_TRUE (vst3->isReady());
        host = std::move (vst3);
    }

    void TearDown() override
    {
        host.reset();
        session.reset();
    }

    // The blocks with their MIDI input, and automation if asked, each on a
    // thread of its own, as hosts whose process threads take turns run them;
    // what the probe counted there.
    RealtimeProbe::Counts playOnAudioThreads (bool automate)
    {
        RealtimeProbe::Counts counts;

        for (int block = 0; block < numBlocks; ++block)
            counts += processOnANewThread (
                [&]
                {
                    const int blockSize = blockSizeOf (block);
                    queueMidiInput (*host, block, blockSize);

                    if (automate)
                        queueAutomation (*host, block);

                    host->processBlock (blockSize);
                });

        return counts;
    }

    template <typename Block>
    static RealtimeProbe::Counts processOnANewThread (Block&& block)
    {
        RealtimeProbe::Counts counts;
        std::thread audioThread (
            [&]
            {
                RealtimeProbe::Scope probe;
                block();
                counts = probe.counts();
            });
        audioThread.join();
        return counts;
    }

    PluginLoader loader;
    std::unique_ptr<HostSession> session;
    std::unique_ptr<DirectModuleHost> host;
};

// Without this the tests below would pass with hooks the module never calls.
TEST_P (ModuleRealtimeTest, TheModulesOwnCallsReachTheProbe)
{
    RealtimeProbe::Counts counts;
    std::size_t stateSize = 0;
    {
        RealtimeProbe::Scope probe;
        stateSize = host->readState();
        counts = probe.counts();
    }

    EXPECT_GT (stateSize, 0u);
    EXPECT_GT (counts.allocations, 0u);
    EXPECT_GT (counts.deallocations, 0u);
    EXPECT_GT (counts.blockingLocks, 0u);
}

TEST_P (ModuleRealtimeTest, PlayingWithMidiInputNeverAllocatesOrLocks)
{
    const auto counts = playOnAudioThreads (false);

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
    EXPECT_EQ (counts.blockingLocks, 0u);
    EXPECT_EQ (counts.lockTries, static_cast<size_t> (numBlocks)) << "the wrapper's try of its callback lock";

    // The blocks played notes, and the incoming notes moved their pitches.
    const auto& sent = host->sentNotes();
    EXPECT_GT (sent.count, 100);
    EXPECT_GT (sent.highest - sent.lowest, 12);
}

// Besides the host's changes, the switches the rule's answers to mute A set
// are notified, each as a value and a gesture.
TEST_P (ModuleRealtimeTest, AutomationAddsNothingButTheFrameworksNotificationLocks)
{
    const auto counts = playOnAudioThreads (true);
    const auto switchesTold = static_cast<size_t> (host->valuesTold());

    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
    EXPECT_LE (counts.blockingLocks, frameworkLocksPerChange * (numBlocks + 2 * switchesTold));
    EXPECT_EQ (counts.lockTries, static_cast<size_t> (numBlocks));
    EXPECT_GT (host->sentNotes().count, 50);
}

// The host turns a solo on with a block's input, on a thread it has not
// processed on before: the exclusivity rule answers in that block, told to the
// host within its call, and adds nothing to the framework's notification locks
// but those of the switches it sets (a value and a gesture each): no lock of
// its own, no try of one, no timer started, no allocation.
TEST_P (ModuleRealtimeTest, TheRulesAnswerInABlockTakesNoLockTimerOrAllocation)
{
    const auto plainChange = processOnANewThread (
        [&]
        {
            host->addParameterChange (swingIndex, 0.3f);
            host->processBlock (256);
        });
    const int toldBefore = host->valuesTold();

    const auto ruledChange = processOnANewThread (
        [&]
        {
            host->addParameterChange (soloBIndex, 1.0f);
            host->processBlock (256);
        });

    EXPECT_EQ (host->valuesTold() - toldBefore, 7) << "the seven other switches";
    EXPECT_EQ (ruledChange.allocations, 0u);
    EXPECT_EQ (ruledChange.deallocations, 0u);
    EXPECT_EQ (ruledChange.lockTries, plainChange.lockTries);
    EXPECT_LE (ruledChange.blockingLocks, plainChange.blockingLocks + 7 * 2 * frameworkLocksPerChange);
    EXPECT_GT (ruledChange.blockingLocks, plainChange.blockingLocks);
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleRealtimeTest, testing::ValuesIn (builtModules()), formatName);
} // namespace

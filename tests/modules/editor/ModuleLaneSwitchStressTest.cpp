// Many loads through the built modules, each just after the host flipped a
// mute or solo switch (in the same turn of its message thread, or up to 5 ms
// before), with and without an audio thread (rendering blocks back to back or
// at real-time pace) and with and without the editor. After each load has
// settled, what the engine plays, the host, the plug-in's parameters and its
// saved state name the same switches, and no loaded switch is lost: the
// switches are those loaded.
// QUENDRIL_STRESS_ROUNDS sets the rounds (six loads each).
#include "HostedEditor.h"
#include "LaneSwitchViews.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace
{
using namespace LaneSwitchViews;

enum class Audio
{
    none,
    backToBack,
    realTimePace
};

struct StressCase
{
    ModuleFormat module;
    bool withEditor;
    Audio audio;
};

std::vector<StressCase> stressCases()
{
    std::vector<StressCase> cases;

    for (const auto& module : builtModules())
        for (const bool editor : { false, true })
            for (const auto audio : { Audio::none, Audio::backToBack, Audio::realTimePace })
                cases.push_back ({ module, editor, audio });

    return cases;
}

std::string stressCaseName (const testing::TestParamInfo<StressCase>& info)
{
    const char* audio = info.param.audio == Audio::none         ? "_Stopped"
                        : info.param.audio == Audio::backToBack ? "_Audio"
                                                                : "_AudioPaced";
    return info.param.module.name + (info.param.withEditor ? "_Editor" : "_NoEditor") + audio;
}

int stressRounds()
{
    const auto* rounds = std::getenv ("QUENDRIL_STRESS_ROUNDS");
    return rounds != nullptr ? juce::jmax (1, std::atoi (rounds)) : 40;
}

// Renders blocks of 128 samples at 48 kHz, one after another or each when its
// time has come, until stopped; like a DAW, never while the host loads a state
// (the host holds the lock given while it does).
class AudioThread
{
public:
    AudioThread (HostSession& sessionToRender, std::mutex& processLock, bool realTimePace) : session (sessionToRender)
    {
        thread = std::thread (
            [this, &processLock, realTimePace]
            {
                const auto blockTime = std::chrono::microseconds (128 * 1000000 / 48000);
                auto due = std::chrono::steady_clock::now();

                while (!stopping)
                {
                    {
                        const std::lock_guard<std::mutex> processing (processLock);
                        session.renderBlock (128);
                    }

                    due += blockTime;

                    if (realTimePace)
                        std::this_thread::sleep_until (due);
                    else
                        std::this_thread::yield();
                }
            });
    }

    ~AudioThread()
    {
        stopping = true;
        thread.join();
    }

private:
    HostSession& session;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace

class LaneSwitchStress : public testing::TestWithParam<StressCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().withEditor)
        {
            hosted = std::make_unique<HostedEditor> (GetParam().module);
            ASSERT_TRUE (hosted->isOpen());
            return;
        }

        juce::String error;
        auto instance = loader.load (juce::File (GetParam().module.path), 48000.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
        session = std::make_unique<HostSession> (std::move (instance), 48000.0, 512);
    }

    void TearDown() override
    {
        hosted.reset();
        session.reset();
    }

    HostSession& host() { return hosted != nullptr ? hosted->host() : *session; }
    juce::AudioPluginInstance& plugin() { return host().plugin(); }

    Switches hostView() { return LaneSwitchViews::hostView (plugin()); }
    Switches savedView() { return LaneSwitchViews::savedView (plugin()); }

    // The notes of two steps, rendered on this thread.
    std::set<int> notesPlayed()
    {
        std::set<int> notes;

        for (const auto& event : host().render (12000, { 512 }))
            if (event.message.isNoteOn())
                notes.insert (event.message.getNoteNumber());

        return notes;
    }

    static bool waitUntil (const std::function<bool()>& condition)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (!condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

        return condition();
    }

    PluginLoader loader;
    std::unique_ptr<HostSession> session;
    std::unique_ptr<HostedEditor> hosted;
};

TEST_P (LaneSwitchStress, AfterEveryLoadTheSwitchesAreTheSameEverywhere)
{
    const int rounds = stressRounds();
    const bool withAudio = GetParam().audio != Audio::none;
    const Switches soloA { 0, 0, 0, 0, 1, 0, 0, 0 };

    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.2)
        .laneWithAllGates (0, 'B', 0.4)
        .laneWithAllGates (0, 'C', 0.6)
        .laneWithAllGates (0, 'D', 0.8);

    for (size_t i = 0; i < switchIds.size(); ++i)
        state.parameter (switchIds[i], soloA[i]);

    const auto saved = PluginStateChunk::fromXml (*state.toXml());
    ASSERT_TRUE (PluginStateChunk::write (plugin(), saved));
    ASSERT_TRUE (waitUntil ([&] { return hostView() == soloA && savedView() == soloA; }));

    // The lanes' notes, lowest first: lane A's to lane D's.
    const auto allLanes = notesPlayed();
    ASSERT_EQ (allLanes.size(), 4u);
    const std::vector<int> laneNotes (allLanes.begin(), allLanes.end());

    const auto notesOfUnmutedLanes = [&] (const Switches& switches)
    {
        std::set<int> notes;

        for (size_t lane = 0; lane < 4; ++lane)
            if (switches[lane] == 0)
                notes.insert (laneNotes[lane]);

        return notes;
    };

    std::mt19937 random (20261215);
    std::mutex processLock;
    int loads = 0, standing = 0;

    for (int round = 0; round < rounds; ++round)
        for (const size_t flipped : { 4u, 5u, 6u, 7u, 0u, 2u })
        {
            SCOPED_TRACE (testing::Message() << "round " << round << ", switch " << switchIds[flipped]);
            ASSERT_TRUE (PluginStateChunk::write (plugin(), saved));
            ASSERT_TRUE (waitUntil ([&] { return hostView() == soloA && savedView() == soloA; }));

            const int flippedValue = soloA[flipped] == 1 ? 0 : 1;

            {
                std::optional<AudioThread> audio;

                if (withAudio)
                    audio.emplace (host(), processLock, GetParam().audio == Audio::realTimePace);

                switchParameter (plugin(), flipped).setValueNotifyingHost (static_cast<float> (flippedValue));

                if (const int pauseMs = std::uniform_int_distribution<int> (0, 5) (random); pauseMs > 0)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (pauseMs);

                {
                    const std::lock_guard<std::mutex> loading (processLock);
                    ASSERT_TRUE (PluginStateChunk::write (plugin(), saved));
                }

                ++loads;

                const auto settled = [&] { return hostView() == soloA && savedView() == soloA; };

                EXPECT_TRUE (waitUntil (settled)) << "host " << testing::PrintToString (hostView()) << ", saved "
                                                  << testing::PrintToString (savedView());
            }

            EXPECT_TRUE (waitUntil ([&] { return notesPlayed() == notesOfUnmutedLanes (savedView()); }))
                << "saved " << testing::PrintToString (savedView());
            EXPECT_EQ (hostView(), savedView());

            const auto switches = savedView();
            standing += switches == soloA ? 1 : 0;
        }

    std::cout << loads << " loads: the loaded switches stood after " << standing << "\n";
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, LaneSwitchStress, testing::ValuesIn (stressCases()), stressCaseName);

// Cost of the plug-in's own state calls, without a host: a full twelve-pattern
// state set on the message thread (the whole load, the tree installed
// included), set from a host's thread (the part done there; the tree is
// installed later on the message thread, timed separately) and got. The
// figures are printed; nothing here is a pass/fail check.
#include "PluginProcessor.h"
#include "TwelvePatternState.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <thread>

namespace
{
constexpr const char* kindLabels[] { "edited patterns", "every key of every pattern" };

struct Session
{
    explicit Session (bool full)
    {
        for (int variant = 0; variant < 2; ++variant)
        {
            juce::MemoryBlock chunk;
            juce::AudioProcessor::copyXmlToBinary (*TwelvePatternState::document (full, variant), chunk);
            processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
            processor.getStateInformation (chunks[static_cast<size_t> (variant)]);
        }
    }

    void set (size_t variant)
    {
        const auto& chunk = chunks[variant % chunks.size()];
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    }

    PluginProcessor processor;
    std::array<juce::MemoryBlock, 2> chunks;
};

void setOnMessageThread (benchmark::State& state)
{
    Session session (state.range (0) != 0);
    size_t next = 0;

    for (auto _ : state)
        session.set (next++);

    state.counters["state_KB"] = static_cast<double> (session.chunks[0].getSize()) / 1024.0;
    state.SetLabel (kindLabels[state.range (0)]);
}

// The host's thread does its part; the message thread installs the tree when
// it next runs, here right after (with a state written, which installs a load
// still waiting), timed as "install_ms".
void setFromHostThread (benchmark::State& state)
{
    Session session (state.range (0) != 0);
    size_t next = 0;
    double installSeconds = 0.0;

    for (auto _ : state)
    {
        std::thread host ([&] { session.set (next++); });
        host.join();

        state.PauseTiming();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::MemoryBlock written;
        session.processor.getStateInformation (written);
        installSeconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        state.ResumeTiming();
    }

    state.counters["install_and_get_ms"] = 1000.0 * installSeconds / static_cast<double> (state.iterations());
    state.SetLabel (kindLabels[state.range (0)]);
}

void get (benchmark::State& state)
{
    Session session (state.range (0) != 0);

    for (auto _ : state)
    {
        juce::MemoryBlock chunk;
        session.processor.getStateInformation (chunk);
        benchmark::DoNotOptimize (chunk.getData());
    }

    state.SetLabel (kindLabels[state.range (0)]);
}
} // namespace

BENCHMARK (setOnMessageThread)->Arg (0)->Arg (1)->ArgName ("full")->Unit (benchmark::kMillisecond);
BENCHMARK (setFromHostThread)->Arg (0)->Arg (1)->ArgName ("full")->Unit (benchmark::kMillisecond);
BENCHMARK (get)->Arg (0)->Arg (1)->ArgName ("full")->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // The plug-in reads the settings file and looks for a default preset in
    // the home folder: a private one keeps the user's files out of the run.
    char folder[] = "/tmp/quendril-bench-home-XXXXXX";

    if (mkdtemp (folder) != nullptr)
        setenv ("HOME", folder, 1);

    juce::ScopedJuceInitialiser_GUI juceSystem;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

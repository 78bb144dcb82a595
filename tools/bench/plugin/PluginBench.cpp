// Cost of the built modules as a host sees it: processBlock at 48 kHz as a share
// of one core, the time to create an instance, the memory each further instance
// takes, and the time to set and get a full state. The figures are printed;
// nothing here is a pass/fail check.
#include "HostSession.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace
{
constexpr double sampleRate = 48000.0;

const char* modulePath (int format)
{
    return format == 0 ? QUENDRIL_VST3_MODULE : QUENDRIL_VST2_MODULE;
}

std::unique_ptr<juce::AudioPluginInstance> loadModule (PluginLoader& loader, int format, int blockSize)
{
    juce::String error;
    auto instance = loader.load (juce::File (modulePath (format)), sampleRate, blockSize, error);

    if (instance == nullptr)
        throw std::runtime_error (error.toStdString());

    return instance;
}

// Every lane plays every step, with held notes: the busiest the engine gets.
juce::MemoryBlock busyState()
{
    juce::XmlElement state ("QUENDRIL");
    auto* tree = state.createNewChildElement ("maintree");
    auto* snapshots = tree->createNewChildElement ("snapmain");
    auto* pattern = snapshots->createNewChildElement ("snap1");

    for (const char lane : { 'A', 'B', 'C', 'D' })
    {
        for (int step = 0; step < 16; ++step)
        {
            const auto number = juce::String (step + 10);
            pattern->setAttribute (juce::String ("B_") + lane + "_i" + number, 1);
            pattern->setAttribute (juce::String ("E_") + lane + "_i" + number, step % 4 == 0 ? 1 : 0);
            pattern->setAttribute (juce::String ("C_") + lane + "_i" + number, 0.05 * step + 0.1 * (lane - 'A'));
        }
    }

    for (int index = 2; index <= 12; ++index)
        snapshots->createNewChildElement ("snap" + juce::String (index));

    return PluginStateChunk::fromXml (state);
}

// A project as a user leaves it: all twelve patterns edited, a scale of its own
// and parameters away from their defaults. In the "full" kind every key of every
// pattern differs from its default (each snapshot holding all its keys, as the
// plug-in stores a pattern it left); in the other kind each pattern has one lane
// drawn and a few more edits, so the snapshots hold only those. `variant`
// changes every value, so loading one variant after the other changes all.
std::unique_ptr<juce::XmlElement> twelvePatternState (bool full, int variant)
{
    auto state = std::make_unique<juce::XmlElement> ("QUENDRIL");
    state->setAttribute ("pluginVersion", "1.0");
    state->setAttribute ("pname", "Twelve " + juce::String (variant));

    auto* parameters = state->createNewChildElement ("mainparams");

    for (const auto& [id, value] : { std::pair { "A_a", 5.0 },
                                     { "A_b", 0.25 },
                                     { "A_c", 3.0 },
                                     { "B_A_a", 0.5 },
                                     { "C_B_d", 0.7 },
                                     { "F_C_f", 0.6 } })
    {
        auto* parameter = parameters->createNewChildElement ("PARAM");
        parameter->setAttribute ("id", id);
        parameter->setAttribute ("value", value + 0.01 * variant);
    }

    auto* tree = state->createNewChildElement ("maintree");
    tree->setAttribute ("Y_a", 4);
    tree->setAttribute ("Y_b", 1);
    tree->setAttribute ("Z_d", 3 + variant);
    auto* snapshots = tree->createNewChildElement ("snapmain");

    for (int pattern = 0; pattern < 12; ++pattern)
    {
        auto* snapshot = snapshots->createNewChildElement ("snap" + juce::String (pattern + 1));

        for (const char* row : { "B_", "C_", "D_", "E_", "F_" })
        {
            const bool wholeNumbers = row[0] == 'B' || row[0] == 'E';

            for (const char lane : { 'A', 'B', 'C', 'D' })
            {
                const bool edited = full || lane == 'A' + pattern % 4;

                if (!edited || (!full && (row[0] == 'E' || row[0] == 'F')))
                    continue;

                const auto prefix = juce::String (row) + lane + "_";
                snapshot->setAttribute (prefix + "h", 15 - (pattern + variant + lane) % 8);

                if (full)
                    snapshot->setAttribute (prefix + "g", (pattern + lane) % 4);

                for (int step = 0; step < 16; ++step)
                {
                    const auto number = juce::String (step + 10);
                    const int seed = pattern * 31 + step * 7 + lane + variant;

                    if (wholeNumbers)
                        snapshot->setAttribute (prefix + "i" + number, full && seed % 3 == 0 ? 0 : 1);
                    else
                        snapshot->setAttribute (prefix + "i" + number,
                                                static_cast<double> (static_cast<float> ((seed % 97) / 97.0)));

                    if (full)
                        snapshot->setAttribute (prefix + "j" + number, seed % 11 == 0 ? 1 : 0);
                }
            }
        }
    }

    auto* scaleTree = tree->createNewChildElement ("scaletree");

    for (const auto& [key, on] : { std::pair { "Z_e1", 1 },
                                   { "Z_e2", 1 },
                                   { "Z_e3", 0 },
                                   { "Z_e4", 1 },
                                   { "Z_e5", 1 },
                                   { "Z_e6", 0 },
                                   { "Z_e7", 1 },
                                   { "Z_f1", 0 },
                                   { "Z_f2", 1 },
                                   { "Z_f3", 0 },
                                   { "Z_f4", 1 },
                                   { "Z_f5", 0 } })
        scaleTree->setAttribute (key, on);

    scaleTree->setAttribute ("Z_g", 0.0);
    return state;
}

// The chunks the plug-in itself writes once it holds each variant.
std::array<juce::MemoryBlock, 2> twelvePatternChunks (juce::AudioPluginInstance& plugin, bool full)
{
    std::array<juce::MemoryBlock, 2> chunks;

    for (int variant = 0; variant < 2; ++variant)
    {
        PluginStateChunk::write (plugin, PluginStateChunk::fromXml (*twelvePatternState (full, variant)));
        chunks[static_cast<size_t> (variant)] = PluginStateChunk::read (plugin);
    }

    return chunks;
}

double processCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) * 1.0e-9;
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) * 1.0e-9;
}

// Heap memory in use, whether from the heap proper or mapped for large blocks.
double heapMegabytes()
{
    const auto info = mallinfo2();
    return static_cast<double> (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void processBlock (benchmark::State& state)
{
    const int format = static_cast<int> (state.range (0));
    const int blockSize = static_cast<int> (state.range (1));

    PluginLoader loader;
    HostSession session (loadModule (loader, format, blockSize), sampleRate, blockSize);
    PluginStateChunk::write (session.plugin(), busyState());
    session.render (static_cast<juce::int64> (sampleRate), { blockSize }); // settle past the start

    const double cpuStart = threadCpuSeconds();

    for (auto _ : state)
        benchmark::DoNotOptimize (session.renderBlock (blockSize));

    // Processing time of this thread per second of audio, in percent of one core.
    const double audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["core_percent"] = 100.0 * (threadCpuSeconds() - cpuStart) / audioSeconds;
    state.SetLabel (format == 0 ? "VST3" : "VST2");
}

// Setting a full state, alternating between two that differ everywhere. The
// time is that of the host's call; "all_threads_ms" adds what the plug-in's
// own threads spend on the load afterwards (it may finish installing the state
// on its message thread), measured as the process's CPU time over the call and
// a pause that lets that work finish.
void setState (benchmark::State& state)
{
    const int format = static_cast<int> (state.range (0));
    const bool full = state.range (1) != 0;
    PluginLoader loader;
    HostSession session (loadModule (loader, format, 512), sampleRate, 512);
    const auto chunks = twelvePatternChunks (session.plugin(), full);
    double allThreadsSeconds = 0.0;
    size_t next = 0;

    for (auto _ : state)
    {
        const auto cpuBefore = processCpuSeconds();
        PluginStateChunk::write (session.plugin(), chunks[next++ % chunks.size()]);
        state.PauseTiming();
        juce::Thread::sleep (30);
        allThreadsSeconds += processCpuSeconds() - cpuBefore;
        state.ResumeTiming();
    }

    state.counters["all_threads_ms"] = 1000.0 * allThreadsSeconds / static_cast<double> (state.iterations());
    state.counters["state_KB"] = static_cast<double> (chunks[0].getSize()) / 1024.0;
    state.SetLabel (format == 0 ? "VST3" : "VST2");
}

void getState (benchmark::State& state)
{
    const int format = static_cast<int> (state.range (0));
    const bool full = state.range (1) != 0;
    PluginLoader loader;
    HostSession session (loadModule (loader, format, 512), sampleRate, 512);
    const auto chunks = twelvePatternChunks (session.plugin(), full);
    juce::Thread::sleep (30);

    for (auto _ : state)
        benchmark::DoNotOptimize (PluginStateChunk::read (session.plugin()));

    state.counters["state_KB"] = static_cast<double> (chunks[1].getSize()) / 1024.0;
    state.SetLabel (format == 0 ? "VST3" : "VST2");
}

void createInstance (benchmark::State& state)
{
    const int format = static_cast<int> (state.range (0));
    PluginLoader loader;
    const auto keepModuleLoaded = loadModule (loader, format, 512);

    for (auto _ : state)
    {
        auto instance = loadModule (loader, format, 512);
        instance->prepareToPlay (sampleRate, 512);
        benchmark::DoNotOptimize (instance.get());
        state.PauseTiming();
        instance.reset();
        state.ResumeTiming();
    }

    state.SetLabel (format == 0 ? "VST3" : "VST2");
}

void memoryPerInstance (benchmark::State& state)
{
    const int format = static_cast<int> (state.range (0));
    constexpr int extraInstances = 16;
    PluginLoader loader;
    const auto first = loadModule (loader, format, 512);
    double heap = 0.0;
    double resident = 0.0;

    for (auto _ : state)
    {
        std::vector<std::unique_ptr<HostSession>> sessions;
        const double heapBefore = heapMegabytes();
        const double residentBefore = residentMegabytes();

        for (int i = 0; i < extraInstances; ++i)
        {
            sessions.push_back (std::make_unique<HostSession> (loadModule (loader, format, 512), sampleRate, 512));
            sessions.back()->render (4096, { 512 });
        }

        heap = (heapMegabytes() - heapBefore) / extraInstances;
        resident = (residentMegabytes() - residentBefore) / extraInstances;
    }

    // The heap figure counts what the instances hold; the resident figure can
    // be lower when they reuse memory that earlier benchmarks freed.
    state.counters["heap_MB_per_instance"] = heap;
    state.counters["resident_MB_per_instance"] = resident;
    state.SetLabel (format == 0 ? "VST3" : "VST2");
}
} // namespace

BENCHMARK (processBlock)->ArgsProduct ({ { 0, 1 }, { 64, 512 } })->ArgNames ({ "vst2", "block" });
BENCHMARK (setState)
    ->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
    ->ArgNames ({ "vst2", "full" })
    ->Unit (benchmark::kMillisecond)
    ->Iterations (60);
BENCHMARK (getState)
    ->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
    ->ArgNames ({ "vst2", "full" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (createInstance)->Arg (0)->Arg (1)->ArgName ("vst2")->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (memoryPerInstance)->Arg (0)->Arg (1)->ArgName ("vst2")->Iterations (1)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceSystem;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

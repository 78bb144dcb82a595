// Cost of the built modules as a host sees it: processBlock at 48 kHz as a share
// of one core, the time to create an instance, the memory each further instance
// takes, and the time to set and get a full state. The figures are printed;
// nothing here is a pass/fail check.
#include "HostSession.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"
#include "TwelvePatternState.h"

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

// The chunks the plug-in itself writes once it holds each variant.
std::array<juce::MemoryBlock, 2> twelvePatternChunks (juce::AudioPluginInstance& plugin, bool full)
{
    std::array<juce::MemoryBlock, 2> chunks;

    for (int variant = 0; variant < 2; ++variant)
    {
        PluginStateChunk::write (plugin, PluginStateChunk::fromXml (*TwelvePatternState::document (full, variant)));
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

// The headless host's own share of a VST3 state call: the framework's VST3
// hosting hands the component state to the plug-in wrapped as XML with the
// bytes in base64, which it writes and reads again. A host that passes the
// bytes straight on spends none of this; the VST3 figures above include it.
void vst3HostWrapping (benchmark::State& state)
{
    const bool full = state.range (0) != 0;
    PluginLoader loader;
    HostSession session (loadModule (loader, 1, 512), sampleRate, 512);
    const auto chunk = twelvePatternChunks (session.plugin(), full)[0];

    for (auto _ : state)
    {
        juce::XmlElement hostState ("VST3PluginState");
        hostState.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);

        const auto unwrapped =
            juce::AudioProcessor::getXmlFromBinary (wrapped.getData(), static_cast<int> (wrapped.getSize()));
        juce::MemoryBlock componentState;
        componentState.fromBase64Encoding (unwrapped->getChildByName ("IComponent")->getAllSubText());
        benchmark::DoNotOptimize (componentState.getData());
    }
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
BENCHMARK (vst3HostWrapping)->Arg (0)->Arg (1)->ArgName ("full")->Unit (benchmark::kMillisecond);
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

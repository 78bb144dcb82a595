// What an instance costs a host while it sits in a project: the whole host
// process's CPU (all threads, the plug-in's included) as a share of one core,
// for the built VST3 and VST2 modules and for peer plug-ins of the same
// framework, side by side. Four phases: transport stopped without and with the
// editor open, then playing with and without it. An audio thread calls the
// plug-in in real time throughout (a host keeps processing while stopped), and
// the message thread blocks until its next event, as a DAW's GUI thread does;
// the pointer rests away from the editor. Each phase runs several times and the
// medians are printed. The figures are noisy: compare columns, not absolutes.
//
//   quendril_idle_bench [--seconds N] [--runs N] [--settle-seconds N] [--only NAME]
//
// Run it pinned to two cores (taskset -c 2,3 ...) on an otherwise quiet machine.
#include "CpuSeconds.h"
#include "EditorWindow.h"
#include "MessageLoopFor.h"
#include "PluginLoader.h"
#include "PluginStateChunk.h"
#include "PrivateXServer.h"
#include "XErrorTrap.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1400;
constexpr const char* peerDirectory = "/usr/lib/x86_64-linux-gnu/iem-plugin-suite/vst/";

struct Options
{
    int phaseSeconds = 15;
    int runs = 3;
    int settleSeconds = 3;
    juce::String only; // one subject by name, or all
};

struct Subject
{
    juce::String name;
    juce::File module;
    bool isQuendril;
};

enum Phase
{
    stoppedNoEditor,
    stoppedEditor,
    playingEditor,
    playingNoEditor,
    numPhases
};

constexpr const char* phaseNames[numPhases] = { "stopped, no editor", "stopped, editor open", "playing, editor open",
                                                "playing, no editor" };

class Transport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto sample = position.load();
        PositionInfo info;
        info.setIsPlaying (playing.load());
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (sample);
        info.setTimeInSeconds (static_cast<double> (sample) / sampleRate);
        info.setPpqPosition (static_cast<double> (sample) * bpm / (60.0 * sampleRate));
        return info;
    }

    std::atomic<bool> playing { false };
    std::atomic<juce::int64> position { 0 };
};

// Calls the plug-in once per block, at the pace of a sound card.
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& pluginToRun, Transport& transportToMove)
        : plugin (pluginToRun), transport (transportToMove),
          buffer (std::max ({ 2, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels() }), blockSize)
    {
        midi.ensureSize (4096);
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        auto next = std::chrono::steady_clock::now();
        const auto period = std::chrono::microseconds (static_cast<long long> (1.0e6 * blockSize / sampleRate));

        while (!stop)
        {
            buffer.clear();
            midi.clear();
            plugin.processBlock (buffer, midi);

            if (transport.playing)
                transport.position += blockSize;

            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& plugin;
    Transport& transport;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::atomic<bool> stop { false };
    std::thread thread;
};

// Every lane plays every step: the most the editor's step cells show.
juce::MemoryBlock allGatesOnState()
{
    juce::XmlElement state ("QUENDRIL");
    auto* pattern =
        state.createNewChildElement ("maintree")->createNewChildElement ("snapmain")->createNewChildElement ("snap1");

    for (const char lane : { 'A', 'B', 'C', 'D' })
        for (int step = 0; step < 16; ++step)
            pattern->setAttribute (juce::String ("B_") + lane + "_i" + juce::String (step + 10), 1);

    return PluginStateChunk::fromXml (state);
}

// One run of the four phases for a fresh instance; the share of a core per phase.
std::array<double, numPhases> measureRun (PluginLoader& loader, const Subject& subject, const Options& options)
{
    juce::String error;
    auto plugin = loader.load (subject.module, sampleRate, blockSize, error);

    if (plugin == nullptr)
        throw std::runtime_error (error.toStdString());

    if (subject.isQuendril)
        PluginStateChunk::write (*plugin, allGatesOnState());

    Transport transport;
    plugin->setPlayHead (&transport);
    plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    std::array<double, numPhases> cpuPercent {};
    std::unique_ptr<EditorWindow> window;

    {
        AudioThread audio (*plugin, transport);

        for (int phase = 0; phase < numPhases; ++phase)
        {
            transport.playing = phase == playingEditor || phase == playingNoEditor;
            const bool editorShown = phase == stoppedEditor || phase == playingEditor;

            if (editorShown && window == nullptr)
                window = std::make_unique<EditorWindow> (*plugin, juce::Point<int> { 0, 0 });
            else if (!editorShown)
                window.reset();

            juce::Desktop::getInstance().setMousePosition ({ screenWidth - 1, screenHeight - 1 });
            runMessageLoopFor (options.settleSeconds * 1000);

            const auto wallStart = std::chrono::steady_clock::now();
            const double cpuStart = processCpuSeconds();
            runMessageLoopFor (options.phaseSeconds * 1000);
            const double cpu = processCpuSeconds() - cpuStart;
            const double wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
            cpuPercent[static_cast<size_t> (phase)] = 100.0 * cpu / wall;
        }
    }

    window.reset();
    plugin->releaseResources();
    plugin->setPlayHead (nullptr);
    return cpuPercent;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

Options parseOptions (int argc, char** argv)
{
    Options options;

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String name (argv[i]);
        const int value = juce::jmax (1, juce::String (argv[i + 1]).getIntValue());

        if (name == "--only")
            options.only = argv[i + 1];
        else if (name == "--seconds")
            options.phaseSeconds = value;
        else if (name == "--runs")
            options.runs = value;
        else if (name == "--settle-seconds")
            options.settleSeconds = value;
    }

    return options;
}

std::vector<Subject> subjects (const juce::String& only)
{
    std::vector<Subject> list { { "QUENDRIL VST3", juce::File (QUENDRIL_VST3_MODULE), true },
                                { "QUENDRIL VST2", juce::File (QUENDRIL_VST2_MODULE), true } };

    for (const auto* peer : { "DualDelay", "StereoEncoder" })
    {
        const juce::File module (juce::String (peerDirectory) + "lib" + peer + ".so");

        if (module.existsAsFile())
            list.push_back ({ peer, module, false });
        else
            std::printf ("peer %s not found (%s): install the package iem-plugin-suite-vst to compare\n", peer,
                         module.getFullPathName().toRawUTF8());
    }

    if (only.isNotEmpty())
        list.erase (
            std::remove_if (list.begin(), list.end(), [&] (const Subject& subject) { return subject.name != only; }),
            list.end());

    return list;
}

void printTable (const std::vector<Subject>& list, const std::vector<std::array<std::vector<double>, numPhases>>& runs)
{
    std::printf ("\nmedian %% of one core, whole host process\n%-24s", "phase");

    for (const auto& subject : list)
        std::printf (" | %17s", subject.name.toRawUTF8());

    std::printf ("\n");

    for (int phase = 0; phase < numPhases; ++phase)
    {
        std::printf ("%-24s", phaseNames[phase]);

        for (const auto& perPhase : runs)
        {
            const auto& values = perPhase[static_cast<size_t> (phase)];
            const auto [low, high] = std::minmax_element (values.begin(), values.end());
            std::printf (" | %5.2f (%4.1f-%4.1f)", median (values), *low, *high);
        }

        std::printf ("\n");
    }
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);
    std::optional<PrivateXServer> server;

    if (std::getenv ("DISPLAY") == nullptr)
        server.emplace (screenWidth, screenHeight);

    XErrorTrap::install();
    const juce::ScopedJuceInitialiser_GUI juceSystem;
    PluginLoader loader;
    const auto list = subjects (options.only);
    std::vector<std::array<std::vector<double>, numPhases>> results (list.size());

    std::printf ("%d s per phase after %d s to settle, %d runs, %d-sample blocks at %.0f Hz, %.0f BPM\n",
                 options.phaseSeconds, options.settleSeconds, options.runs, blockSize, sampleRate, bpm);

    for (int run = 0; run < options.runs; ++run)
    {
        for (size_t index = 0; index < list.size(); ++index)
        {
            const auto cpu = measureRun (loader, list[index], options);
            std::printf ("run %d %-14s", run + 1, list[index].name.toRawUTF8());

            for (int phase = 0; phase < numPhases; ++phase)
            {
                results[index][static_cast<size_t> (phase)].push_back (cpu[static_cast<size_t> (phase)]);
                std::printf ("  %5.2f", cpu[static_cast<size_t> (phase)]);
            }

            std::printf ("\n");
            std::fflush (stdout);
        }
    }

    printTable (list, results);
    return 0;
}

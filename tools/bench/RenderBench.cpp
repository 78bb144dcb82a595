// Cost of an offline render: 64 bars at 120 BPM and 48 kHz, four lanes with
// every gate on. Prints the real-time factor (seconds of music rendered per
// second of wall-clock time, shown as a rate) and the events rendered.
#include "GlobalData.h"
#include "MidiFileGenerator.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double tempo = 120.0;
constexpr int bars = 64;

// Every lane plays its own range of notes, so that none is dropped as a duplicate.
void writeBusyPattern (GlobalData& data)
{
    data.setValueFromId ("A_a", 7.0f);
    data.setValueFromId ("A_b", 0.3f);

    for (int lane = 0; lane < 4; ++lane)
    {
        const juce::String lanePrefix = RowKeys::lanePrefixes[static_cast<size_t> (lane)];

        for (int step = 0; step < 16; ++step)
        {
            const auto number = juce::String (step + 10);
            const float pitch = 0.25f * static_cast<float> (lane) + 0.012f * static_cast<float> (step);
            data.setValueFromId ("B_" + lanePrefix + "i" + number, 1.0f);
            data.setValueFromId ("C_" + lanePrefix + "i" + number, pitch);
        }
    }
}

void renderSixtyFourBars (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    GlobalData data;
    writeBusyPattern (data);
    data.tempoBpm = tempo;

    MidiFileGenerator generator (data);
    generator.prepare (sampleRate, static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        generator.reset();
        generator.generateSequence (bars);
        benchmark::DoNotOptimize (generator.getPublishedSequence().getNumEvents());
    }

    const double musicSeconds = bars * 4 * 60.0 / tempo;
    state.counters["realtime_factor"] =
        benchmark::Counter (musicSeconds * static_cast<double> (state.iterations()), benchmark::Counter::kIsRate);
    state.counters["events"] = static_cast<double> (generator.getPublishedSequence().getNumEvents());
}
} // namespace

BENCHMARK (renderSixtyFourBars)->Arg (512)->Unit (benchmark::kMillisecond)->UseRealTime();

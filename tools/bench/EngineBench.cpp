// Cost of the live engine's block processing: four lanes with every gate on,
// at 48 kHz. Prints nanoseconds per sample and the share of one core in
// millionths (1000 ppm = 0.1 %).
#include "GlobalData.h"
#include "MainEngine.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;

void fillEveryGate (GlobalData& data)
{
    data.setValueFromId ("A_a", 7.0f);

    for (const char* lane : { "A_", "B_", "C_", "D_" })
    {
        for (int step = 0; step < 16; ++step)
        {
            const auto number = juce::String (step + 10);
            data.setValueFromId (juce::String ("B_") + lane + "i" + number, 1.0f);
            data.setValueFromId (juce::String ("C_") + lane + "i" + number, 0.05f * static_cast<float> (step));
        }
    }
}

void mainEngineBlock (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    juce::ScopedJuceInitialiser_GUI juce;
    GlobalData data;
    fillEveryGate (data);
    MainEngine engine (data);
    engine.prepare (sampleRate, blockSize);

    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying (true);
    position.setBpm (120.0);
    double ppq = 0.0;
    const double beatsPerBlock = blockSize / (sampleRate * 60.0 / 120.0);

    const auto begin = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        position.setPpqPosition (ppq);
        midi.clear();
        engine.processBlock (midi, position, blockSize);
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
        ppq += beatsPerBlock;
    }

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    const auto samples = static_cast<double> (state.iterations()) * blockSize;
    state.counters["ns_per_sample"] = elapsed.count() * 1.0e9 / samples;
    // Millionths of one core spent per second of audio (1000 = 0.1 %).
    state.counters["core_ppm_at_48k"] = elapsed.count() / (samples / sampleRate) * 1.0e6;
}
} // namespace

BENCHMARK (mainEngineBlock)->Arg (64)->Arg (512);

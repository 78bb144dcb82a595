#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Cycles of 16 steps per second for a rate index (clock division + 7) and tempo.
float getClockRate (int rateIndex, float tempo) noexcept;
// Length of one step in bars times 240, for a rate index; 1 outside the table.
float stepSamplesFactor (int rateIndex) noexcept;

// The step clock: a phase ramp that runs from 0 to 1 once per 16-step cycle,
// sample by sample, gliding between rates over 5 ms and locked to the host's
// musical position at every block.
class ClockPhasor
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    void setBpm (double tempo) noexcept;
    void setTargetRate (float increment) noexcept;
    void syncPhase (double positionInBeats) noexcept;
    void render (float* block, int numSamples) noexcept;
    // Renders numSamples values and then the value of the following sample into
    // block[numSamples], leaving the clock as after numSamples.
    void renderWithLookahead (float* block, int numSamples) noexcept;
    float setRateIndex (int rateIndex, float inverseTempo) noexcept;

    float getSampleRate() const noexcept { return sampleRate; }
    float getInverseSampleRate() const noexcept { return inverseSampleRate; }
    double getPhase() const noexcept { return phase; }

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> rateSmoother;
    float sampleRate = 48000.0f;
    float inverseSampleRate = 1.0f / 48000.0f;
    float samplesPerBeat = 24000.0f;
    float bpm = 120.0f;
    double phase = 0.0;
    float steadyIncrement = 0.0f;
    float stepSamples = 0.0f;
    bool freshStart = true;
};

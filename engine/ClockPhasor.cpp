/*
 * Turns a rate index and a tempo into a phase ramp that the engine steps through. getClockRate and
 * stepSamplesFactor read the per-index tables, and ClockPhasor adds a per-sample increment to a
 * double phase that wraps into 0..1. prepare fixes the sample rate and glide length and then
 * resets. Each block then calls setBpm, setTargetRate, optionally syncPhase, and then render or
 * renderWithLookahead. steadyIncrement is the last rate the smoother settled on, and it links
 * rendering to syncPhase.
 */
#include "ClockPhasor.h"

#include "EngineTiming.h"
#include "FloatCompare.h"

#include <array>
#include <cmath>

namespace
{
constexpr int numRateIndices = 21;
constexpr auto minimumTempo = static_cast<float> (EngineTiming::minimumTempo);
constexpr float minimumSampleRate = 1000.0f;
constexpr float glideSeconds = 0.005f;

// Length of one step in bars: a multiplier of the bar, or, for the triplet
// values, a divisor of it.
struct StepLength
{
    float barMultiplier;
    int barDivisor;
};

// An entry with barDivisor above zero ignores its multiplier; all others use only the multiplier.
constexpr std::array<StepLength, numRateIndices> stepLengths { {
    { 128.0f, 0 },  { 64.0f, 0 }, { 32.0f, 0 },    { 16.0f, 0 }, { 8.0f, 0 },      { 4.0f, 0 },   { 2.0f, 0 },
    { 1.0f, 0 },    { 0.5f, 0 },  { 0.0f, 3 },     { 0.25f, 0 }, { 0.0f, 6 },      { 0.125f, 0 }, { 0.0f, 12 },
    { 0.0625f, 0 }, { 0.0f, 24 }, { 0.03125f, 0 }, { 0.0f, 48 }, { 0.015625f, 0 }, { 0.0f, 96 },  { 0.0078125f, 0 },
} };

// 240 ticks per step times the step length in bars, as single-precision values.
constexpr std::array<float, numRateIndices> stepSampleFactors {
    30720.0f, 15360.0f, 7680.0f, 3840.0f, 1920.0f,   960.0f, 480.0f,     240.0f, 120.0f,     80.0f,  60.0f,
    40.0f,    30.0f,    20.0f,   15.0f,   9.999999f, 7.5f,   4.9999995f, 3.75f,  2.4999995f, 1.875f,
};

bool isRateIndex (int rateIndex) noexcept
{
    return rateIndex >= 0 && rateIndex < numRateIndices;
}
} // namespace

// Example: tempo 120 gives 2 seconds per bar, and index 11 divides that by 6, so a step lasts 1/3
// s and the result is 3 × 0.0625 = 0.1875 cycles per second. Tempos below the minimum play at the
// minimum, and an index outside the table gives 0.0625.
float getClockRate (int rateIndex, float tempo) noexcept
{
    if (!isRateIndex (rateIndex))
        return 0.0625f;

    const float secondsPerBar = (1.0f / std::max (tempo, minimumTempo)) * 60.0f * 4.0f;
    const auto& length = stepLengths[rateIndex];
    const float secondsPerStep = length.barDivisor > 0 ? secondsPerBar / static_cast<float> (length.barDivisor)
                                                       : secondsPerBar * length.barMultiplier;
    return (1.0f / secondsPerStep) * 0.0625f;
}

float stepSamplesFactor (int rateIndex) noexcept
{
    return isRateIndex (rateIndex) ? stepSampleFactors[rateIndex] : 1.0f;
}

void ClockPhasor::prepare (double newSampleRate)
{
    // Sample rates below 1000 Hz are raised to 1000. The glide spans floor(rate × 5 ms) samples,
    // which is 240 at 48 kHz.
    sampleRate = std::max (static_cast<float> (newSampleRate), minimumSampleRate);
    inverseSampleRate = 1.0f / sampleRate;
    rateSmoother.reset (static_cast<int> (std::floor (sampleRate * glideSeconds)));
    samplesPerBeat = sampleRate * 60.0f / bpm;
    reset();
}

void ClockPhasor::reset() noexcept
{
    phase = 0.0;
    // Jumps the smoother to its target, so a reset keeps the last rate but drops any glide in
    // progress.
    rateSmoother.setCurrentAndTargetValue (rateSmoother.getTargetValue());
    steadyIncrement = 0.0f;
    freshStart = true;
}

void ClockPhasor::setBpm (double tempo) noexcept
{
    bpm = std::max (static_cast<float> (tempo), minimumTempo);
    samplesPerBeat = sampleRate * 60.0f / bpm;
}

void ClockPhasor::setTargetRate (float increment) noexcept
{
    // The first rate after a reset applies at once, so that the very first block
    // already follows the host's position instead of gliding up from rest.
    if (freshStart)
    {
        rateSmoother.setCurrentAndTargetValue (increment);
        steadyIncrement = increment;
        freshStart = false;
        return;
    }

    // A target within tolerance of the current one is skipped, so tiny differences from block to
    // block never restart a glide.
    if (approximatelyEqualDefault (increment, rateSmoother.getTargetValue()))
        return;

    rateSmoother.setTargetValue (increment);
}

void ClockPhasor::syncPhase (double positionInBeats) noexcept
{
    // steadyIncrement is in cycles per sample, so beats × samples per beat × increment gives
    // cycles. At 48 kHz, 120 bpm and one bar per step, 8 beats give 0.125, which is two of sixteen
    // steps. The settled rate is used here, not the gliding one.
    const double cycles =
        std::abs (positionInBeats) * static_cast<double> (steadyIncrement) * static_cast<double> (samplesPerBeat);
    phase = cycles - std::floor (cycles);
}

void ClockPhasor::render (float* block, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // While the smoother glides, steadyIncrement keeps the rate it last settled on.
    if (!rateSmoother.isSmoothing())
        steadyIncrement = rateSmoother.getTargetValue();

    // The phase accumulates in double precision, so that a long block ends where
    // many short ones would.
    for (int i = 0; i < numSamples; ++i)
    {
        phase += static_cast<double> (rateSmoother.getNextValue());

        if (phase > 1.0)
            phase -= std::floor (phase);

        block[i] = static_cast<float> (phase);
    }
}

void ClockPhasor::renderWithLookahead (float* block, int numSamples) noexcept
{
    render (block, numSamples);

    // block must hold numSamples + 1 values. The saved state is restored so that the lookahead
    // sample does not advance the clock.
    const auto smootherAfterBlock = rateSmoother;
    const double phaseAfterBlock = phase;
    const float steadyAfterBlock = steadyIncrement;

    render (block + numSamples, 1);

    rateSmoother = smootherAfterBlock;
    phase = phaseAfterBlock;
    steadyIncrement = steadyAfterBlock;
}

float ClockPhasor::setRateIndex (int rateIndex, float inverseTempo) noexcept
{
    // Example: inverseTempo 1/120, index 7 with factor 240, and 48 kHz give 96000 samples, which
    // is two seconds.
    stepSamples = inverseTempo * stepSamplesFactor (rateIndex) * sampleRate;
    return stepSamples;
}

/*
 * Drives one block of the sequencer. renderTicks runs the clock and swing warp into workBuffer as
 * ticks, and runLanes lets each lane read those ticks and add its new notes to newEvents. prepare
 * sizes the buffer and must come before any block. reset returns the clock, the lanes, the bar
 * counter and lastRampEnd to their starting state.
 */
#include "EngineCore.h"

#include <algorithm>

namespace
{
constexpr int rateIndexOfFirstDivision = 7;
} // namespace

// The four lanes, numbered 0 to 3, share the same data, timing and offline flag.
EngineCore::EngineCore (GlobalData& data, EngineTiming& engineTiming, bool offline)
    : globalData (data), timing (engineTiming), lanes { LaneEngine { 0, data, engineTiming, offline },
                                                        LaneEngine { 1, data, engineTiming, offline },
                                                        LaneEngine { 2, data, engineTiming, offline },
                                                        LaneEngine { 3, data, engineTiming, offline } }
{
}

void EngineCore::prepare (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    // One slot beyond the largest block holds the lookahead tick, so the buffer always has at
    // least two slots; getMaximumBlockSize subtracts that slot again.
    workBuffer.assign (static_cast<std::size_t> (std::max (maximumBlockSize, 1) + 1), 0.0f);
    clock.prepare (newSampleRate);
    reset();
}

void EngineCore::reset() noexcept
{
    std::fill (workBuffer.begin(), workBuffer.end(), 0.0f);
    clock.reset();

    for (auto& lane : lanes)
        lane.reset();

    timing.barCounter = 0;
    lastRampEnd = 0.0f;
}

const float* EngineCore::renderTicks (double positionInBeats, bool syncToPosition, float tempo, float inverseTempo,
                                      int numSamples) noexcept
{
    jassert (numSamples > 0 && numSamples <= getMaximumBlockSize());

    const int rate = rateIndex();
    float* ramp = workBuffer.data();

    // setBpm must come first, because syncPhase converts the position with the samples per beat
    // that setBpm sets. The target rate is given in cycles per sample.
    clock.setBpm (tempo);
    clock.setTargetRate (std::abs (getClockRate (rate, tempo)) * clock.getInverseSampleRate());

    if (syncToPosition)
        clock.syncPhase (positionInBeats);

    clock.renderWithLookahead (ramp, numSamples);
    swingWarp.setSwing (globalData.swingAmount);
    // The warp covers the lookahead value as well, so the ramp end compared below already includes
    // swing.
    swingWarp.apply (ramp, numSamples + 1);
    timing.swingFactor = swingWarp.getFactor();

    // The ramp fell back: the cycle wrapped, or the position jumped back.
    const float rampEnd = ramp[numSamples];

    if (lastRampEnd > rampEnd)
        timing.barCounter = timing.barCounter + 1;

    lastRampEnd = rampEnd;
    timing.stepSamples = clock.setRateIndex (rate, inverseTempo);

    // Scaling comes after the comparison, because lastRampEnd is kept in ramp units of 0..1.
    for (int i = 0; i <= numSamples; ++i)
        ramp[i] *= ticksPerCycle;

    return ramp;
}

void EngineCore::runLanes (bool loopEndPending, const ScaleTables& scale, int numSamples) noexcept
{
    newEvents.clear();

    for (auto& lane : lanes)
        lane.processStep (loopEndPending, workBuffer.data(), numSamples, newEvents, scale);
}

float EngineCore::stepLengthInSamples (float inverseTempo) const noexcept
{
    return inverseTempo * stepSamplesFactor (rateIndex()) * clock.getSampleRate();
}

int EngineCore::chunkLength (float inverseTempo) const noexcept
{
    constexpr float longestChunk = 256.0f;
    // Uses half a step, at most 256 samples, at least 1 and never more than the block size. At 48
    // kHz, 120 bpm and index 11, a step is 16000 samples, so chunks are 256.
    const auto halfStep = static_cast<int> (std::min (stepLengthInSamples (inverseTempo) / 2.0f, longestChunk));
    return std::clamp (halfStep, 1, getMaximumBlockSize());
}

int EngineCore::rateIndex() const noexcept
{
    // Division 0 maps to index 7, a step of one bar; the default division 4 maps to index 11.
    return std::clamp (globalData.clockDivision.get(), 0, SequenceLimits::numClockDivisions - 1)
           + rateIndexOfFirstDivision;
}

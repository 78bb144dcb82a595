#include "EngineCore.h"

#include <algorithm>

namespace
{
constexpr int rateIndexOfFirstDivision = 7;
} // namespace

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
    workBuffer.assign (static_cast<std::size_t> (std::max (maximumBlockSize, 1)), 0.0f);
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

    const int rateIndex = std::clamp (globalData.clockDivision.get(), 0, SequenceLimits::numClockDivisions - 1)
                          + rateIndexOfFirstDivision;
    float* ramp = workBuffer.data();

    clock.setTargetRate (std::abs (getClockRate (rateIndex, tempo)) * clock.getInverseSampleRate());

    if (syncToPosition)
        clock.syncPhase (positionInBeats);

    clock.render (ramp, numSamples);
    swingWarp.setSwing (globalData.swingAmount);
    swingWarp.apply (ramp, numSamples);
    timing.swingFactor = swingWarp.getFactor();

    // The ramp fell back: the cycle wrapped, or the position jumped back.
    const float rampEnd = ramp[numSamples - 1];

    if (lastRampEnd > rampEnd)
        timing.barCounter = timing.barCounter + 1;

    lastRampEnd = rampEnd;
    timing.stepSamples = clock.setRateIndex (rateIndex, inverseTempo);

    for (int i = 0; i < numSamples; ++i)
        ramp[i] *= ticksPerCycle;

    return ramp;
}

void EngineCore::runLanes (bool loopEndPending, const ScaleTables& scale, int numSamples) noexcept
{
    newEvents.clear();

    for (auto& lane : lanes)
        lane.processStep (loopEndPending, workBuffer.data(), numSamples, newEvents, scale);
}

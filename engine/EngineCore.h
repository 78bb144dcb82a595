#pragma once

#include "ClockPhasor.h"
#include "LaneEngine.h"
#include "SoundingNotes.h"
#include "SwingWarp.h"

#include <vector>

// What the live engine and the offline renderer share: the clock with its swing
// warp, the four lanes and the note lists. One block: renderTicks turns the
// position into one tick per sample, runLanes queues the block's new notes.
class EngineCore
{
public:
    static constexpr float ticksPerCycle = 3839.78f;

    EngineCore (GlobalData& data, EngineTiming& timing, bool offline);

    void prepare (double sampleRate, int maximumBlockSize);
    void reset() noexcept;
    void setBpm (double tempo) noexcept { clock.setBpm (tempo); }

    // Clock, swing warp, cycle count and step length for one block of at most
    // the prepared size. With syncToPosition the ramp is locked to positionInBeats.
    const float* renderTicks (double positionInBeats, bool syncToPosition, float tempo, float inverseTempo,
                              int numSamples) noexcept;
    void runLanes (bool loopEndPending, const ScaleTables& scale, int numSamples) noexcept;

    int getMaximumBlockSize() const noexcept { return static_cast<int> (workBuffer.size()); }
    double getSampleRate() const noexcept { return sampleRate; }

    NoteEventList newEvents;
    SoundingNotes sounding;

private:
    GlobalData& globalData;
    EngineTiming& timing;
    ClockPhasor clock;
    SwingWarp swingWarp;
    std::vector<float> workBuffer;
    std::array<LaneEngine, SequenceLimits::numLanes> lanes;
    double sampleRate = 1000.0;
    float lastRampEnd = 0.0f;
};

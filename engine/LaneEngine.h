#pragma once

#include "NoteEventList.h"
#include "RowEngines.h"

// Plays one lane: detects pattern changes and triggers, lets its five rows write
// one StepNote per block and turns a gated step into a NoteEvent.
class LaneEngine
{
public:
    LaneEngine (int lane, GlobalData& data, EngineTiming& timing, bool offline);

    void reset() noexcept;
    // ticks holds numSamples + 1 values: the last one is the next block's first sample.
    void processStep (bool loopEndPending, const float* ticks, int numSamples, NoteEventList& newEvents,
                      const ScaleTables& scale) noexcept;

private:
    void queueNote (const StepNote& note, NoteEventList& newEvents, const ScaleTables& scale) const noexcept;
    bool takeTrigger() noexcept;

    const int lane;
    const bool offline;
    int lastPattern = -1;
    StepOnOffRowEngine gateRowEngine;
    PitchRowEngine pitchRowEngine;
    StepLengRowEngine lengthRowEngine;
    SlideRowEngine holdRowEngine;
    VeloRowEngine velocityRowEngine;
    GlobalData& globalData;
    EngineTiming& timing;
};

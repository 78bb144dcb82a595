/*
 * Runs one lane step by step. processStep compares the current pattern with the one it saw last
 * and takes the lane's pending trigger. It then hands one shared StepNote to the gate, pitch,
 * velocity, length and hold rows in that order. A note whose gate ends up set goes to queueNote,
 * which maps its pitch through the scale tables and turns its length into samples from the shared
 * EngineTiming. reset puts the rows back to their start and forgets the last pattern, so the next
 * step is never taken for a pattern change.
 */
#include "LaneEngine.h"

#include "NoteMapping.h"

#include <algorithm>

LaneEngine::LaneEngine (int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
    : lane (laneIndex), offline (isOffline), gateRowEngine (laneIndex, data, engineTiming, isOffline),
      pitchRowEngine (laneIndex, data, engineTiming, isOffline),
      lengthRowEngine (laneIndex, data, engineTiming, isOffline),
      holdRowEngine (laneIndex, data, engineTiming, isOffline),
      velocityRowEngine (laneIndex, data, engineTiming, isOffline), globalData (data), timing (engineTiming)
{
}

void LaneEngine::reset() noexcept
{
    gateRowEngine.reset();
    pitchRowEngine.reset();
    lengthRowEngine.reset();
    holdRowEngine.reset();
    velocityRowEngine.reset();
    lastPattern = -1;
}

// The flag is read and cleared in one atomic step, so each trigger reaches a single step.
bool LaneEngine::takeTrigger() noexcept
{
    // The offline renderer never consumes the live engine's triggers.
    return !offline && globalData.laneTrigger[lane].exchange (false);
}

void LaneEngine::processStep (bool loopEndPending, const float* ticks, int numSamples, NoteEventList& newEvents,
                              const ScaleTables& scale) noexcept
{
    StepNote note;
    const int pattern = std::clamp (globalData.currentPattern.get(), 0, SequenceLimits::numPatterns - 1);
    bool patternChanged = false;

    // A lastPattern of -1 means no step has run since a reset, so neither a switch nor a forced
    // reload counts. Only the live engine rewinds the bar counter.
    if (lastPattern >= 0 && (pattern != lastPattern || globalData.forcePatternReload))
    {
        patternChanged = true;

        if (globalData.resetOnPatternChange && !offline)
            timing.barCounter = 0;
    }

    const bool trigger = takeTrigger();

    // When advanceMode is 2, a trigger itself opens the gate at the trigger's sample, kept inside
    // the block. For example, sample 600 in a 512-sample block starts at 511, and an empty block
    // gives 0.
    if (trigger && globalData.advanceMode == 2)
    {
        note.gate = true;
        note.startSample = std::clamp (globalData.laneTriggerSample[lane].get(), 0, std::max (numSamples - 1, 0));
    }

    // All rows write into the same note in this fixed order, so a later row sees whatever fields
    // an earlier one has set.
    for (RowEngineBase* row : std::initializer_list<RowEngineBase*> {
             &gateRowEngine, &pitchRowEngine, &velocityRowEngine, &lengthRowEngine, &holdRowEngine })
        row->process (loopEndPending, patternChanged, ticks, numSamples, note, pattern, trigger);

    if (note.gate)
        queueNote (note, newEvents, scale);

    // This is stored only after the rows have run, so the next step compares against this one.
    lastPattern = pattern;
}

// The note is dropped if the lane is muted, if its length comes to no samples, or if the same note
// number is already queued in this block, in which case the first note queued wins.
void LaneEngine::queueNote (const StepNote& note, NoteEventList& newEvents, const ScaleTables& scale) const noexcept
{
    if (globalData.laneMute[lane])
        return;

    const int lengthSamples = noteLengthInSamples (note.length, timing.stepSamples, timing.swingFactor, timing.oddStep);

    if (lengthSamples <= 0)
        return;

    NoteMappingSettings settings;
    settings.transpose = globalData.transpose;
    settings.transposeBeforeScale = globalData.transposeBeforeScale;
    settings.octave = globalData.octave;
    // Scale indices outside 0 to 11 are pinned to the nearest end.
    settings.scaleIndex = std::clamp (globalData.scaleData.scaleIndex.get(), 0, 11);
    settings.scaleMode = globalData.scaleData.scaleMode;

    // The result is kept within the MIDI note range whatever the transpose and octave add up to.
    const int noteNumber = std::clamp (mapPitchToNote (note.pitch, settings, scale), 0, 127);

    for (const auto& queued : newEvents)
        if (queued.note == noteNumber)
            return;

    NoteEvent event;
    event.lane = lane;
    event.note = noteNumber;
    // samplesLeft counts from the start of the block, so startSample 10 with a length of 100 gives
    // 111.
    event.samplesLeft = note.startSample + 1 + lengthSamples;
    event.hold = note.hold;
    event.startSample = note.startSample;
    event.velocity = static_cast<float> (note.velocity);
    event.channel = 1;
    newEvents.add (event);
}

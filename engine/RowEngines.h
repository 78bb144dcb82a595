/*
 * Five final row engines, one per row type. Each one fixes its type when it constructs
 * RowEngineBase and overrides only writeStepValue to fill its own field of the lane's StepNote.
 */
#pragma once

#include "RowEngineBase.h"

/* Writes note.gate and the step's start sample. As the gate row, its clock advance is also the one
   that sets timing.oddStep. */
class StepOnOffRowEngine final : public RowEngineBase
{
public:
    StepOnOffRowEngine (int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
        : RowEngineBase (gateRow, laneIndex, data, engineTiming, isOffline)
    {
    }

private:
    void writeStepValue (StepNote& note, int pattern) noexcept override;
};

/* Writes the raw step value to note.pitch, without scaling it. */
class PitchRowEngine final : public RowEngineBase
{
public:
    PitchRowEngine (int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
        : RowEngineBase (pitchRow, laneIndex, data, engineTiming, isOffline)
    {
    }

private:
    void writeStepValue (StepNote& note, int pattern) noexcept override;
};

/* Writes note.length as the step value scaled into the row's range. */
class StepLengRowEngine final : public RowEngineBase
{
public:
    StepLengRowEngine (int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
        : RowEngineBase (lengthRow, laneIndex, data, engineTiming, isOffline)
    {
    }

private:
    void writeStepValue (StepNote& note, int pattern) noexcept override;
};

/* Sets note.hold when the step value is non-zero. */
class SlideRowEngine final : public RowEngineBase
{
public:
    SlideRowEngine (int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
        : RowEngineBase (holdRow, laneIndex, data, engineTiming, isOffline)
    {
    }

private:
    void writeStepValue (StepNote& note, int pattern) noexcept override;
};

/* Writes note.velocity, scaled into the row's range in the same way as length. */
class VeloRowEngine final : public RowEngineBase
{
public:
    VeloRowEngine (int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
        : RowEngineBase (velocityRow, laneIndex, data, engineTiming, isOffline)
    {
    }

private:
    void writeStepValue (StepNote& note, int pattern) noexcept override;
};

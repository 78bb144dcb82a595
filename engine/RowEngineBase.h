#pragma once

#include "EngineTiming.h"
#include "GlobalData.h"
#include "NoteEvent.h"

#include <array>

// Plays one step row of one lane: decides once per block whether a new step
// begins (by clock, gate or trigger), maps its running count to a step through
// its play direction and length, and writes the step's value into the lane's
// StepNote. Subclasses differ only in the record they read and what they write.
class RowEngineBase
{
public:
    RowEngineBase (int rowType, int lane, GlobalData& data, EngineTiming& timing, bool offline);
    virtual ~RowEngineBase() = default;

    void process (bool loopEndPending, bool patternChanged, const float* ticks, int numSamples, StepNote& note,
                  int pattern, bool trigger) noexcept;
    void computeStep() noexcept;
    void reset() noexcept;

    int getStep() const noexcept { return step; }

protected:
    virtual void loadPatternSettings (int pattern) noexcept;
    virtual void writeStepValue (StepNote& note, int pattern) noexcept = 0;
    virtual int getAdvanceMode (int pattern) const noexcept;

    RowData& rowData() noexcept { return globalData.rowOfType (rowType, lane); }
    float stepValue (int pattern) noexcept { return rowData().stepValues[pattern][step]; }
    int getStepStartSample() const noexcept { return stepStartSample; }

    const int rowType;
    const int lane;

private:
    bool advanceByClock (bool loopEndPending, const float* ticks, int numSamples) noexcept;
    bool advanceByCount() noexcept;
    static int findStepStart (const float* ticks, int numSamples, int tickStep) noexcept;
    int drawFromShuffleBag (int rowLength) noexcept;
    void refillShuffleBag (int rowLength) noexcept;
    void reseed() noexcept;

    int lastTick = -1;
    int lastStep = 15;
    int step = 0;
    int counter = 0;
    int playMode = 0;
    int stepStartSample = 0;
    const bool offline;
    GlobalData& globalData;
    EngineTiming& timing;
    bool restartPending = false;
    int restartStep = 0;
    std::array<int, SequenceLimits::numSteps> shuffleBag {};
    int shuffleBagSize = 0;
    int shuffleBagNext = 0;
    juce::Random random { 1 };
};

// Writes playheadStep and then playheadChanged into the record whose storage
// kind equals the row type (the panels read it with the same numbering).
void updatePlayhead (GlobalData& data, int step, int rowType, int lane) noexcept;

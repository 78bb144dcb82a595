/*
 * Moves one step row through its steps. Each block, process picks how the row advances (tick
 * clock, the lane's gate or a trigger) and turns the running counter into a step using the play
 * direction and last step. The subclass then writes that step's value into the StepNote. Last step
 * and play mode are reloaded from the shared RowData every block, so edits apply from the next
 * step. The random and shuffle directions draw from a juce::Random that is reseeded on each reset.
 * Outside offline renders the chosen step is also written to the row's playhead record.
 */
#include "RowEngineBase.h"

#include <algorithm>
#include <random>

namespace
{
constexpr int ticksPerStep = 240;
constexpr int maxShuffleDraws = 32;

enum AdvanceMode
{
    clockAdvance = 0,
    gateAdvance = 1,
    triggerAdvance = 2
};

enum PlayMode
{
    forward = 0,
    backward = 1,
    pingPong = 2,
    pingPongRepeatingEnds = 3,
    randomStep = 4,
    shuffle = 5
};

// There are 240 ticks per step, wrapped to the row: tick 1000 is step 4.
int tickStepOf (float tick) noexcept
{
    return (static_cast<int> (tick) / ticksPerStep) % SequenceLimits::numSteps;
}

// Remainder that is never negative, whatever the sign of the count.
int wrap (int count, int period) noexcept
{
    const int remainder = count % period;
    return remainder < 0 ? remainder + period : remainder;
}
} // namespace

RowEngineBase::RowEngineBase (int type, int laneIndex, GlobalData& data, EngineTiming& engineTiming, bool isOffline)
    : rowType (type), lane (laneIndex), offline (isOffline), globalData (data), timing (engineTiming)
{
    reseed();
}

void RowEngineBase::reseed() noexcept
{
    const auto ticks = juce::Time::getHighResolutionTicks();
    // Row type and lane go into the high bits, so engines seeded in the same instant still get
    // different seeds.
    random.setSeed (ticks ^ (static_cast<juce::int64> (rowType * 4 + lane) << 40));
}

void RowEngineBase::reset() noexcept
{
    // -1 never equals a real tick step, so the first clocked block after a reset always advances;
    // count-based advancing then starts from 0.
    lastTick = -1;
    reseed();
    step = 0;
    counter = 0;
    restartStep = 0;
    restartPending = false;
    shuffleBagSize = 0;
    shuffleBagNext = 0;
}

void RowEngineBase::loadPatternSettings (int pattern) noexcept
{
    auto& data = rowData();
    lastStep = std::clamp (data.lastStep[pattern].get(), 0, SequenceLimits::numSteps - 1);
    playMode = data.playMode[pattern];
}

int RowEngineBase::getAdvanceMode (int) const noexcept
{
    return globalData.advanceMode;
}

void RowEngineBase::process (bool loopEndPending, bool patternChanged, const float* ticks, int numSamples,
                             StepNote& note, int pattern, bool trigger) noexcept
{
    // The restart point is only taken at the next clock advance, where the new tick step is known.
    if (patternChanged)
        restartPending = true;

    loadPatternSettings (pattern);
    const int mode = getAdvanceMode (pattern);
    const bool isGate = rowType == gateRow;
    bool advanced = false;

    // In trigger mode the gate row never advances. In gate mode the other rows advance on
    // note.gate as the gate row left it, so the gate row has to process the same note first.
    if (mode == triggerAdvance)
        advanced = trigger && !isGate && advanceByCount();
    else if (mode == gateAdvance && !isGate)
        advanced = note.gate && advanceByCount();
    else
        advanced = advanceByClock (loopEndPending, ticks, numSamples);

    if (!advanced)
        return;

    computeStep();
    writeStepValue (note, pattern);

    if (!offline)
        updatePlayhead (globalData, step, rowType, lane);
}

bool RowEngineBase::advanceByCount() noexcept
{
    ++lastTick;
    counter = lastTick;
    return true;
}

bool RowEngineBase::advanceByClock (bool loopEndPending, const float* ticks, int numSamples) noexcept
{
    // An empty block never advances. Otherwise ticks must hold numSamples + 1 entries, because the
    // last one is read below.
    if (numSamples <= 0)
        return false;

    // The step of the block's last sample decides; ticks[numSamples] is the
    // next block's first sample, so a step beginning there is taken now.
    const int tickStep = tickStepOf (ticks[numSamples]);

    if (loopEndPending || tickStep == lastTick)
        return false;

    if (restartPending)
    {
        restartStep = tickStep;
        restartPending = false;
    }

    // Only the gate row records whether the step is odd; this sets the swing of the note length.
    if (rowType == gateRow)
        timing.oddStep = (tickStep % 2) != 0;

    lastTick = tickStep;
    // The counter runs across bars: bar 3, tick step 5 with 16 steps gives 53.
    counter = timing.barCounter * SequenceLimits::numSteps + tickStep;

    if (globalData.resetOnPatternChange && !offline)
    {
        // Counting from the step where the pattern changed makes the new pattern begin at its
        // first step.
        counter -= restartStep;

        if (counter < 0)
            counter *= lastStep;
    }

    if (rowType == gateRow)
        stepStartSample = findStepStart (ticks, numSamples, tickStep);

    return true;
}

// The sample at which the step begins: numSamples when it begins on the next
// block's first sample. A step already running at the block's first sample (a
// start or a jump of the position) plays at once, except that step 0 then
// sounds one sample later, so the first note after a start comes at sample 1.
int RowEngineBase::findStepStart (const float* ticks, int numSamples, int tickStep) noexcept
{
    if (tickStepOf (ticks[0]) == tickStep)
        return tickStep == 0 ? 1 : 0;

    int start = 1;

    // Otherwise this finds the first sample whose tick step matches; if none matches, the result
    // is numSamples.
    while (start < numSamples && tickStepOf (ticks[start]) != tickStep)
        ++start;

    return start;
}

void RowEngineBase::computeStep() noexcept
{
    const int length = lastStep + 1;

    switch (playMode)
    {
        // Forward with last step 3: counters 0..5 give steps 0 1 2 3 0 1.
        case forward: step = std::min (wrap (counter, length), SequenceLimits::numSteps - 1); break;
        case backward: step = std::max (length - 1 - wrap (counter, length), 0); break;
        case pingPong:
        {
            // Length 4 gives period 6 and steps 0 1 2 3 2 1, with each end played once. A one-step
            // row has no period and stays at 0.
            const int period = 2 * length - 2;

            if (period <= 0)
            {
                step = 0;
                break;
            }

            const int e = wrap (counter, period);
            step = e < length ? e : period - e;
            break;
        }
        case pingPongRepeatingEnds:
        {
            // Length 4 gives period 8 and steps 0 1 2 3 3 2 1 0, with each end played twice.
            const int period = 2 * length;
            const int e = wrap (counter, period);
            step = e < length ? e : period - 1 - e;
            break;
        }
        case randomStep: step = std::clamp (random.nextInt (length) % length, 0, SequenceLimits::numSteps - 1); break;
        case shuffle: step = drawFromShuffleBag (length); break;
        default: break; // an unknown direction keeps the step
    }
}

int RowEngineBase::drawFromShuffleBag (int rowLength) noexcept
{
    // This tries at most maxShuffleDraws candidates; if all of them lie beyond the row, step 0 is
    // returned.
    for (int draw = 0; draw < maxShuffleDraws; ++draw)
    {
        if (shuffleBagNext >= shuffleBagSize)
            refillShuffleBag (rowLength);

        const int candidate = shuffleBag[shuffleBagNext++];

        // Entries beyond a row that was shortened since the bag was filled are dropped.
        if (candidate < rowLength)
            return candidate;
    }

    return 0;
}

void RowEngineBase::refillShuffleBag (int rowLength) noexcept
{
    // The bag holds each step of the row once, in shuffled order, so a pass visits every step
    // before any step repeats. rowLength never exceeds numSteps because lastStep is clamped. The
    // twister is seeded from random, so a reseed also changes the order.
    for (int i = 0; i < rowLength; ++i)
        shuffleBag[i] = i;

    std::mt19937 twister (static_cast<std::mt19937::result_type> (random.nextInt()));
    std::shuffle (shuffleBag.begin(), shuffleBag.begin() + rowLength, twister);
    shuffleBagSize = rowLength;
    shuffleBagNext = 0;
}

void updatePlayhead (GlobalData& data, int step, int rowType, int lane) noexcept
{
    auto& record = data.row (rowType, lane);
    record.playheadStep = step;
    record.playheadChanged = true;
}

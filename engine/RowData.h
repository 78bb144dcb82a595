#pragma once

#include "Relaxed.h"
#include "SequenceLimits.h"

#include <array>

// One step row of one lane, for all twelve patterns. Gate and hold rows hold the
// whole numbers 0 and 1 in the same float cells the other rows use.
struct RowData
{
    using PatternSteps = std::array<Relaxed<float>, SequenceLimits::numSteps>;
    using PatternLocks = std::array<Relaxed<int>, SequenceLimits::numSteps>;

    Relaxed<float> rangeA { 0.0f };
    Relaxed<float> rangeB { 1.0f };
    float defaultStepValue = 0.0f;
    std::array<Relaxed<int>, SequenceLimits::numPatterns> lastStep;
    std::array<Relaxed<int>, SequenceLimits::numPatterns> playMode;
    std::array<PatternSteps, SequenceLimits::numPatterns> stepValues;
    std::array<PatternLocks, SequenceLimits::numPatterns> stepLocks;
    Relaxed<int> playheadStep { 0 };
    Relaxed<bool> playheadChanged { true };

    void initialise (float defaultValue) noexcept
    {
        defaultStepValue = defaultValue;

        for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        {
            lastStep[pattern] = SequenceLimits::numSteps - 1;
            playMode[pattern] = 0;

            for (int step = 0; step < SequenceLimits::numSteps; ++step)
            {
                stepValues[pattern][step] = defaultValue;
                stepLocks[pattern][step] = 0;
            }
        }
    }
};

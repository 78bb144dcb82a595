#pragma once

#include "Relaxed.h"

#include <algorithm>
#include <cmath>

// The clock results one engine shares with its lanes and rows. The live engine
// uses the record inside GlobalData; the offline renderer keeps its own, so that
// a render never disturbs what the live engine plays.
struct EngineTiming
{
    // Tempos are played within these limits; a tempo that is not a number
    // plays at the slowest.
    static constexpr double minimumTempo = 10.0;
    static constexpr double maximumTempo = 999.0;

    static double playableTempo (double bpm) noexcept
    {
        return std::isfinite (bpm) ? std::clamp (bpm, minimumTempo, maximumTempo) : minimumTempo;
    }

    Relaxed<int> barCounter { 0 }; // cycles of the clock ramp
    Relaxed<float> stepSamples { 0.0f };
    Relaxed<float> swingFactor { 1.0f };
    Relaxed<bool> oddStep { false }; // the gate row's current step is odd
};

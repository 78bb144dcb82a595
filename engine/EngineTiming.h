#pragma once

#include "Relaxed.h"

// The clock results one engine shares with its lanes and rows. The live engine
// uses the record inside GlobalData; the offline renderer keeps its own, so that
// a render never disturbs what the live engine plays.
struct EngineTiming
{
    // Slower tempos, and tempos that are not numbers, play at this one.
    static constexpr double minimumTempo = 10.0;

    Relaxed<int> barCounter { 0 }; // cycles of the clock ramp
    Relaxed<float> stepSamples { 0.0f };
    Relaxed<float> swingFactor { 1.0f };
    Relaxed<bool> oddStep { false }; // the gate row's current step is odd
};

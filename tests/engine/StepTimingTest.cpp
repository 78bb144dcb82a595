#include "EngineHarness.h"

#include <gtest/gtest.h>

TEST (StepTiming, DefaultDivisionStartsStepsOnTheTickGrid)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);

    const auto onsets = noteOnSamples (harness.play (48000, 512));

    ASSERT_GE (onsets.size(), 5u);
    EXPECT_EQ (onsets[0], 1);
    EXPECT_EQ (onsets[1], 6000);
    EXPECT_EQ (onsets[2], 12000);
    EXPECT_EQ (onsets[3], 18001);
    EXPECT_EQ (onsets[4], 24001);
}

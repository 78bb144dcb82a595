/*
 * Checks the order in which a lane's pitch row plays its steps under each play mode, reading each
 * note-on back as a step number. Tests set the pitch row's last-step field 'h' and mode field 'g'
 * on lane A, play whole 96000-sample bars of sixteen steps, and compare the steps heard with an
 * expected list. Fixed orders are built by firstSteps, while random and shuffle are judged by
 * range, variety and whole passes.
 */
#include "EngineHarness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{
// Each note-on minus 24 is read as the index of the pitch step that sounded; note-offs are
// skipped.
std::vector<int> pitchRowSteps (EngineHarness& harness, long long numSamples)
{
    std::vector<int> steps;

    for (const auto& event : harness.play (numSamples, 512))
        if (event.noteOn)
            steps.push_back (event.note - 24);

    return steps;
}

struct DirectionCase
{
    int playMode;
    int rowLength;
    std::vector<int> expectedSteps;
};

class PlayDirection : public ::testing::TestWithParam<DirectionCase>
{
};

// Applies the rule to the counts 0 to count-1; captureless lambdas convert to this function
// pointer.
std::vector<int> firstSteps (int count, int (*stepOfCount) (int, int), int rowLength)
{
    std::vector<int> steps;

    for (int counter = 0; counter < count; ++counter)
        steps.push_back (stepOfCount (counter, rowLength));

    return steps;
}
} // namespace

TEST_P (PlayDirection, RowWalksItsStepsOverTwoBars)
{
    const auto& params = GetParam();
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.spellPitchSteps ('A');

    // The field holds the last step index, so a 5-step row is written as 4.
    harness.setRowField ("C_", 'A', 'h', static_cast<float> (params.rowLength - 1));
    harness.setRowField ("C_", 'A', 'g', static_cast<float> (params.playMode));

    const auto steps = pitchRowSteps (harness, 2 * 96000);

    ASSERT_EQ (steps.size(), 32u);
    EXPECT_EQ (steps, params.expectedSteps);
}

// Bouncing without repeated ends has period 2n-2 (0 1 2 3 2 1 for four steps) and with repeated
// ends 2n; backward over five steps gives 4 at count 0 and 3 at count 16.
INSTANTIATE_TEST_SUITE_P (
    Directions, PlayDirection,
    ::testing::Values (
        // Rows shorter than 16 count on across the bar: step 1 at the second bar's start.
        DirectionCase { 0, 5,
                        firstSteps (
                            32, [] (int c, int n) { return c % n; }, 5) },
        DirectionCase { 1, 5,
                        firstSteps (
                            32, [] (int c, int n) { return n - 1 - c % n; }, 5) },
        DirectionCase { 2, 4,
                        firstSteps (
                            32, [] (int c, int) { return std::vector<int> { 0, 1, 2, 3, 2, 1 }[c % 6]; }, 4) },
        DirectionCase { 3, 4,
                        firstSteps (
                            32, [] (int c, int) { return std::vector<int> { 0, 1, 2, 3, 3, 2, 1, 0 }[c % 8]; }, 4) },
        DirectionCase { 2, 1, std::vector<int> (32, 0) }, DirectionCase { 3, 1, std::vector<int> (32, 0) },
        DirectionCase { 4, 1, std::vector<int> (32, 0) }, DirectionCase { 5, 1, std::vector<int> (32, 0) },
        DirectionCase { 0, 16,
                        firstSteps (
                            32, [] (int c, int) { return c % 16; }, 16) }));

TEST (PlayDirection, RandomStaysWithinTheRow)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.spellPitchSteps ('A');

    harness.setRowField ("C_", 'A', 'h', 5.0f);
    harness.setRowField ("C_", 'A', 'g', 4.0f);

    // Six steps in mode 4 over eight bars give 128 draws, which must lie within 0 to 5 and show
    // more than three distinct steps.
    const auto steps = pitchRowSteps (harness, 8 * 96000);

    ASSERT_EQ (steps.size(), 128u);
    EXPECT_TRUE (std::all_of (steps.begin(), steps.end(), [] (int step) { return step >= 0 && step <= 5; }));
    EXPECT_GT (std::set<int> (steps.begin(), steps.end()).size(), 3u);
}

TEST (PlayDirection, ShufflePlaysEveryStepOncePerPass)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.spellPitchSteps ('A');

    harness.setRowField ("C_", 'A', 'h', 3.0f);
    harness.setRowField ("C_", 'A', 'g', 5.0f);

    // Each block of four draws, sorted, must be 0 to 3, so every pass plays each step exactly
    // once.
    const auto steps = pitchRowSteps (harness, 4 * 96000);
    ASSERT_EQ (steps.size(), 64u);

    for (std::size_t pass = 0; pass < steps.size(); pass += 4)
    {
        std::vector<int> group (steps.begin() + static_cast<long> (pass), steps.begin() + static_cast<long> (pass + 4));
        std::sort (group.begin(), group.end());
        EXPECT_EQ (group, (std::vector<int> { 0, 1, 2, 3 })) << "pass starting at draw " << pass;
    }
}

TEST (PlayDirection, ShorteningDuringAShufflePassDropsStepsBeyondTheRow)
{
    EngineHarness harness;
    harness.setAllGates ('A', true);
    harness.spellPitchSteps ('A');

    harness.setRowField ("C_", 'A', 'h', 15.0f);
    harness.setRowField ("C_", 'A', 'g', 5.0f);
    harness.play (3 * 6000, 512); // three draws into the first pass
    // Thirteen draws of the 16-step pass remain, yet only steps 0 and 1 may sound in the following
    // bar.
    harness.setRowField ("C_", 'A', 'h', 1.0f);

    const auto steps = pitchRowSteps (harness, 96000);

    EXPECT_TRUE (std::all_of (steps.begin(), steps.end(), [] (int step) { return step == 0 || step == 1; }));
}

TEST (PlayDirection, RowsOfOneLaneRunAsIndependentLoops)
{
    EngineHarness harness;

    // Gate row of 3 steps with only its first step on, pitch row forward over 16.
    harness.setStep ("B_", 'A', 0, 1.0f);
    harness.setRowField ("B_", 'A', 'h', 2.0f);

    harness.spellPitchSteps ('A');

    // A pitch row that advanced only on sounded notes would read 0 to 5 instead.
    const auto steps = pitchRowSteps (harness, 96000);

    // The gate fires on counts 0, 3, 6, 9, 12, 15; the pitch row is on the same count.
    EXPECT_EQ (steps, (std::vector<int> { 0, 3, 6, 9, 12, 15 }));
}

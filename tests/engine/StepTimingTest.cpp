/*
 * Checks when the engine's notes start. Each case sets A_a from the clock division and A_b from
 * the swing, opens every gate of lane A, plays one second in 512-sample blocks and compares the
 * first note-on samples with the expected ones. The further tests check the lengths of swung
 * notes, the sample of the first note for several block sizes, and that fast divisions keep every
 * step when one block spans many steps.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

namespace
{
std::vector<long long> firstOnsets (EngineHarness& harness, long long numSamples, std::size_t count)
{
    // If fewer notes sounded than asked for, all of them stay, and the comparison then fails on
    // size.
    auto onsets = noteOnSamples (harness.play (numSamples, 512));
    onsets.resize (std::min (onsets.size(), count));
    return onsets;
}

struct TimingCase
{
    const char* name;
    float clockDivision;
    float swing;
    double tempo;
    double sampleRate;
    std::vector<long long> expectedOnsets;
};

class StepTiming : public ::testing::TestWithParam<TimingCase>
{
};
} // namespace

TEST_P (StepTiming, StepsStartOnTheTickGrid)
{
    const auto& params = GetParam();
    EngineHarness harness (params.sampleRate);
    harness.tempo = params.tempo;
    harness.data.setValueFromId ("A_a", params.clockDivision);
    harness.data.setValueFromId ("A_b", params.swing);
    harness.setAllGates ('A', true);

    // At 120 BPM and 48 kHz a beat is 24000 samples, so sixteenths fall every 6000, triplets every
    // 4000 and eighths every 12000. At 90 BPM and 44.1 kHz a beat is 29400 samples and a sixteenth
    // is 7350.
    EXPECT_EQ (firstOnsets (harness, 48000, params.expectedOnsets.size()), params.expectedOnsets);
}

// The tick scale of 3839.78 per cycle (not 3840) puts later steps one sample
// late; the swing warp's 512-point table bends the pair boundaries.
INSTANTIATE_TEST_SUITE_P (
    Grid, StepTiming,
    ::testing::Values (TimingCase { "Sixteenths", 7, 0, 120, 48000, { 1, 6000, 12000, 18001, 24001 } },
                       TimingCase { "SwingUp", 7, 1, 120, 48000, { 1, 8891, 12015, 20896, 24028 } },
                       TimingCase { "SwingDown", 7, -1, 120, 48000, { 1, 3107, 11968, 15098, 23955 } },
                       TimingCase { "Triplets", 8, 0, 120, 48000, { 1, 4000, 8000, 12000, 16000 } },
                       TimingCase { "Eighths", 5, 0, 120, 48000, { 1, 12000, 24001, 36002 } },
                       TimingCase { "At44k1", 7, 0, 90, 44100, { 1, 7350, 14700, 22051 } }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (StepTimingSwing, OddStepsAreShortenedAndNotesScaledBySwing)
{
    EngineHarness harness;
    harness.data.setValueFromId ("A_b", 1.0f);
    harness.setAllGates ('A', true);

    const auto events = harness.play (24000, 512);

    // Step length 0.5 of 6000 samples: the even step lasts 1.49 steps, the odd 0.51.
    ASSERT_GE (events.size(), 4u);
    EXPECT_EQ (events[1].sample - events[0].sample, static_cast<long long> (0.5f * 6000.0f * 1.49f) + 1);
    EXPECT_EQ (events[3].sample - events[2].sample, static_cast<long long> (0.5f * 6000.0f * (2.0f - 1.49f)) + 1);
}

TEST (StepTimingStart, FirstNoteComesAtSampleOneWhateverTheBlockSize)
{
    // Two onsets in 12000 samples, at 1 and 6000, match the Sixteenths case. The block boundaries
    // must not move the grid, even with one-sample blocks.
    for (const int blockSize : { 1, 2, 3, 64, 4096 })
    {
        EngineHarness harness (48000.0, 512);
        harness.setAllGates ('A', true);
        const auto onsets = noteOnSamples (harness.play (12000, blockSize));

        ASSERT_EQ (onsets.size(), 2u) << "blocks of " << blockSize;
        EXPECT_EQ (onsets[0], 1) << "blocks of " << blockSize;
        EXPECT_EQ (onsets[1], 6000) << "blocks of " << blockSize;
    }
}

TEST (StepTimingStart, FastDivisionsLoseNoStepInLargeBlocks)
{
    EngineHarness harness (48000.0, 4096);
    harness.tempo = 240.0;
    harness.data.setValueFromId ("A_a", 13.0f); // 1/128: 375 samples per step
    harness.setAllGates ('A', true);

    // At 240 BPM one second is four beats. 48000 / 375 gives 128 steps, about eleven in each
    // 4096-sample block, and each of them must sound.
    EXPECT_EQ (noteOnSamples (harness.play (48000, 4096)).size(), 128u);
}

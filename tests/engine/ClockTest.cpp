// The step clock: cycle rates, the phase ramp with its glide and position lock,
// step lengths, and the swing warp.
#include "ClockPhasor.h"
#include "SwingWarp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr int defaultRateIndex = 14; // clock division 7: sixteenth notes, one bar per cycle
constexpr float ticksPerCycle = 3839.78f;

// Step lengths in bars by rate index.
constexpr double stepLengthInBars[] = {
    128.0,      64.0,       32.0,       16.0,       8.0,        4.0,        2.0,
    1.0,        1.0 / 2.0,  1.0 / 3.0,  1.0 / 4.0,  1.0 / 6.0,  1.0 / 8.0,  1.0 / 12.0,
    1.0 / 16.0, 1.0 / 24.0, 1.0 / 32.0, 1.0 / 48.0, 1.0 / 64.0, 1.0 / 96.0, 1.0 / 128.0,
};

float incrementFor (const ClockPhasor& phasor, int rateIndex, float tempo)
{
    return std::abs (getClockRate (rateIndex, tempo)) * phasor.getInverseSampleRate();
}

// Per-sample increments, read from the phase across one-sample blocks.
std::vector<double> renderIncrements (ClockPhasor& phasor, int numSamples)
{
    std::vector<double> increments;
    float sample = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        double before = phasor.getPhase();
        phasor.render (&sample, 1);
        double after = phasor.getPhase();

        if (after < before)
            after += 1.0;

        increments.push_back (after - before);
    }

    return increments;
}

double distanceToCycleStart (double phase)
{
    return std::min (phase, 1.0 - phase);
}

// Ramp and warp in the order the engines call them, from position 0; gives
// the sample at which each step of the first cycle begins.
std::vector<int> stepStarts (double sampleRate, double tempo, int rateIndex, float swing, int blockSize)
{
    ClockPhasor phasor;
    SwingWarp warp;
    phasor.prepare (sampleRate);
    phasor.setBpm (tempo);

    std::vector<int> starts { 0 };
    std::vector<float> block (static_cast<size_t> (blockSize));
    int previousStep = 0;
    double position = 0.0;

    for (int offset = 0; starts.size() < 16; offset += blockSize)
    {
        phasor.setTargetRate (incrementFor (phasor, rateIndex, static_cast<float> (tempo)));
        phasor.syncPhase (position);
        phasor.render (block.data(), blockSize);
        warp.setSwing (swing);
        warp.apply (block.data(), blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            const int step = static_cast<int> (block[i] * ticksPerCycle / 240.0f) % 16;

            if (step != previousStep)
            {
                if (step == previousStep + 1)
                    starts.push_back (offset + i);

                previousStep = step;
            }
        }

        position += blockSize * tempo / (60.0 * sampleRate);

        if (offset > 100 * static_cast<int> (sampleRate))
            break;
    }

    return starts;
}
} // namespace

// ---------------------------------------------------------------------------
// Cycle rate and step length.

TEST (ClockRate, OneCycleLastsSixteenStepsAtEveryRateIndex)
{
    for (const double tempo : { 120.0, 97.0, 10.0, 300.0 })
    {
        const double secondsPerBar = 240.0 / tempo;

        for (int index = 0; index <= 20; ++index)
        {
            const double expected = 1.0 / (16.0 * stepLengthInBars[index] * secondsPerBar);
            EXPECT_NEAR (getClockRate (index, static_cast<float> (tempo)), expected, expected * 1.0e-6)
                << "index " << index << " tempo " << tempo;
        }
    }

    // The default division at 120 BPM: one bar (two seconds) per cycle.
    EXPECT_FLOAT_EQ (getClockRate (defaultRateIndex, 120.0f), 0.5f);
}

TEST (ClockRate, SlowTemposCountAsTenAndUnknownIndicesGiveTheDefaultRate)
{
    EXPECT_EQ (getClockRate (defaultRateIndex, 5.0f), getClockRate (defaultRateIndex, 10.0f));
    EXPECT_EQ (getClockRate (defaultRateIndex, 0.0f), getClockRate (defaultRateIndex, 10.0f));
    EXPECT_EQ (getClockRate (defaultRateIndex, -120.0f), getClockRate (defaultRateIndex, 10.0f));

    for (const int index : { -1, -8, 21, 100 })
        EXPECT_EQ (getClockRate (index, 120.0f), 0.0625f) << index;
}

TEST (ClockStepLength, StepSamplesFollowTheRateTable)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    const float inverseTempo = 1.0f / 120.0f;

    // The rows' step length: 240 times the step length in bars, over the tempo,
    // times the sample rate (6000 samples for a sixteenth at 120 BPM, 48 kHz).
    for (int index = 0; index <= 20; ++index)
    {
        const double expected = 240.0 * stepLengthInBars[index] / 120.0 * 48000.0;
        EXPECT_NEAR (phasor.setRateIndex (index, inverseTempo), expected, expected * 1.0e-6) << index;
    }

    EXPECT_FLOAT_EQ (phasor.setRateIndex (defaultRateIndex, inverseTempo), 6000.0f);
    // The triplet factors lie just below the round values.
    EXPECT_LT (phasor.setRateIndex (15, inverseTempo), 4000.0f);
    EXPECT_GT (phasor.setRateIndex (15, inverseTempo), 3999.99f);
    EXPECT_LT (phasor.setRateIndex (17, inverseTempo), 2000.0f);
    EXPECT_LT (phasor.setRateIndex (19, inverseTempo), 1000.0f);

    // Outside the table the factor is 1.
    for (const int index : { 21, 50, -1, -100 })
        EXPECT_FLOAT_EQ (phasor.setRateIndex (index, inverseTempo), 400.0f) << index;
}

TEST (ClockStepLength, SampleRateIsAtLeastOneThousand)
{
    const std::pair<double, float> cases[] = {
        { 44100.0, 44100.0f }, { 1000.0, 1000.0f }, { 500.0, 1000.0f }, { 0.0, 1000.0f }, { -48000.0, 1000.0f }
    };

    for (const auto& [requested, used] : cases)
    {
        ClockPhasor phasor;
        phasor.prepare (requested);
        EXPECT_EQ (phasor.getSampleRate(), used) << requested;
        EXPECT_FLOAT_EQ (phasor.getInverseSampleRate(), 1.0f / used) << requested;
    }
}

// ---------------------------------------------------------------------------
// Phase ramp.

TEST (ClockRamp, EachSampleHoldsThePhaseAfterItsIncrementAndWrapsPastOne)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setTargetRate (0.25f);

    std::vector<float> block (9, -1.0f);
    phasor.render (block.data(), 9);

    // A sum of exactly 1 is kept for that sample; only a sum above 1 wraps.
    const float expected[] = { 0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.25f };

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (block[static_cast<size_t> (i)], expected[i]) << i;

    phasor.setTargetRate (0.3f);
    phasor.render (block.data(), 4); // glides now, but stays within 0..1
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (block[static_cast<size_t> (i)] > 0.0f && block[static_cast<size_t> (i)] <= 1.0f) << i;
}

TEST (ClockRamp, EmptyBlocksRenderNothing)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setTargetRate (0.01f);
    phasor.syncPhase (0.0);

    float sample = -7.0f;
    phasor.render (&sample, 0);
    phasor.render (&sample, -5);

    EXPECT_EQ (sample, -7.0f);
    EXPECT_EQ (phasor.getPhase(), 0.0);
}

TEST (ClockRamp, BlockSizeDoesNotChangeWhereTheRampEnds)
{
    const int total = 96000;
    double reference = -1.0;

    for (const int blockSize : { total, 1, 37, 512, 4096 })
    {
        ClockPhasor phasor;
        phasor.prepare (44100.0);
        phasor.setTargetRate (incrementFor (phasor, 20, 133.0f));

        std::vector<float> block (static_cast<size_t> (blockSize));

        for (int done = 0; done < total; done += blockSize)
            phasor.render (block.data(), std::min (blockSize, total - done));

        if (reference < 0.0)
            reference = phasor.getPhase();

        EXPECT_EQ (phasor.getPhase(), reference) << blockSize;
    }
}

// ---------------------------------------------------------------------------
// Position lock.

TEST (ClockSync, PhaseFollowsTheMusicalPositionFromTheFirstBlock)
{
    struct Case
    {
        int rateIndex;
        double position;
        double phase;
    };

    const Case cases[] = {
        { defaultRateIndex, 0.0, 0.0 },
        { defaultRateIndex, 4.0, 0.0 },
        { defaultRateIndex, 8.0, 0.0 },
        { defaultRateIndex, 1.0, 0.25 },
        { defaultRateIndex, 2.5, 0.625 },
        { defaultRateIndex, -1.0, 0.25 },
        { 15, 1.0, 0.375 }, // 1/24: a cycle lasts 8/3 beats
        { 7, 16.0, 0.25 }, // whole-bar steps: a cycle lasts 64 beats
        { 20, 0.5, 0.0 }, // 1/128: a cycle lasts half a beat
    };

    for (const auto& c : cases)
    {
        ClockPhasor phasor;
        phasor.prepare (48000.0);
        phasor.setBpm (120.0);
        phasor.setTargetRate (incrementFor (phasor, c.rateIndex, 120.0f));
        phasor.syncPhase (c.position);

        EXPECT_NEAR (distanceToCycleStart (std::abs (phasor.getPhase() - c.phase)), 0.0, 1.0e-5)
            << "index " << c.rateIndex << " position " << c.position;
    }
}

TEST (ClockSync, PositionLockDoesNotDependOnTempoOrSampleRate)
{
    // Position 1 beat of a one-bar cycle is a quarter, however fast and however sampled.
    for (const double sampleRate : { 44100.0, 96000.0, 1000.0 })
    {
        for (const double tempo : { 60.0, 140.0, 10.0 })
        {
            ClockPhasor phasor;
            phasor.prepare (sampleRate);
            phasor.setBpm (tempo);
            phasor.setTargetRate (incrementFor (phasor, defaultRateIndex, static_cast<float> (tempo)));
            phasor.syncPhase (1.0);

            EXPECT_NEAR (phasor.getPhase(), 0.25, 1.0e-4) << sampleRate << " Hz " << tempo << " BPM";
        }
    }

    // Below 10 BPM both the rate and the beat length use 10 BPM, so the lock holds.
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setBpm (5.0);
    phasor.setTargetRate (incrementFor (phasor, defaultRateIndex, 5.0f));
    phasor.syncPhase (1.0);
    EXPECT_NEAR (phasor.getPhase(), 0.25, 1.0e-4);
}

TEST (ClockSync, ResetStartsAgainWithoutAGlide)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setBpm (120.0);
    phasor.setTargetRate (incrementFor (phasor, defaultRateIndex, 120.0f));
    renderIncrements (phasor, 10);

    // Leave it in the middle of a glide, then reset.
    const float fast = incrementFor (phasor, 20, 120.0f);
    phasor.setTargetRate (fast);
    renderIncrements (phasor, 50);
    phasor.reset();
    EXPECT_EQ (phasor.getPhase(), 0.0);

    const float slow = incrementFor (phasor, 10, 120.0f);
    phasor.setTargetRate (slow);
    phasor.syncPhase (1.0); // 1/4 steps: a cycle lasts 16 beats
    EXPECT_NEAR (phasor.getPhase(), 1.0 / 16.0, 1.0e-5);

    for (const double increment : renderIncrements (phasor, 20))
        EXPECT_NEAR (increment, slow, slow * 1.0e-4);
}

// ---------------------------------------------------------------------------
// Glide between rates.

TEST (ClockGlide, NewRateGlidesLinearlyOverFiveMilliseconds)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setBpm (120.0);

    const float from = incrementFor (phasor, defaultRateIndex, 120.0f); // division 7
    const float to = incrementFor (phasor, defaultRateIndex + 1, 120.0f); // division 8
    phasor.setTargetRate (from);
    renderIncrements (phasor, 100);

    phasor.setTargetRate (to);
    const auto increments = renderIncrements (phasor, 300);
    const double tolerance = (to - from) * 1.0e-3;

    for (int i = 0; i < 239; ++i)
    {
        const double expected = from + (to - from) * (i + 1) / 240.0;
        EXPECT_NEAR (increments[static_cast<size_t> (i)], expected, tolerance) << i;
        EXPECT_LT (increments[static_cast<size_t> (i)], to - tolerance) << i;
    }

    for (size_t i = 239; i < increments.size(); ++i)
        EXPECT_NEAR (increments[i], to, to * 1.0e-5) << i;
}

TEST (ClockGlide, NewTargetDuringAGlideStartsFromTheCurrentValue)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    const float a = 1.0e-5f, b = 3.0e-5f, c = 0.5e-5f;

    phasor.setTargetRate (a);
    renderIncrements (phasor, 10);
    phasor.setTargetRate (b);
    const auto first = renderIncrements (phasor, 120);
    const double midway = first.back();
    EXPECT_NEAR (midway, a + (b - a) * 0.5, 1.0e-9);

    phasor.setTargetRate (c);
    const auto second = renderIncrements (phasor, 260);

    for (int i = 0; i < 239; ++i)
        EXPECT_NEAR (second[static_cast<size_t> (i)], midway + (c - midway) * (i + 1) / 240.0, 1.0e-9) << i;

    EXPECT_NEAR (second[239], c, 1.0e-10);
    EXPECT_NEAR (second.back(), c, 1.0e-10);
}

TEST (ClockGlide, RepeatingTheSameTargetDoesNotRestartTheGlide)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setTargetRate (1.0e-5f);
    renderIncrements (phasor, 10);

    phasor.setTargetRate (2.0e-5f);
    renderIncrements (phasor, 200);
    phasor.setTargetRate (2.0e-5f);
    const auto increments = renderIncrements (phasor, 45);

    EXPECT_NEAR (increments[39], 2.0e-5, 1.0e-10); // reached after 240 samples in all
    EXPECT_NEAR (increments.back(), 2.0e-5, 1.0e-10);
}

// While a glide is under way the position lock keeps the last steady rate; once
// a block starts at rest, it uses the new one.
TEST (ClockGlide, PositionLockUsesTheSteadyRate)
{
    ClockPhasor phasor;
    phasor.prepare (48000.0);
    phasor.setBpm (120.0);
    phasor.setTargetRate (incrementFor (phasor, defaultRateIndex, 120.0f));
    std::vector<float> block (100);
    phasor.render (block.data(), 100);

    phasor.setTargetRate (incrementFor (phasor, 15, 120.0f));
    phasor.render (block.data(), 100); // begins gliding
    phasor.syncPhase (1.0);
    EXPECT_NEAR (phasor.getPhase(), 0.25, 1.0e-5);

    phasor.render (block.data(), 100);
    phasor.render (block.data(), 100); // glide over
    phasor.syncPhase (1.0);
    EXPECT_NEAR (phasor.getPhase(), 0.25, 1.0e-5); // no block has started at rest yet

    phasor.render (block.data(), 100);
    phasor.syncPhase (1.0);
    EXPECT_NEAR (phasor.getPhase(), 0.375, 1.0e-5);
}

// ---------------------------------------------------------------------------
// Swing.

TEST (SwingFactor, SwingControlMapsOntoTheFactorRange)
{
    const std::pair<float, float> cases[] = {
        { 0.0f, 1.0f },  { 1.0f, 1.49f },  { -1.0f, 0.51f },  { 0.5f, 1.1225f },  { -0.5f, 0.8775f },
        { 2.0f, 1.49f }, { -3.0f, 0.51f }, { 1.0e-5f, 1.0f }, { -1.0e-5f, 1.0f },
    };

    for (const auto& [swing, factor] : cases)
    {
        SwingWarp warp;
        warp.setSwing (swing);
        EXPECT_FLOAT_EQ (warp.getFactor(), factor) << swing;
    }

    // Nonsense input still gives a usable factor.
    SwingWarp nonsense;
    nonsense.setSwing (std::numeric_limits<float>::quiet_NaN());
    EXPECT_GE (nonsense.getFactor(), SwingWarp::minFactor);
    EXPECT_LE (nonsense.getFactor(), SwingWarp::maxFactor);

    // Off is exactly 1, not merely close to it.
    SwingWarp warp;
    warp.setSwing (0.7f);
    warp.setSwing (0.0f);
    EXPECT_EQ (warp.getFactor(), 1.0f);
}

TEST (SwingFactor, FirstSettingBuildsTheTableAndNoSwingIsTheIdentity)
{
    SwingWarp warp;
    ASSERT_EQ (warp.getTable()[511], 0.0f);

    warp.setSwing (0.0f);

    const auto& table = warp.getTable();

    for (int i = 0; i < SwingWarp::numPoints; ++i)
        EXPECT_NEAR (table[static_cast<size_t> (i)], i / 511.0, 1.0e-6) << i;

    EXPECT_EQ (table[SwingWarp::numPoints], table[0]);

    std::vector<float> ramp;

    for (int i = 0; i <= 1000; ++i)
        ramp.push_back (static_cast<float> (i) / 1000.0f);

    auto warped = ramp;
    warp.apply (warped.data(), static_cast<int> (warped.size()));

    for (size_t i = 0; i < ramp.size(); ++i)
        EXPECT_NEAR (warped[i], ramp[i], 1.0e-6) << i;
}

TEST (SwingFactor, TableFollowsEveryChangeOfFactor)
{
    SwingWarp warp;
    warp.setSwing (0.5f);
    const auto swung = warp.getTable();
    warp.setSwing (-0.5f);
    EXPECT_NE (warp.getTable(), swung);
    warp.setSwing (0.5f);
    EXPECT_EQ (warp.getTable(), swung);
    warp.setSwing (0.0f);
    EXPECT_NEAR (warp.getTable()[100], 100.0 / 511.0, 1.0e-6);
}

class SwingShape : public testing::TestWithParam<float>
{
};

// In time, the even step of every pair lasts `factor` step lengths and the odd
// one 2 - `factor`; pairs begin where they would without swing.
TEST_P (SwingShape, EvenStepsLastTheFactorAndOddStepsTheRest)
{
    SwingWarp warp;
    warp.setSwing (GetParam());
    const float factor = warp.getFactor();

    const int points = 16 * 4096;
    std::vector<float> values (points + 1);

    for (int i = 0; i <= points; ++i)
        values[static_cast<size_t> (i)] = static_cast<float> (i) / points;

    warp.apply (values.data(), points + 1);

    EXPECT_EQ (values.front(), 0.0f);
    EXPECT_NEAR (values.back(), 1.0f, 1.0e-6);

    for (int i = 1; i <= points; ++i)
        ASSERT_GE (values[static_cast<size_t> (i)], values[static_cast<size_t> (i - 1)]) << i;

    // The time at which the warped ramp first reaches each step.
    std::vector<double> stepStartTimes;

    for (int i = 0, step = 0; i <= points && step < 16; ++i)
    {
        if (values[static_cast<size_t> (i)] * 16.0f >= static_cast<float> (step) - 1.0e-5f)
        {
            stepStartTimes.push_back (16.0 * i / points); // in step lengths
            ++step;
        }
    }

    ASSERT_EQ (stepStartTimes.size(), 16u);
    const double tableResolution = 16.0 / 511.0;

    for (int pair = 0; pair < 8; ++pair)
    {
        EXPECT_NEAR (stepStartTimes[static_cast<size_t> (2 * pair)], 2.0 * pair, tableResolution) << pair;
        EXPECT_NEAR (stepStartTimes[static_cast<size_t> (2 * pair + 1)], 2.0 * pair + factor, tableResolution) << pair;
    }
}

INSTANTIATE_TEST_SUITE_P (Swing, SwingShape, testing::Values (-1.0f, -0.5f, -0.1f, 0.0f, 0.3f, 0.5f, 1.0f));

TEST (SwingFactor, RampValuesOutsideTheCycleAreHeldAtItsEnds)
{
    SwingWarp warp;
    warp.setSwing (0.8f);

    float values[] = { -0.5f, -1.0e30f, std::numeric_limits<float>::quiet_NaN(), 1.0f,
                       1.7f,  1.0e30f,  std::numeric_limits<float>::infinity() };
    warp.apply (values, 7);

    EXPECT_EQ (values[0], 0.0f);
    EXPECT_EQ (values[1], 0.0f);
    EXPECT_EQ (values[2], 0.0f);

    for (int i = 3; i < 7; ++i)
        EXPECT_NEAR (values[i], 1.0f, 1.0e-6) << i;
}

// ---------------------------------------------------------------------------
// Ramp and warp together, as the engines run them.

TEST (ClockTogether, WithoutSwingStepsStartOnTheTickGrid)
{
    for (const int blockSize : { 512, 64, 1000 })
    {
        const auto starts = stepStarts (48000.0, 120.0, defaultRateIndex, 0.0f, blockSize);
        ASSERT_EQ (starts.size(), 16u);

        // 3839.78 rather than 3840 ticks per cycle: steps start a fraction late.
        for (size_t step = 1; step < 16; ++step)
        {
            // The first sample whose ramp value, one increment past its start, reaches the step.
            const double earliest = 6000.0 * static_cast<double> (step) * 3840.0 / 3839.78 - 1.0;
            EXPECT_NEAR (starts[step], earliest + 0.5, 1.0) << "step " << step << " block " << blockSize;
        }
    }
}

TEST (ClockTogether, FullSwingStartsStepsWhereTheWarpTablePutsThem)
{
    // The table is interpolated at 1/511 of the cycle, so pair boundaries do not
    // fall exactly where an ideal warp would put them (about 8940, 12001, 20940, 24002).
    const int expected[] = { 0, 8891, 12015, 20896, 24028 };

    for (const int blockSize : { 512, 480 })
    {
        const auto starts = stepStarts (48000.0, 120.0, defaultRateIndex, 1.0f, blockSize);
        ASSERT_EQ (starts.size(), 16u);

        for (int step = 1; step < 5; ++step)
            EXPECT_NEAR (starts[static_cast<size_t> (step)], expected[step], 1) << "step " << step;
    }
}

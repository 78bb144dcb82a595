/*
 * Plays the same busy four-lane pattern for 64 steps under a range of prepared sizes and host
 * block sizes. It requires the event list to match a 512/512 reference exactly, in both content
 * and timing. Each run builds a fresh harness, so no engine state carries from one case to
 * another. The reference is built once and shared by every case.
 */
#include "EngineHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Four lanes with rows of different lengths and directions, holds, several
// note lengths and swing: everything that depends on where blocks begin.
void fillRichPattern (EngineHarness& harness)
{
    // "A_b" sets the swing amount.
    harness.data.setValueFromId ("A_b", 0.35f);
    const char lanes[] = { 'A', 'B', 'C', 'D' };

    for (int lane = 0; lane < 4; ++lane)
    {
        for (int step = 0; step < 16; ++step)
        {
            // Gates are off wherever (step + lane) is a multiple of 3, e.g. steps 0, 3, 6 on lane
            // A.
            harness.setStep ("B_", lanes[lane], step, (step + lane) % 3 != 0 ? 1.0f : 0.0f);
            // Because 5 and 16 share no factor, each lane's pitches visit all sixteen sixteenths
            // in a scrambled order.
            harness.setStep ("C_", lanes[lane], step, static_cast<float> ((step * 5 + lane * 3) % 16) / 16.0f);
            harness.setStep ("D_", lanes[lane], step, static_cast<float> ((step + lane) % 5) / 4.0f);
            // Lane A never holds, since step * 0 is never 1 mod 7.
            harness.setStep ("E_", lanes[lane], step, (step * lane) % 7 == 1 ? 1.0f : 0.0f);
            harness.setStep ("F_", lanes[lane], step, static_cast<float> (step) / 15.0f);
        }

        // Gate rows last 16, 14, 12 and 10 steps on lanes A..D, so the lanes drift against each
        // other.
        harness.setRowField ("B_", lanes[lane], 'h', static_cast<float> (15 - 2 * lane));
        harness.setRowField ("C_", lanes[lane], 'h', static_cast<float> (4 + lane));
        // Lane A's pitch row gets play mode 0, lane D's gets 3.
        harness.setRowField ("C_", lanes[lane], 'g', static_cast<float> (lane));
        harness.setRowField ("D_", lanes[lane], 'h', static_cast<float> (6 + lane));
        harness.setRowField ("D_", lanes[lane], 'g', 2.0f);
    }
}

std::vector<PlayedEvent> playRichPattern (int preparedSize, int blockSize)
{
    EngineHarness harness (48000.0, preparedSize);
    fillRichPattern (harness);
    // At 6000 samples per step, 4 * 96000 samples are 64 steps.
    return harness.play (4 * 96000, blockSize);
}

struct BlockCase
{
    int preparedSize;
    int blockSize;
};

class BlockSize : public ::testing::TestWithParam<BlockCase>
{
};
} // namespace

TEST_P (BlockSize, SamePatternGivesTheSameEventsAtTheSameTimes)
{
    // Built on first use and reused by every instance.
    static const auto reference = playRichPattern (512, 512);
    // Guards against a pattern that plays almost nothing and so would match trivially.
    ASSERT_GT (reference.size(), 100u);

    const auto& params = GetParam();
    const auto played = playRichPattern (params.preparedSize, params.blockSize);

    // std::mismatch compares both ranges, so a list that is shorter or longer than the reference
    // also fails. The message shows the first differing pair, using an empty PlayedEvent for a
    // list that has already ended.
    const auto firstDifference = std::mismatch (played.begin(), played.end(), reference.begin(), reference.end());
    ASSERT_TRUE (firstDifference.first == played.end() && firstDifference.second == reference.end())
        << "first difference at event " << (firstDifference.first - played.begin()) << ": "
        << ::testing::PrintToString (firstDifference.first == played.end() ? PlayedEvent {} : *firstDifference.first)
        << " instead of "
        << ::testing::PrintToString (firstDifference.second == reference.end() ? PlayedEvent {}
                                                                               : *firstDifference.second);
}

// Blocks larger than prepared (4096 after preparing 512) are split up.
INSTANTIATE_TEST_SUITE_P (Sizes, BlockSize,
                          ::testing::Values (BlockCase { 1, 1 }, BlockCase { 64, 64 }, BlockCase { 158, 158 },
                                             BlockCase { 4096, 4096 }, BlockCase { 512, 4096 }, BlockCase { 64, 1000 },
                                             BlockCase { 512, 37 }));

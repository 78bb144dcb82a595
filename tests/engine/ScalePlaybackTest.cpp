#include "EngineHarness.h"
#include "StateKeys.h"

#include <gtest/gtest.h>

namespace
{
constexpr std::array<bool, 12> cMajor { true, false, true, false, true, true, false, true, false, true, false, true };

// A harness whose scale tree holds the keys of C major; the first note of
// lane A plays pitch 0 (the scale's lowest degree).
struct ScaleHarness
{
    ScaleHarness()
    {
        for (int key = 0; key < 12; ++key)
            scaleTree.setProperty (StateKeys::keyTogglesBySemitone[static_cast<std::size_t> (key)],
                                   cMajor[static_cast<std::size_t> (key)] ? 1 : 0, nullptr);

        harness.data.scaleData.attachScaleTree (scaleTree);
        harness.data.scaleData.rebuildScales();
        harness.data.scaleData.exchangePendingSets();
        harness.setStep ("B_", 'A', 0, 1.0f);
        harness.setStep ("C_", 'A', 0, 0.0f);
    }

    int firstNote()
    {
        for (const auto& event : harness.play (6000, 512))
            if (event.noteOn)
                return event.note;

        return -1;
    }

    juce::ValueTree scaleTree { "scaletree" };
    EngineHarness harness;
};

struct ScaleCase
{
    const char* name;
    float rootKey; // "Z_d", 1-based
    float rootShift; // "Z_e"
    float transpose; // "A_i", semitones + 12
    float beforeScale; // "A_j"
    float octave; // "A_c"
    int expectedNote;
};

class ScalePlayback : public ::testing::TestWithParam<ScaleCase>
{
};
} // namespace

TEST_P (ScalePlayback, FirstDegreeLandsOnTheExpectedNote)
{
    const auto& params = GetParam();
    ScaleHarness scale;
    auto& data = scale.harness.data;
    data.setValueFromId ("Z_d", params.rootKey);
    data.setValueFromId ("Z_e", params.rootShift);
    data.setValueFromId ("A_i", params.transpose);
    data.setValueFromId ("A_j", params.beforeScale);
    data.setValueFromId ("A_c", params.octave);

    EXPECT_EQ (scale.firstNote(), params.expectedNote);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ScalePlayback,
    ::testing::Values (
        ScaleCase { "RootC", 1, 0, 12, 1, 2, 24 },
        // Root D without root shift: the lowest of D major's classes folded into C..B is C sharp.
        ScaleCase { "RootDFolded", 3, 0, 12, 1, 2, 25 }, ScaleCase { "RootDShifted", 3, 1, 12, 1, 2, 26 },
        ScaleCase { "TwoScaleStepsBefore", 1, 0, 14, 1, 2, 28 }, ScaleCase { "TwoSemitonesAfter", 1, 0, 14, 0, 2, 26 },
        ScaleCase { "OctaveUp", 1, 0, 12, 1, 3, 36 }, ScaleCase { "OctaveZeroFoldsBelowZero", 1, 0, 0, 0, 0, 0 },
        ScaleCase { "OctaveDownAndScaleStepsDown", 1, 0, 0, 1, 1, 4 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (ScalePlaybackExchange, NewScaleTakesEffectOnlyAfterTheExchange)
{
    ScaleHarness scale;
    scale.harness.setStep ("C_", 'A', 0, 0.5f);
    scale.scaleTree.setProperty (StateKeys::keyTogglesBySemitone[11], 0, nullptr); // B off
    scale.harness.data.scaleData.rebuildScales();

    EXPECT_EQ (scale.firstNote(), 47); // still C major: degree 13 is B2

    scale.harness.data.scaleData.exchangePendingSets();
    scale.harness.playing = false;
    scale.harness.play (512, 512);
    scale.harness.playing = true;
    scale.harness.ppq = 0.0;

    EXPECT_EQ (scale.firstNote(), 45); // six keys: step 11 of 0..23 is A2
}

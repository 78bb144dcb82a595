/*
 * Checks that a QuilSeq_ParamProfile, filled by makeMyParamProfiles, agrees entry by entry with
 * ParameterContract::all(). Index i of every profile table (ids, names, ranges, defaults, version
 * hints, value-to-text) belongs to contract entry i. Further tests pin the list of stepped
 * indices, the fixed index of each lane's block, texts at edge values, and that filling a profile
 * a second time gives tables of the same size.
 */
#include "ParameterContract.h"
#include "QuilSeq_ParamProfile.h"

#include <gtest/gtest.h>

namespace
{
// A default-constructed profile has empty tables; each test here starts from exactly one fill.
QuilSeq_ParamProfile filledProfile()
{
    QuilSeq_ParamProfile profile;
    profile.makeMyParamProfiles();
    return profile;
}
} // namespace

TEST (ParamProfile, HoldsTheNinetyFiveParametersOfTheContract)
{
    const auto profile = filledProfile();
    const auto contract = ParameterContract::all();
    ASSERT_EQ (contract.size(), 95u);

    for (size_t index = 0; index < contract.size(); ++index)
    {
        const auto& expected = contract[index];
        SCOPED_TRACE (expected.id);

        EXPECT_EQ (profile.ids[index], juce::String (expected.id));
        EXPECT_EQ (profile.names[index], juce::String (expected.name));
        EXPECT_EQ (profile.ranges[index].start, expected.minimum);
        EXPECT_EQ (profile.ranges[index].end, expected.maximum);
        // Stepped parameters get an interval of 1 and continuous ones 0; a skew of 1 with no
        // symmetric skew keeps every range linear.
        EXPECT_EQ (profile.ranges[index].interval, expected.stepped ? 1.0f : 0.0f);
        EXPECT_EQ (profile.ranges[index].skew, 1.0f);
        EXPECT_FALSE (profile.ranges[index].symmetricSkew);
        EXPECT_EQ (profile.defaults[index], expected.defaultValue); // 0.26 and 0.79 as the nearest floats
        EXPECT_EQ (profile.versionHints[index], 1);
        EXPECT_TRUE (profile.isAutomatable (static_cast<int> (index)));

        // Each parameter's text is compared at six normalised positions, both ends among them,
        // mapped to plain values through the contract.
        for (const float normalised : { 0.0f, 0.1f, 0.37f, 0.5f, 0.79f, 1.0f })
        {
            const float value = expected.plainValue (normalised);
            EXPECT_EQ (profile.valueToText[index](value, 2),
                       juce::String (ParameterContract::text (expected.text, value)))
                << "at " << value;
        }
    }

    EXPECT_TRUE (profile.nonAutomatable.empty());
}

TEST (ParamProfile, ListsTheSteppedParametersInCreationOrder)
{
    const auto profile = filledProfile();
    // 22 indices in all; RebuildsTheSameTable relies on this count.
    const std::vector<int> stepped { 0, 2, 3, 4, 5, 7, 19, 27, 39, 47, 59, 67, 79, 86, 87, 88, 89, 90, 91, 92, 93, 94 };
    EXPECT_EQ (profile.steppedIndices, stepped);
}

TEST (ParamProfile, PlacesLaneBlocksAtFixedIndices)
{
    const auto profile = filledProfile();
    EXPECT_EQ (profile.ids[65], "F_C_f");
    EXPECT_EQ (profile.ids[66], "B_D_a");
    // Lane blocks hold 20 parameters each, starting at index 6: lane n starts at 6 + 20n. So lane
    // 2 starts at 46, its last entry is 46 + 19 = 65, and lane 3 starts at 66.
    EXPECT_EQ (ParameterIndex::laneBlockStart (2) + 19, 65);
    EXPECT_EQ (profile.names[6 + 20 * 3 + 2], "Pitch A Row Rnd Prob");
}

TEST (ParamProfile, WritesTextsInSinglePrecision)
{
    const auto profile = filledProfile();

    for (const auto& textCase : ParameterContract::textCases())
        EXPECT_EQ (profile.valueToText[static_cast<size_t> (textCase.index)](textCase.plainValue, 0),
                   juce::String (textCase.expected))
            << "index " << textCase.index << " at " << textCase.plainValue;

    // Exactly 0.5 is not "on"; a value that is not a number reads as 0.
    EXPECT_EQ (profile.valueToText[7](0.5f, 0), "OFF");
    EXPECT_EQ (profile.valueToText[0](std::nanf (""), 0), "0");
    // Values well outside index 3's range still produce a text, here the ones for its two ends.
    EXPECT_EQ (profile.valueToText[3](-4.0f, 0), "Clock");
    EXPECT_EQ (profile.valueToText[3](9.0f, 0), "Midi Trig");
}

TEST (ParamProfile, RebuildsTheSameTable)
{
    auto profile = filledProfile();
    // Filling again replaces the tables instead of appending to them: the sizes stay 22 and 95,
    // and the last id is unchanged.
    profile.makeMyParamProfiles();

    EXPECT_EQ (profile.steppedIndices.size(), 22u);
    EXPECT_EQ (profile.valueToText.size(), 95u);
    EXPECT_EQ (profile.ids[94], "A_t");
}

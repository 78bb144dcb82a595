// The rule's waiting decision stands only as long as its cause: a load since
// it was made, or the changed switch holding another value, drops it.
#include "MuteSoloRule.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// Reports a switch's current value by its number, for standing and take to consult. Every switch
// starts off because the array is value-initialised.
struct SwitchValues
{
    std::array<bool, MuteSoloRule::numSwitches> on {};
    bool operator() (int switchNumber) const { return on[static_cast<size_t> (switchNumber)]; }
};
} // namespace

TEST (MuteSoloRule, ADecisionStandsOnlyWhileItsCauseDoes)
{
    struct Case
    {
        const char* name;
        std::uint32_t loadCountWhenTaken;
        bool soloBStillOn;
        bool stands;
    };

    // The decision below is made at load count 7 while solo B is on. It stands only when the count
    // passed in is still 7 and solo B is still on; a count of 8 or solo B switched off drops it.
    const Case cases[] = {
        { "nothing since", 7, true, true },
        { "a load since", 8, true, false },
        { "the solo switched off again", 7, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MuteSoloRule rule;
        SwitchValues switches;
        switches.on[MuteSoloRule::soloSwitch (1)] = true;
        rule.decide (MuteSoloRule::soloSwitch (1), true, 7);
        // Set after decide, so the rule sees only the value the switch holds when standing and
        // take ask.
        switches.on[MuteSoloRule::soloSwitch (1)] = c.soloBStillOn;

        // standing only looks; take then removes the decision whichever way it goes.
        EXPECT_EQ (rule.standing (c.loadCountWhenTaken, switches).has_value(), c.stands);
        const auto taken = rule.take (c.loadCountWhenTaken, switches);
        ASSERT_EQ (taken.has_value(), c.stands);
        EXPECT_FALSE (rule.hasDecision()) << "taken once, standing or not";

        if (taken.has_value())
            for (int lane = 0; lane < MuteSoloRule::numLanes; ++lane)
            {
                // A standing decision mutes every lane except lane 1 and unmutes lane 1. It sets
                // the solo switch of every other lane but leaves lane 1's own solo, its cause,
                // alone.
                EXPECT_TRUE (taken->setsSwitch (MuteSoloRule::muteSwitch (lane)));
                EXPECT_EQ (taken->valueOf (MuteSoloRule::muteSwitch (lane)), lane != 1);
                EXPECT_EQ (taken->setsSwitch (MuteSoloRule::soloSwitch (lane)), lane != 1);
            }
    }
}

TEST (MuteSoloRule, EachDecisionReplacesOneNotYetTaken)
{
    MuteSoloRule rule;
    SwitchValues switches;
    switches.on[MuteSoloRule::soloSwitch (2)] = true;
    switches.on[MuteSoloRule::muteSwitch (0)] = true;

    // Both decisions use load count 0. The later one, caused by lane 0's mute switching on,
    // replaces the first.
    rule.decide (MuteSoloRule::soloSwitch (2), true, 0);
    rule.decide (MuteSoloRule::muteSwitch (0), true, 0);
    // Mute 0 is still on and no load happened, so the replacing decision stands.
    const auto taken = rule.take (0, switches);

    ASSERT_TRUE (taken.has_value());
    for (int lane = 0; lane < MuteSoloRule::numLanes; ++lane)
    {
        // It sets no mute switch, and it sets every lane's solo switch off.
        EXPECT_FALSE (taken->setsSwitch (MuteSoloRule::muteSwitch (lane)));
        EXPECT_TRUE (taken->setsSwitch (MuteSoloRule::soloSwitch (lane)));
        EXPECT_FALSE (taken->valueOf (MuteSoloRule::soloSwitch (lane)));
    }
}

// The plug-in's own writes of the lane switches: one at a time, a load or a
// gesture waiting for the rule's answer under way while the answer never
// waits and is left out instead, and a block that starts meanwhile playing
// the write's switches whole.
#include "LaneSwitchWrites.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace
{
using Kind = LaneSwitchWrites::Kind;

MuteSoloRule::Decision soloB()
{
    return MuteSoloRule::answer (MuteSoloRule::soloSwitch (1), true);
}

// What the parameters hold, as a block reads them.
struct SwitchValues
{
    std::array<bool, MuteSoloRule::numSwitches> on {};
    bool operator() (int switchNumber) const { return on[static_cast<size_t> (switchNumber)]; }
};

bool takenOnAnotherThread (LaneSwitchWrites& writes, Kind kind)
{
    bool taken = false;
    std::thread other ([&] { taken = LaneSwitchWrites::Write (writes, kind, soloB()).isTaken(); });
    other.join();
    return taken;
}
} // namespace

TEST (LaneSwitchWrites, AnAnswerIsLeftOutWhileAnotherWriteIsUnderWay)
{
    for (const auto kindUnderWay : { Kind::replacement, Kind::answer })
    {
        LaneSwitchWrites writes;
        {
            const LaneSwitchWrites::Write underWay (writes, kindUnderWay, {});
            ASSERT_TRUE (underWay.isTaken());
            EXPECT_FALSE (takenOnAnotherThread (writes, Kind::answer));
        }

        EXPECT_TRUE (takenOnAnotherThread (writes, Kind::answer)) << "once the other write has ended";
    }
}

TEST (LaneSwitchWrites, ALoadWaitsForTheAnswerUnderWayAndComesAfterIt)
{
    LaneSwitchWrites writes;
    std::atomic<int> order { 0 };
    int answerEnded = -1;
    int loadBegan = -1;
    std::atomic<bool> answerBegun { false };

    std::thread answer (
        [&]
        {
            const LaneSwitchWrites::Write write (writes, Kind::answer, soloB());
            answerBegun = true;

            // Lets the load try while this answer is under way.
            for (int i = 0; i < 1000; ++i)
                std::this_thread::yield();

            answerEnded = order++;
        });

    while (!answerBegun)
        std::this_thread::yield();

    std::thread load (
        [&]
        {
            const LaneSwitchWrites::Write write (writes, Kind::replacement, {});
            loadBegan = order++;
        });

    answer.join();
    load.join();
    EXPECT_LT (answerEnded, loadBegan);
}

TEST (LaneSwitchWrites, TheWritingThreadKnowsItsOwnWritesAndNestsThem)
{
    LaneSwitchWrites writes;
    EXPECT_FALSE (LaneSwitchWrites::isWritingOnThisThread());

    {
        const LaneSwitchWrites::Write outer (writes, Kind::replacement, {});
        EXPECT_TRUE (LaneSwitchWrites::isWritingOnThisThread());

        bool seenElsewhere = true;
        std::thread other ([&] { seenElsewhere = LaneSwitchWrites::isWritingOnThisThread(); });
        other.join();
        EXPECT_FALSE (seenElsewhere);

        {
            const LaneSwitchWrites::Write nested (writes, Kind::answer, soloB());
            EXPECT_TRUE (nested.isTaken());
        }

        EXPECT_TRUE (LaneSwitchWrites::isWritingOnThisThread()) << "the outer write goes on";
        EXPECT_FALSE (takenOnAnotherThread (writes, Kind::answer));
    }

    EXPECT_FALSE (LaneSwitchWrites::isWritingOnThisThread());
}

TEST (LaneSwitchWrites, ABlockPlaysAWriteUnderWayWhole)
{
    LaneSwitchWrites writes;
    SwitchValues values;
    values.on[MuteSoloRule::muteSwitch (0)] = true; // muted by hand before solo B

    const auto bits = [] (std::initializer_list<int> switches)
    {
        std::uint32_t result = 0;

        for (const int switchNumber : switches)
            result |= 1u << switchNumber;

        return result;
    };

    const auto soloBPlayed = bits ({ MuteSoloRule::muteSwitch (0), MuteSoloRule::muteSwitch (2),
                                     MuteSoloRule::muteSwitch (3), MuteSoloRule::soloSwitch (1) });

    {
        const LaneSwitchWrites::Write write (writes, Kind::answer, soloB());

        // Solo B on, and the rule's answer half written.
        values.on[MuteSoloRule::soloSwitch (1)] = true;
        values.on[MuteSoloRule::muteSwitch (2)] = true;
        EXPECT_EQ (writes.switchesToPlay (values), soloBPlayed);

        values.on[MuteSoloRule::muteSwitch (3)] = true;
        EXPECT_EQ (writes.switchesToPlay (values), soloBPlayed);
    }

    EXPECT_EQ (writes.switchesToPlay (values), soloBPlayed) << "what the parameters hold, after the write";
}

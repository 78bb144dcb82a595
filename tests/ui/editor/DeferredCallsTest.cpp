// Delayed calls that belong to their component: they run once, in order of
// their delays, and never after their owner has gone.
#include "DeferredCalls.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST (DeferredCalls, RunOnceInOrderAndMayScheduleMore)
{
    DeferredCalls calls;
    std::vector<int> ran;

    calls.schedule (30, [&] { ran.push_back (2); });
    calls.schedule (5,
                    [&]
                    {
                        ran.push_back (1);
                        calls.schedule (40, [&] { ran.push_back (3); });
                    });
    EXPECT_EQ (calls.numPending(), 2);

    ASSERT_TRUE (pumpUntil ([&] { return ran.size() == 3; }));
    EXPECT_EQ (ran, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (calls.numPending(), 0);
}

TEST (DeferredCalls, GoWithTheirOwner)
{
    int ran = 0;
    std::optional<DeferredCalls> calls (std::in_place);
    calls->schedule (1, [&] { ++ran; });
    calls->schedule (50, [&] { ++ran; });
    calls.reset();

    // The same calls of an owner that stays, scheduled later: once they have
    // run, both delays of the gone owner's calls have passed.
    int stayingRan = 0;
    DeferredCalls staying;
    staying.schedule (1, [&] { ++stayingRan; });
    staying.schedule (50, [&] { ++stayingRan; });
    ASSERT_TRUE (pumpUntil ([&] { return stayingRan == 2; }));
    EXPECT_EQ (ran, 0);
}

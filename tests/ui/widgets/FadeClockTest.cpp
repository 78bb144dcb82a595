// The shared fade clock: one timer for every fade under way, each frame one
// callback for all of them, and no timer once the last fade is over.
#include "FadeClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A fade that ends after a number of frames; each frame may also act on others.
struct Fade : FadeClock::Client
{
    Fade (FadeClock& owner, int length) : clock (owner), frames (length) { }

    void nextFadeFrame() override
    {
        ++seen;

        if (onFrame)
            onFrame();

        if (seen == frames)
            clock.stop (*this);
    }

    FadeClock& clock;
    int frames;
    int seen = 0;
    std::function<void()> onFrame;
};
} // namespace

TEST (FadeClock, AdvancesEveryFadeInOneTickAndStopsWithTheLast)
{
    FadeClock clock;
    Fade early (clock, 3), late (clock, 3);
    EXPECT_EQ (clock.intervalMs(), 0);

    clock.start (early, 22);
    clock.tick();
    clock.start (late, 22);
    EXPECT_EQ (clock.intervalMs(), 22);
    EXPECT_EQ (clock.numRunning(), 2);

    clock.tick();
    EXPECT_EQ (early.seen, 2);
    EXPECT_EQ (late.seen, 1) << "a fade started between ticks joins the next one";

    clock.tick();
    EXPECT_FALSE (clock.isRunning (early));
    EXPECT_TRUE (clock.isRunning (late));
    EXPECT_EQ (clock.intervalMs(), 22);

    clock.tick();
    EXPECT_EQ (early.seen, 3) << "a finished fade is not called again";
    EXPECT_EQ (late.seen, 3);
    EXPECT_EQ (clock.numRunning(), 0);
    EXPECT_EQ (clock.intervalMs(), 0) << "no timer runs once the last fade is over";
}

TEST (FadeClock, FadesStoppedOrStartedDuringATickWaitForTheirTurn)
{
    FadeClock clock;
    Fade first (clock, 5), stopped (clock, 5), started (clock, 5);
    first.onFrame = [&]
    {
        clock.stop (stopped);
        clock.start (started, 22);
    };

    clock.start (first, 22);
    clock.start (stopped, 22);
    clock.tick();
    EXPECT_EQ (stopped.seen, 0) << "stopped by an earlier fade's frame";
    EXPECT_EQ (started.seen, 0) << "started by an earlier fade's frame";
    EXPECT_TRUE (clock.isRunning (started));

    first.onFrame = nullptr;
    clock.tick();
    EXPECT_EQ (started.seen, 1);

    // An interval of 0 (animation off) takes a running fade off the clock.
    clock.start (started, 0);
    EXPECT_FALSE (clock.isRunning (started));
    EXPECT_TRUE (clock.isRunning (first));
}

// The audio thread asks the message thread to start timers and to take over
// hand-overs: asking never allocates or waits, the message thread wakes at
// once, and while nobody asks nothing runs at all.
#include "DeferredTimerStarts.h"
#include "MessagePump.h"
#include "RealtimeProbe.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
class RecordingTimers : public juce::MultiTimer
{
public:
    void timerCallback (int timerId) override
    {
        stopTimer (timerId);
        ++fired[static_cast<size_t> (timerId)];
    }

    std::array<int, 32> fired {};
};

struct Fixture
{
    RecordingTimers timers;
    std::atomic<int> polls { 0 };
    DeferredTimerStarts starts { timers, [this] { ++polls; } };
};
} // namespace

TEST (DeferredTimerStarts, NothingRunsWhileNothingIsAsked)
{
    Fixture fixture;
    pumpMessages (300);

    EXPECT_EQ (fixture.polls, 0);

    // Asked once, it runs once: the quiet above was not a fixture that never runs.
    fixture.starts.requestPoll();
    EXPECT_TRUE (pumpUntil ([&] { return fixture.polls == 1; }));
}

TEST (DeferredTimerStarts, AudioThreadRequestStartsTheTimerWithoutAllocatingOrLocking)
{
    for (const int delayMs : { 0, 40 })
    {
        SCOPED_TRACE (delayMs);
        Fixture fixture;
        RealtimeProbe::Counts counts;

        std::thread audioThread (
            [&]
            {
                RealtimeProbe::Scope probe;
                fixture.starts.requestFromAudioThread (3, delayMs);
                counts = probe.counts();
            });
        audioThread.join();

        ASSERT_TRUE (pumpUntil ([&] { return fixture.timers.fired[3] == 1; }));
        EXPECT_EQ (counts.allocations, 0u);
        EXPECT_EQ (counts.deallocations, 0u);
        EXPECT_EQ (counts.blockingLocks, 0u);
    }
}

// Requests from several threads at once, some while the message thread is
// busy with the previous ones: each timer starts, and the poll runs after the
// last request.
TEST (DeferredTimerStarts, EveryRequestIsServedWhateverTheInterleaving)
{
    Fixture fixture;
    std::atomic<int> threadsDone { 0 };
    std::vector<std::thread> threads;

    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back (
            [&, thread]
            {
                for (int round = 0; round < 200; ++round)
                {
                    fixture.starts.requestFromAudioThread (thread * 8 + round % 8, 1);
                    fixture.starts.requestPoll();

                    if (round % 16 == 0)
                        std::this_thread::yield();
                }

                ++threadsDone;
            });
    }

    pumpUntil ([&] { return threadsDone == 4; });

    for (auto& thread : threads)
        thread.join();

    const int pollsBeforeLast = fixture.polls;
    fixture.starts.requestPoll();

    ASSERT_TRUE (pumpUntil ([&] { return fixture.polls > pollsBeforeLast; }));
    ASSERT_TRUE (pumpUntil (
        [&] {
            return std::all_of (fixture.timers.fired.begin(), fixture.timers.fired.end(), [] (int n) { return n > 0; });
        }));
}

// The framework's message queue on Linux, as corrected: messages that threads
// post together reach the message thread once each and in the order each
// thread posted them, also when more wait than the queue's kept storage holds
// (4096); posting allocates nothing while fewer than that wait, nor after a
// burst has grown the queue, for a burst of the same size.
#include "MessagePump.h"
#include "RealtimeProbe.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
constexpr int numPostingThreads = 2;

class NumberedMessage : public juce::CallbackMessage
{
public:
    NumberedMessage (std::vector<int>& deliveredNumbers, int messageNumber)
        : delivered (deliveredNumbers), number (messageNumber)
    {
    }

    void messageCallback() override { delivered.push_back (number); }

private:
    std::vector<int>& delivered;
    const int number;
};

struct Burst
{
    const char* name;
    int messagesPerThread;
    bool mayAllocate;
};

// Every number once, and each thread's numbers (thread t posted
// t * perThread + i in the order of i) in the order it posted them.
testing::AssertionResult deliveredOnceInPostingOrder (const std::vector<int>& delivered, int perThread)
{
    if (delivered.size() != static_cast<size_t> (numPostingThreads * perThread))
        return testing::AssertionFailure() << delivered.size() << " messages delivered";

    std::vector<int> nextOfThread (numPostingThreads, 0);

    for (size_t i = 0; i < delivered.size(); ++i)
    {
        const int thread = delivered[i] / perThread;
        const int expected = thread * perThread + nextOfThread[static_cast<size_t> (thread)]++;

        if (delivered[i] != expected)
            return testing::AssertionFailure() << "message " << i << " is " << delivered[i] << ", not " << expected;
    }

    return testing::AssertionSuccess();
}

TEST (MessageQueue, ThreadsPostingTogetherLoseNothingAndAllocateNothingOnceTheQueueHoldsTheirBurst)
{
    ASSERT_TRUE (deliverPostedMessages());

    for (const auto& burst :
         { Burst { "within the kept storage", 2000, false }, Burst { "beyond it: the queue grows", 5000, true },
           Burst { "as large again", 5000, false } })
    {
        SCOPED_TRACE (burst.name);
        const int perThread = burst.messagesPerThread;
        std::vector<int> delivered;
        delivered.reserve (static_cast<size_t> (numPostingThreads * perThread));

        // Kept here, so that their delivery does not free them.
        std::vector<juce::MessageManager::MessageBase::Ptr> messages;

        for (int number = 0; number < numPostingThreads * perThread; ++number)
            messages.push_back (new NumberedMessage (delivered, number));

        std::vector<RealtimeProbe::Counts> counts (numPostingThreads);
        std::vector<std::thread> posters;

        for (int thread = 0; thread < numPostingThreads; ++thread)
            posters.emplace_back (
                [&, thread]
                {
                    RealtimeProbe::Scope probe;

                    for (int i = 0; i < perThread; ++i)
                        messages[static_cast<size_t> (thread * perThread + i)]->post();

                    counts[static_cast<size_t> (thread)] = probe.counts();
                });

        for (auto& poster : posters)
            poster.join();

        if (!burst.mayAllocate)
        {
            for (const auto& threadCounts : counts)
            {
                EXPECT_EQ (threadCounts.allocations, 0u);
                EXPECT_EQ (threadCounts.deallocations, 0u);
            }
        }

        ASSERT_TRUE (pumpUntil ([&] { return delivered.size() == messages.size(); }));
        EXPECT_TRUE (deliveredOnceInPostingOrder (delivered, perThread));
    }
}
} // namespace

// What the audio thread hands on to the message thread around a state load
// made on another thread: a change made before the load began is dropped, and
// one made since waits until the load has written the engine data, since until
// then the load's tree may be in place while the engine still plays the
// change, which the load is about to overwrite.
#include "MidiInputQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> drained (MidiInputQueue& queue, const LoadEpoch& loads, bool& emptied)
{
    std::vector<int> values;
    emptied = queue.drain (loads, [&] (const MidiInputChange& change) { values.push_back (change.value); });
    return values;
}
} // namespace

TEST (MidiInputHandOn, AChangeMadeDuringALoadWaitsForItsEnd)
{
    LoadEpoch loads;
    MidiInputQueue queue;
    bool emptied = false;

    queue.push ({ MidiInputChange::patternSelect, 30 }, loads.stamp());
    loads.begin();
    queue.push ({ MidiInputChange::patternSelect, 32 }, loads.stamp());

    EXPECT_TRUE (drained (queue, loads, emptied).empty());
    EXPECT_FALSE (emptied) << "the changes stay queued";

    loads.end();
    EXPECT_EQ (drained (queue, loads, emptied), std::vector<int> { 32 }) << "the one from before the load is dropped";
    EXPECT_TRUE (emptied);
}

TEST (MidiInputHandOn, ARequestRaisedDuringALoadIsTakenAfterIt)
{
    LoadEpoch loads;
    StampedRequest request;

    request.raise (loads.stamp());
    loads.begin();
    EXPECT_EQ (request.take (loads)->standing, LoadEpoch::Standing::loadUnderWay);
    loads.end();
    EXPECT_EQ (request.take (loads)->standing, LoadEpoch::Standing::replaced);
    EXPECT_FALSE (request.take (loads).has_value());

    loads.begin();
    request.raise (loads.stamp());
    EXPECT_EQ (request.take (loads)->standing, LoadEpoch::Standing::loadUnderWay);
    EXPECT_TRUE (request.isRaised()) << "left for later";
    loads.end();
    EXPECT_EQ (request.take (loads)->standing, LoadEpoch::Standing::current);
    EXPECT_FALSE (request.isRaised());
}

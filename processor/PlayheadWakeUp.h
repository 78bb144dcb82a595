#pragma once

#include "GlobalData.h"

#include <array>
#include <atomic>

// The editor's playhead clock runs only while playheads move. When it stops it
// arms GlobalData::playheadWakeArmed; the audio thread notes after each block
// whether a row's playhead step changed, and the first change while armed is
// handed to the message thread, which wakes the clock.
class PlayheadWakeUp
{
public:
    PlayheadWakeUp() noexcept;

    // Audio thread, after each block; never blocks or allocates. True when the
    // message thread must be woken to pass the move on.
    bool noteBlock (GlobalData& data) noexcept;
    // Message thread: whether a move waits to be passed on, which this takes.
    bool take() noexcept { return pending.exchange (false, std::memory_order_acq_rel); }

private:
    std::array<std::array<int, SequenceLimits::numLanes>, SequenceLimits::numRows> seenSteps;
    std::atomic<bool> pending { false };
};

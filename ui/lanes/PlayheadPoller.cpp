#include "PlayheadPoller.h"

#include "StepPanel.h"

#include <algorithm>
#include <atomic>

PlayheadPoller::~PlayheadPoller()
{
    stopTimer();
}

void PlayheadPoller::add (StepPanel& row)
{
    if (std::find (rows.begin(), rows.end(), &row) == rows.end())
        rows.push_back (&row);

    if (!isTimerRunning())
        startTimer (intervalMs);
}

void PlayheadPoller::remove (StepPanel& row)
{
    rows.erase (std::remove (rows.begin(), rows.end(), &row), rows.end());

    if (rows.empty())
        stopTimer();
}

// The clock runs on at least one tick, which arms the wake-up again if the move
// was already seen.
void PlayheadPoller::wake()
{
    if (rows.empty())
        return;

    pollNow();

    if (!isTimerRunning())
        startTimer (intervalMs);
}

bool PlayheadPoller::pollNow()
{
    bool moved = false;

    for (auto* row : rows)
        moved = row->pollPlayhead() || moved;

    return moved;
}

void PlayheadPoller::timerCallback()
{
    if (!pollNow())
        sleepUntilNextMove();
}

// A move the audio thread made after the last look but before the rows were
// armed wakes nothing: the look after arming catches it.
void PlayheadPoller::sleepUntilNextMove()
{
    stopTimer();

    for (auto* row : rows)
        row->armPlayheadWake();

    // Pairs with the audio thread's fence between a move and its look at the
    // wake-up: either that look sees the wake-up armed or this look the move.
    std::atomic_thread_fence (std::memory_order_seq_cst);

    if (pollNow())
        startTimer (intervalMs);
}

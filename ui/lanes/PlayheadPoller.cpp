#include "PlayheadPoller.h"

#include "StepPanel.h"

#include <algorithm>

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

void PlayheadPoller::pollNow()
{
    for (auto* row : rows)
        row->pollPlayhead();
}

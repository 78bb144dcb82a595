/*
 * One shared timer calls each registered client every frame and stops once the last client leaves.
 */
#include "FadeClock.h"

#include <algorithm>

FadeClock::~FadeClock()
{
    stopTimer();
}

void FadeClock::start (Client& client, int interval)
{
    if (interval <= 0)
    {
        stop (client);
        return;
    }

    if (!isRunning (client))
        clients.push_back (&client);

    // One interval serves every client: the latest start sets it, and the timer restarts only when
    // it changes.
    if (getTimerInterval() != interval)
        startTimer (interval);
}

void FadeClock::stop (Client& client)
{
    clients.erase (std::remove (clients.begin(), clients.end(), &client), clients.end());

    if (clients.empty())
        stopTimer();
}

bool FadeClock::isRunning (const Client& client) const
{
    return std::find (clients.begin(), clients.end(), &client) != clients.end();
}

void FadeClock::tick()
{
    // Iterates a copy, so frames may start or stop clients; clients removed during the tick are
    // skipped.
    ticking = clients;

    for (auto* client : ticking)
        if (isRunning (*client))
            client->nextFadeFrame();
}

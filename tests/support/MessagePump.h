#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// Runs the message loop of the test thread for a while, so that timers and
// asynchronous notifications are delivered.
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs the message loop until the condition holds, for at most the timeout;
// returns whether it came to hold. Timers fire late on a busy machine.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        pumpMessages (5);
    }

    return true;
}

// Runs the message loop until every message posted before the call has been
// delivered: a marker posted now is delivered after them.
inline bool deliverPostedMessages()
{
    const auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return pumpUntil ([delivered] { return *delivered; });
}

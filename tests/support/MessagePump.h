#pragma once

#include <juce_events/juce_events.h>

// Runs the message loop of the test thread for a while, so that timers and
// asynchronous notifications are delivered.
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

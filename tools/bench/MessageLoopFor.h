#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's Linux message loop step; with false it sleeps until the next
// message or event arrives.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Runs the message loop for the given time as a host's GUI thread does: asleep
// until each next event, never polling.
inline void runMessageLoopFor (int milliseconds)
{
    bool done = false;
    juce::Timer::callAfterDelay (milliseconds, [&done] { done = true; });

    while (!done)
        juce::dispatchNextMessageOnSystemQueue (false);
}

#pragma once

#include "MessageThreadWakeUp.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>

// Starts timers of a multi-timer for threads that must not start them
// themselves: starting a timer takes the framework's timer lock, which the audio
// thread must never wait for. Such a thread only notes the request and wakes the
// message thread, which then starts the timer with what is left of the requested
// delay, so the callback comes as late as if the timer had started at once.
// Nothing runs while nothing is requested.
class DeferredTimerStarts
{
public:
    static constexpr int maximumTimerId = 31;

    // onPoll runs on the message thread after each wake-up, for other
    // hand-overs: whoever leaves one calls requestPoll.
    DeferredTimerStarts (juce::MultiTimer& timersToStart, std::function<void()> onPoll);

    // Never blocks or allocates: for the audio thread.
    void requestFromAudioThread (int timerId, int intervalMs) noexcept;
    // Starts the timer at once on the message thread, otherwise as above.
    void start (int timerId, int intervalMs) noexcept;
    // Any thread, never blocks or allocates: runs onPoll on the message thread soon.
    void requestPoll() noexcept { wakeUp.request(); }

private:
    struct Request
    {
        std::atomic<juce::uint32> dueTimeMs { 0 };
        std::atomic<bool> pending { false };
    };

    void poll();

    juce::MultiTimer& timers;
    std::function<void()> pollCallback;
    std::array<Request, maximumTimerId + 1> requests;
    MessageThreadWakeUp wakeUp { [this] { poll(); } };
};

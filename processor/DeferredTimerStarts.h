#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>

// Starts timers of a multi-timer for threads that must not start them
// themselves: starting a timer takes the framework's timer lock, which the audio
// thread must never wait for. Such a thread only notes the request; a short
// message-thread poll then starts the timer with what is left of the requested
// delay, so the callback comes as late as if the timer had started at once.
class DeferredTimerStarts : private juce::Timer
{
public:
    static constexpr int maximumTimerId = 31;
    static constexpr int pollIntervalMs = 5;

    // onPoll runs on the message thread with every poll, for other hand-overs.
    DeferredTimerStarts (juce::MultiTimer& timersToStart, std::function<void()> onPoll);
    ~DeferredTimerStarts() override;

    // Never blocks or allocates: for the audio thread.
    void requestFromAudioThread (int timerId, int intervalMs) noexcept;
    // Starts the timer at once on the message thread, otherwise as above.
    void start (int timerId, int intervalMs) noexcept;

private:
    struct Request
    {
        std::atomic<juce::uint32> dueTimeMs { 0 };
        std::atomic<bool> pending { false };
    };

    void timerCallback() override;

    juce::MultiTimer& timers;
    std::function<void()> pollCallback;
    std::array<Request, maximumTimerId + 1> requests;
};

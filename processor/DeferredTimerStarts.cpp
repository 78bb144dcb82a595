/*
 * Audio-thread requests store a due time and set a pending flag in the slot for their timer id,
 * then wake the message thread. poll runs there after the wake-up. It claims each pending flag,
 * starts that timer with whatever delay is left, and then runs the extra callback.
 */
#include "DeferredTimerStarts.h"

#include "MessageThread.h"

DeferredTimerStarts::DeferredTimerStarts (juce::MultiTimer& timersToStart, std::function<void()> onPoll)
    : timers (timersToStart), pollCallback (std::move (onPoll))
{
}

void DeferredTimerStarts::requestFromAudioThread (int timerId, int intervalMs) noexcept
{
    if (!juce::isPositiveAndNotGreaterThan (timerId, maximumTimerId))
        return;

    auto& request = requests[static_cast<size_t> (timerId)];
    request.dueTimeMs.store (juce::Time::getMillisecondCounter()
                                 + static_cast<juce::uint32> (juce::jmax (0, intervalMs)),
                             std::memory_order_relaxed);
    // The flag is released after the due time is stored, so poll's acquiring exchange sees the new
    // time. A second request before poll overwrites the first.
    request.pending.store (true, std::memory_order_release);
    wakeUp.request();
}

void DeferredTimerStarts::start (int timerId, int intervalMs) noexcept
{
    if (isMessageThread())
        timers.startTimer (timerId, intervalMs);
    else
        requestFromAudioThread (timerId, intervalMs);
}

void DeferredTimerStarts::poll()
{
    const auto now = juce::Time::getMillisecondCounter();

    for (int timerId = 0; timerId <= maximumTimerId; ++timerId)
    {
        auto& request = requests[static_cast<size_t> (timerId)];

        if (!request.pending.exchange (false, std::memory_order_acquire))
            continue;

        // The unsigned difference is read as signed, so a due time already passed gives zero or
        // less, and jmax turns that into 1 ms. For example, due 1000 and now 1005 gives -5, which
        // starts at 1 ms.
        const auto remaining = static_cast<juce::int32> (request.dueTimeMs.load (std::memory_order_relaxed) - now);
        timers.startTimer (timerId, juce::jmax (1, static_cast<int> (remaining)));
    }

    if (pollCallback != nullptr)
        pollCallback();
}

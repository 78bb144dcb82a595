#include "DeferredCalls.h"

#include <algorithm>

DeferredCalls::~DeferredCalls() = default;

void DeferredCalls::schedule (int delayMs, std::function<void()> function)
{
    // A call that has run is kept, stopped, until the next one is scheduled.
    calls.erase (std::remove_if (calls.begin(), calls.end(), [] (const auto& call) { return !call->isTimerRunning(); }),
                 calls.end());

    calls.push_back (std::make_unique<Call> (std::move (function)));
    calls.back()->startTimer (juce::jmax (1, delayMs));
}

int DeferredCalls::numPending() const
{
    return static_cast<int> (
        std::count_if (calls.begin(), calls.end(), [] (const auto& call) { return call->isTimerRunning(); }));
}

// The function runs from a local copy: it may schedule another call, which
// releases this one.
void DeferredCalls::Call::timerCallback()
{
    stopTimer();
    const auto function = std::move (call);
    call = nullptr;

    if (function != nullptr)
        function();
}

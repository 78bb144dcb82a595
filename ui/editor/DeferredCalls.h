#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

// One-shot calls after a delay, owned by the component that schedules them. A
// call that has not run when its owner goes is cancelled with it, so no timer
// outlives a closed editor and no call reaches a component that is gone.
class DeferredCalls
{
public:
    DeferredCalls() = default;
    ~DeferredCalls();

    void schedule (int delayMs, std::function<void()> call);

    // How many calls are still waiting.
    int numPending() const;

private:
    class Call : public juce::Timer
    {
    public:
        explicit Call (std::function<void()> function) : call (std::move (function)) { }
        ~Call() override { stopTimer(); }

        void timerCallback() override;

        std::function<void()> call;
    };

    std::vector<std::unique_ptr<Call>> calls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredCalls)
};

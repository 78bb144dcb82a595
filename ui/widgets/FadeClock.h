#pragma once

#include <juce_events/juce_events.h>

#include <vector>

// The one timer behind every hover fade in the process. Each frame it advances
// all the fades under way in a single callback, so fades started at different
// moments paint together and wake the message thread once per frame instead of
// once per widget. It runs only while some fade is under way. Message thread
// only; widgets share it through a juce::SharedResourcePointer.
class FadeClock : private juce::Timer
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;
        // One frame of the client's fade; the client stops itself at the end.
        virtual void nextFadeFrame() = 0;
    };

    FadeClock() = default;
    ~FadeClock() override;

    // Puts a client on the clock (again) at the given frame interval; an
    // interval of 0 or less takes it off instead, so nothing animates.
    void start (Client& client, int intervalMs);
    void stop (Client& client);
    bool isRunning (const Client& client) const;
    int numRunning() const noexcept { return static_cast<int> (clients.size()); }
    int intervalMs() const noexcept { return getTimerInterval(); }

    // One frame for every client on the clock, as its timer runs it. A client
    // put on the clock by another's frame gets its first frame next time; one
    // taken off is not called again.
    void tick();

private:
    void timerCallback() override { tick(); }

    std::vector<Client*> clients;
    std::vector<Client*> ticking;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadeClock)
};

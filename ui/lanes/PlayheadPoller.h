#pragma once

#include <juce_events/juce_events.h>

#include <vector>

class StepPanel;

// One 40 ms clock for the playheads of every open lane row. Each tick asks the
// rows to look at their engine playhead fields; a row whose playhead has not
// moved does one atomic read and nothing else, and no row runs a timer of its
// own. The clock runs only while a row is registered.
class PlayheadPoller : private juce::Timer
{
public:
    static constexpr int intervalMs = 40;

    PlayheadPoller() = default;
    ~PlayheadPoller() override;

    void add (StepPanel& row);
    void remove (StepPanel& row);
    int numRows() const noexcept { return static_cast<int> (rows.size()); }

    // One tick, as the clock runs it.
    void pollNow();

private:
    void timerCallback() override { pollNow(); }

    std::vector<StepPanel*> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlayheadPoller)
};

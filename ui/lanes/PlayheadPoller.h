#pragma once

#include <juce_events/juce_events.h>

#include <vector>

class StepPanel;

// One 40 ms clock for the playheads of every open lane row. Each tick asks the
// rows to look at their engine playhead fields; a row whose playhead has not
// moved does one atomic read and nothing else, and no row runs a timer of its
// own. The clock runs only while playheads move: a tick that finds no move
// stops it and arms the rows' wake-up, and the processor wakes it (wake) at the
// next move the audio thread makes.
class PlayheadPoller : private juce::Timer
{
public:
    static constexpr int intervalMs = 40;

    PlayheadPoller() = default;
    ~PlayheadPoller() override;

    void add (StepPanel& row);
    void remove (StepPanel& row);
    int numRows() const noexcept { return static_cast<int> (rows.size()); }
    bool isRunning() const noexcept { return isTimerRunning(); }

    // A playhead moved: looks at once and runs the clock while moves go on.
    void wake();
    // One tick, as the clock runs it: looks at every row; returns whether a
    // playhead moved.
    bool pollNow();

private:
    void timerCallback() override;
    void sleepUntilNextMove();

    std::vector<StepPanel*> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlayheadPoller)
};

#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

// Shows a folder in the desktop's file manager. The program "xdg-open" is run
// with the folder's full path as its one argument and no shell in between, so
// no character of a folder name (quotes, "$(...)", ";") is ever taken as part
// of a command. A program that has finished is collected soon after, so none
// is left behind in the system's process table; the timer that looks runs only
// while a program started here is still running.
class FolderOpener : private juce::Timer
{
public:
    static constexpr int collectIntervalMs = 250;

    FolderOpener() = default;
    ~FolderOpener() override;

    // False, starting nothing, when the folder does not exist or no process
    // can be created. A desktop without "xdg-open" shows nothing.
    bool open (const juce::File& folder);

    // How many programs started here have not been collected yet.
    size_t runningCount() const noexcept { return launched.size(); }

private:
    void timerCallback() override;
    void collectFinished();

    std::vector<std::unique_ptr<juce::ChildProcess>> launched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderOpener)
};

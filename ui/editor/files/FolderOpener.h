#pragma once

#include <juce_events/juce_events.h>

#include <functional>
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

    // Called on the message thread with a folder that the desktop did not
    // show: its program was not there or ended with a failure.
    using FailureHandler = std::function<void (const juce::File& folder)>;

    FolderOpener() = default;
    ~FolderOpener() override;

    // False, starting nothing, when the folder does not exist or no process
    // can be created. The program's failure comes later, once it has ended,
    // to onFailure; nothing comes once the opener has gone.
    bool open (const juce::File& folder, FailureHandler onFailure = {});
    // Makes the folder first where it is missing; a folder that cannot be made
    // or opened goes to onFailure at once.
    bool makeAndOpen (const juce::File& folder, const FailureHandler& onFailure);

    // How many programs started here have not been collected yet.
    size_t runningCount() const noexcept { return launched.size(); }

private:
    struct Launch
    {
        std::unique_ptr<juce::ChildProcess> process;
        juce::File folder;
        FailureHandler onFailure;
    };

    void timerCallback() override;
    // Collects the programs that have finished; the failed ones, with a
    // handler, are given back.
    std::vector<Launch> collectFinished();

    std::vector<Launch> launched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderOpener)
};

#include "FolderOpener.h"

#include <algorithm>

FolderOpener::~FolderOpener()
{
    stopTimer();
    collectFinished();
}

bool FolderOpener::open (const juce::File& folder)
{
    collectFinished();

    if (folder == juce::File() || !folder.isDirectory())
        return false;

    auto process = std::make_unique<juce::ChildProcess>();

    if (!process->start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0))
        return false;

    launched.push_back (std::move (process));
    startTimer (collectIntervalMs);
    return true;
}

void FolderOpener::timerCallback()
{
    collectFinished();
}

// Asking whether a program still runs collects its exit status, so a finished
// one leaves no entry in the system's process table behind.
void FolderOpener::collectFinished()
{
    launched.erase (std::remove_if (launched.begin(), launched.end(),
                                    [] (const std::unique_ptr<juce::ChildProcess>& process)
                                    { return !process->isRunning(); }),
                    launched.end());

    if (launched.empty())
        stopTimer();
}

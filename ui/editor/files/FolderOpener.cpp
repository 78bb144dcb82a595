#include "FolderOpener.h"

#include <algorithm>

FolderOpener::~FolderOpener()
{
    stopTimer();
    collectFinished();
}

bool FolderOpener::open (const juce::File& folder, FailureHandler onFailure)
{
    if (folder == juce::File() || !folder.isDirectory())
        return false;

    auto process = std::make_unique<juce::ChildProcess>();

    if (!process->start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0))
        return false;

    launched.push_back ({ std::move (process), folder, std::move (onFailure) });
    startTimer (collectIntervalMs);
    return true;
}

bool FolderOpener::makeAndOpen (const juce::File& folder, const FailureHandler& onFailure)
{
    if (folder.createDirectory().wasOk() && open (folder, onFailure))
        return true;

    if (onFailure != nullptr)
        onFailure (folder);

    return false;
}

// A handler may open another folder, so the failures are told once the list
// is in order again.
void FolderOpener::timerCallback()
{
    for (const auto& failed : collectFinished())
        failed.onFailure (failed.folder);
}

// Asking whether a program still runs collects its exit status, so a finished
// one leaves no entry in the system's process table behind. A program that
// cannot be run at all ends at once with a status other than 0, as
// "xdg-open" does when the desktop has nothing to show folders with.
std::vector<FolderOpener::Launch> FolderOpener::collectFinished()
{
    std::vector<Launch> failed;
    const auto finished = std::stable_partition (launched.begin(), launched.end(),
                                                 [] (const Launch& launch) { return launch.process->isRunning(); });

    for (auto launch = finished; launch != launched.end(); ++launch)
        if (launch->process->getExitCode() != 0 && launch->onFailure != nullptr)
            failed.push_back (std::move (*launch));

    launched.erase (finished, launched.end());

    if (launched.empty())
        stopTimer();

    return failed;
}

#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// Shows a folder in the desktop's file manager. The program "xdg-open" is run
// with the folder's full path as its one argument and no shell in between, so
// no character of a folder name (quotes, "$(...)", ";") is ever taken as part
// of a command. Programs that have finished are collected at the next opening
// and when the opener is destroyed.
class FolderOpener
{
public:
    FolderOpener() = default;
    ~FolderOpener();

    // False, starting nothing, when the folder does not exist or no process
    // can be created. A desktop without "xdg-open" shows nothing.
    bool open (const juce::File& folder);

private:
    void collectFinished();

    std::vector<std::unique_ptr<juce::ChildProcess>> launched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderOpener)
};

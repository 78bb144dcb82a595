#pragma once

#include <juce_core/juce_core.h>

// How a file operation that the editor started ended. Only `done` changed
// anything; every other outcome left the files, the state and the settings as
// they were.
enum class FileOutcome
{
    done,
    // Nothing was chosen (a cancelled dialog gives an empty file).
    nothingChosen,
    // The operation needs a file from a save dialog first.
    needsFileChoice,
    // The target is another existing file: the editor asks the user and calls
    // again allowing the overwrite, or leaves it.
    targetExists,
    // The typed or chosen name leaves no legal file name.
    invalidName,
    // The file to read, save or rename is not there (or is no regular file).
    noSuchFile,
    // The file could not be read or holds nothing this plug-in can load.
    unreadable,
    // The file could not be written; the old file, if any, is untouched.
    writeFailed
};

// Whether an operation may replace an existing file other than the one it
// started from.
enum class Overwrite
{
    ask,
    allowed
};

struct FileOperationResult
{
    FileOutcome outcome = FileOutcome::nothingChosen;
    // The file the operation read or wrote, or would have.
    juce::File file;
    // What went wrong, for a message to the user; empty on success.
    juce::String error;

    bool succeeded() const noexcept { return outcome == FileOutcome::done; }

    static FileOperationResult of (FileOutcome outcome, const juce::File& file, const juce::String& error = {})
    {
        return { outcome, file, error };
    }
};

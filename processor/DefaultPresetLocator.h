#pragma once

#include <juce_core/juce_core.h>

// Finds the default preset. "Save as Default" writes the file "Default" with
// the default-preset extension into the preset folder, and that file is taken
// when it is there. Otherwise the first file with the extension is taken from
// the folder above the preset folder or from the folders below that, at most two
// levels deep, the shallower levels first and each folder in name order. Links
// are never followed and the search ends after a bounded number of entries, so a
// preset folder chosen high up in a file system costs no more than a short look.
namespace DefaultPresetLocator
{
constexpr int maximumSearchDepth = 2;
constexpr int maximumEntriesSearched = 4096;

// Nothing (a default file) when the preset folder path is empty, not absolute
// or not an existing folder, or when no file is found.
juce::File find (const juce::String& presetFolderPath, const juce::String& extension);
} // namespace DefaultPresetLocator

#pragma once

#include <juce_core/juce_core.h>

// Names that the user types or picks in a dialog, made names of files. The
// character rules apply to the file's own name only: the folders a file lies
// in are the user's and stay as they are, whatever characters they hold.
namespace UserFileNames
{
// The typed text as the name of a file inside one folder: the characters that
// file names may not hold on any system (path separators among them) and
// control characters are removed, and so are spaces and dots at either end (a
// leading dot would hide the file, "." and ".." are no names). Empty when no
// name is left.
juce::String legalName (const juce::String& typed);

// A chosen file with its name made legal as above, in the folder it was chosen
// in. The default file when no name is left.
juce::File withLegalName (const juce::File& chosen);

// The file with the extension appended, unless its name already ends in it,
// compared ignoring case (so "Bass.QDX" stays as chosen).
juce::File withExtension (const juce::File& file, const juce::String& extension);

// True when the name (without its folder) ends in the extension, ignoring case,
// and has more before it.
bool hasExtension (const juce::String& fileName, const juce::String& extension);

// True when both name the same file: the same path, or one existing file
// reached under two names (a link, or a file system that ignores case).
bool sameFile (const juce::File& a, const juce::File& b);
} // namespace UserFileNames

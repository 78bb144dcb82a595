#pragma once

#include <juce_core/juce_core.h>

// Writes a user's file so that a failure loses nothing: the bytes go into a new
// file beside the target, are flushed to the disk, and only then does that file
// take the target's place, in one step. Until then the target keeps its old
// content; after a failure (a full disk, a folder without write access) the new
// file is removed again and the failure is returned.
namespace SafeFileWriter
{
// The target's folder must exist. A target that exists must be a regular file,
// which keeps its permissions, or a link, which the new file replaces: a link
// in a folder of shared files never makes a write land somewhere else.
juce::Result replaceWith (const juce::File& target, const void* data, size_t numBytes);

juce::Result replaceWith (const juce::File& target, const juce::MemoryBlock& content);
} // namespace SafeFileWriter

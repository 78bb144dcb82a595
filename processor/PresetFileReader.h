#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads the state document of a preset file. Anything but a regular file (a
// folder, a pipe, a device, a dangling link or a loop of links) is refused
// without being opened, and so is a file larger than a state document can be;
// the content is then checked as any untrusted state document.
namespace PresetFileReader
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file);

// True for an existing regular file, also when reached through links.
bool isRegularFile (const juce::File& file);
} // namespace PresetFileReader

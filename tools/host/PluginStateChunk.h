#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's own state chunk (what its getStateInformation writes), read from
// and written to a hosted instance of either format. Each format wraps the
// chunk in its own container; these functions add and remove that wrapping.
namespace PluginStateChunk
{
juce::MemoryBlock read (juce::AudioPluginInstance& plugin);
bool write (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk);

// The chunk for an XML state document, as the plug-in writes it.
juce::MemoryBlock fromXml (const juce::XmlElement& state);
std::unique_ptr<juce::XmlElement> toXml (const juce::MemoryBlock& chunk);
} // namespace PluginStateChunk

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Hosts that start their transport slightly before the position they report:
// with them the engine waits for a beat before it starts playing.
bool hostNeedsStartAlignment (juce::PluginHostType::HostType host) noexcept;

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The names of a hosted plug-in's programs as its format's host interface gives
// them. A VST3 plug-in without a program-change parameter lists its programs
// only in its unit information, which the framework's hosting does not read.
namespace ProgramNames
{
juce::StringArray of (juce::AudioPluginInstance& plugin);
} // namespace ProgramNames

// The framework's headers that nearly every source of the project includes,
// compiled once per tree into a precompiled header.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#pragma once

#include "MidiEventText.h"

#include <optional>
#include <vector>

// The command line of the headless host.
struct HostOptions
{
    juce::File module;
    juce::File preset;
    double sampleRate = 48000.0;
    double bpm = 120.0;
    int blockSize = 512;
    double bars = 2.0;
    std::vector<TimedMidiEvent> input;
    bool requireNotes = false;
    bool showEditor = false; // show the editor until its window is closed
    juce::File screenshot; // write a picture of the editor and quit

    // Nothing, with the reason in error, for a command line that makes no sense.
    static std::optional<HostOptions> parse (const juce::StringArray& arguments, juce::String& error);
    static juce::String usage();
};

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// One MIDI message at a sample time of the whole performance.
struct TimedMidiEvent
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

// "  24001    0.500 s  note on   ch 1  C3  (48)  vel 100"
juce::String describeTimedEvent (const TimedMidiEvent& event, double sampleRate);

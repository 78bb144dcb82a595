#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Writes a rendered sequence (ticks at 960 per quarter note) as a Standard MIDI
// File of format 1 with one track named "Pattern Data". Both return false when
// the file could not be written completely.
bool writeMidiFile (const juce::MidiMessageSequence& sequence, juce::OutputStream& out);

// Replaces `file` only once the new file is complete: a failed export leaves an
// earlier file as it was, and a longer earlier file never shows through.
bool writeMidiFile (const juce::MidiMessageSequence& sequence, const juce::File& file);

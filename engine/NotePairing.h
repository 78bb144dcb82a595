#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Makes a recorded note stream well-formed for a MIDI file, where every note-on
// needs its own note-off: a note struck again while it sounds is ended right
// before the new note-on, a note-off of a note that does not sound is dropped,
// and a note still sounding at the end gets its note-off at closingTick, or just
// after its note-on when that lies later. Other messages are kept as they are.
juce::MidiMessageSequence pairNoteMessages (const juce::MidiMessageSequence& recorded, double closingTick);

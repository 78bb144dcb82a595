#pragma once

#include "NoteEventList.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Writes note messages on channel 1..16 into a MIDI buffer, shifted by the
// offset of the current chunk within the host's block.
class MidiNoteWriter
{
public:
    MidiNoteWriter (juce::MidiBuffer& bufferToUse, int sampleOffset) noexcept
        : buffer (bufferToUse), offset (sampleOffset)
    {
    }

    void noteOn (int channel, int note, float velocity, int sample);
    void noteOff (int channel, int note, int sample);

private:
    juce::MidiBuffer& buffer;
    int offset;
};

// The notes whose note-on went out and whose note-off did not: ends them by their
// length, when a later note replaces them, at a stop and on request.
// A new note may begin on the next block's first sample (numSamples): its
// note-on is carried over to that block.
class SoundingNotes
{
public:
    void emitNoteOns (NoteEventList& newEvents, MidiNoteWriter& out, int numSamples);
    void emitNoteOffs (MidiNoteWriter& out, int numSamples);
    void flushNotes (MidiNoteWriter& out, int numSamples);
    void releaseAllAt (MidiNoteWriter& out, int sample);
    void clearHolds() noexcept;
    void clearHoldsOfLane (int lane) noexcept;

    // Forgets every note without a note-off; the caller ends them itself.
    void clear() noexcept;
    const NoteEventList& events() const noexcept { return soundingEvents; }

private:
    bool endBeforeNewNotes (NoteEvent& sounding, NoteEventList& newEvents, MidiNoteWriter& out, int numSamples);
    void startDeferredNotes (MidiNoteWriter& out);

    NoteEventList soundingEvents;
    NoteEventList deferredStarts; // note-ons due at the next block's first sample
};

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Records the MIDI blocks of an offline render as a sequence stamped in ticks,
// 960 per quarter note, starting with the tempo event. The recording covers the
// requested bars: note-ons in the last moments of the final bar are dropped, and
// the recording ends just before the next bar would begin. The finished recording
// is published with a note-off for every note-on.
class SequenceWriter
{
public:
    static constexpr double ticksPerQuarterNote = 960.0;
    static constexpr double ticksPerBar = 4.0 * ticksPerQuarterNote;

    void prepare (double newSampleRate) noexcept;

    // Empties the work and the published sequence and starts recording `bars` bars
    // (at least one) at `bpm`.
    void start (double bpm, int bars);
    // Starts again with the tempo and length of the last start.
    void restart() { start (tempo, bars); }

    // Blocks are handed over in render order; numSamples is the block's length.
    void addBlock (const juce::MidiBuffer& block, int numSamples);
    // Ends the recording and publishes it, unless it holds nothing but the tempo
    // event, in which case the published sequence stays empty.
    void publish();

    const juce::MidiMessageSequence& getPublishedSequence() const noexcept { return publishedSequence; }

private:
    double sampleRate = 48000.0;
    double tempo = 10.0;
    int bars = 1;
    bool recording = false;
    juce::MidiMessageSequence workSequence;
    juce::MidiMessageSequence publishedSequence;
    juce::int64 samplePos = 0;
    double ticksPerSample = 0.0;
    double noteOnLimit = 0.0;
    double endTick = 0.0;
};

#pragma once

#include "EngineCore.h"
#include "SequenceWriter.h"
#include "ZoMainEngBase.h"

// Renders bars of the current pattern offline, with the clock, swing, lanes and
// note lists of the live engine, into a MIDI sequence at 960 ticks per quarter
// note. Runs on the message thread. It keeps its own clock results and lane
// state, and never consumes the live engine's lane triggers, so a render leaves
// live playback untouched.
class MidiFileGenerator : public ZoMainEngBase
{
public:
    explicit MidiFileGenerator (GlobalData& data);

    // Renders use this sample rate and block size, as the live engine does.
    // Empties the published sequence.
    void prepare (double sampleRate, int blockSize);
    // Empties the published sequence and returns the engine to its start.
    void reset();

    // Renders `bars` bars (at most RenderLimits::maximumBars) synchronously and
    // publishes the result; no bars give an empty sequence. renderBusy is set
    // while it runs and renderDone once it has finished.
    void generateSequence (int bars);

    // The last render that produced notes: the tempo event at tick 0, then the
    // note messages on channel 1, every note-on with its note-off. Empty before
    // the first render, after a reset and after a render without notes.
    const juce::MidiMessageSequence& getPublishedSequence() const noexcept { return writer.getPublishedSequence(); }

private:
    void resetEngine() noexcept;
    void render (int bars, double tempo);
    void renderBlock (const EngineCore::BlockSettings& settings, int numSamples, bool lastBlock);

    GlobalData& globalData;
    EngineTiming timing;
    EngineCore core;
    SequenceWriter writer;
    juce::MidiBuffer blockMidi;
};

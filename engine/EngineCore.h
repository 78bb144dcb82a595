#pragma once

#include "ClockPhasor.h"
#include "LaneEngine.h"
#include "SoundingNotes.h"
#include "SwingWarp.h"

#include <vector>

// What the live engine and the offline renderer share: the clock with its swing
// warp, the four lanes and the note lists. One block: renderTicks turns the
// position into one tick per sample, runLanes queues the block's new notes.
//
// The ticks reach one sample past the block: a step that begins on the next
// block's first sample is decided in this block, so the note it replaces can
// still end on this block's last sample and the new note is carried over. Where
// blocks begin then changes nothing the host hears.
class EngineCore
{
public:
    static constexpr float ticksPerCycle = 3839.78f;

    EngineCore (GlobalData& data, EngineTiming& timing, bool offline);

    void prepare (double sampleRate, int maximumBlockSize);
    void reset() noexcept;

    // Clock, swing warp, cycle count and step length for one block of at most
    // the prepared size (numSamples + 1 ticks), at the given tempo. With
    // syncToPosition the ramp is locked to positionInBeats.
    const float* renderTicks (double positionInBeats, bool syncToPosition, float tempo, float inverseTempo,
                              int numSamples) noexcept;
    void runLanes (bool loopEndPending, const ScaleTables& scale, int numSamples) noexcept;
    float stepLengthInSamples (float inverseTempo) const noexcept;

    struct BlockSettings
    {
        double positionInBeats = 0.0;
        float tempo = 120.0f;
        float inverseTempo = 1.0f / 120.0f;
        bool loopEndPending = false;
        const ScaleTables* scale = nullptr;
    };

    // Plays one block as chunks short enough that no row misses a step (a row
    // takes at most one step per chunk). beforeChunk (offset, length) runs
    // before each chunk. Returns the length of the last chunk.
    template <typename BeforeChunk>
    int playBlock (juce::MidiBuffer& midi, const BlockSettings& settings, int numSamples, BeforeChunk&& beforeChunk)
    {
        const int longestChunk = chunkLength (settings.inverseTempo);
        const double beatsPerSample =
            std::max (static_cast<double> (settings.tempo), EngineTiming::minimumTempo) / (60.0 * sampleRate);
        int length = 0;

        for (int offset = 0; offset < numSamples; offset += length)
        {
            length = std::min (longestChunk, numSamples - offset);
            beforeChunk (offset, length);
            MidiNoteWriter out (midi, offset);
            renderTicks (settings.positionInBeats + offset * beatsPerSample, true, settings.tempo,
                         settings.inverseTempo, length);
            runLanes (settings.loopEndPending, *settings.scale, length);
            sounding.emitNoteOns (newEvents, out, length);
            sounding.emitNoteOffs (out, length);
        }

        return length;
    }

    int getMaximumBlockSize() const noexcept { return static_cast<int> (workBuffer.size()) - 1; }
    double getSampleRate() const noexcept { return sampleRate; }

    NoteEventList newEvents;
    SoundingNotes sounding;

private:
    int rateIndex() const noexcept;
    int chunkLength (float inverseTempo) const noexcept;

    GlobalData& globalData;
    EngineTiming& timing;
    ClockPhasor clock;
    SwingWarp swingWarp;
    std::vector<float> workBuffer;
    std::array<LaneEngine, SequenceLimits::numLanes> lanes;
    double sampleRate = 1000.0;
    float lastRampEnd = 0.0f;
};

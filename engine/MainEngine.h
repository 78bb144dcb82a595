#pragma once

#include "EngineCore.h"
#include "ZoMainEngBase.h"

// The live sequencer: follows the host's transport, locks its clock to the
// host's position, watches the host's loop, runs the lanes and writes note-on
// and note-off messages at their sample offsets. It keeps every note it started
// until its note-off went out, so no note is ever left hanging.
class MainEngine : public ZoMainEngBase
{
public:
    using Position = juce::Optional<juce::AudioPlayHead::PositionInfo>;

    explicit MainEngine (GlobalData& data);

    // Not on the audio thread. Notes still sounding end at the next block's start.
    void prepare (double sampleRate, int maximumBlockSize);
    void reset() noexcept;

    // The bytes a MIDI buffer needs (MidiBuffer::ensureSize) so that adding the
    // messages of a block of this size never allocates, whatever the settings.
    static int midiBytesToReserve (double sampleRate, int blockSize) noexcept;

    // Audio thread. The buffer should have room for the block's messages
    // (midiBytesToReserve) so that adding them never allocates.
    void processBlock (juce::MidiBuffer& midi, const Position& position, int numSamples) noexcept;

    bool barSync = false; // wait for a beat before starting (hosts that start early)
    std::atomic<bool> flushRequested { false };

    static constexpr int allNotesOffDelay = 1024;

private:
    struct HostState
    {
        bool playing = false;
        double ppq = 0.0;
        bool looping = false;
        double loopStart = 0.0;
        double loopEnd = 0.0;
    };

    HostState readHost (const Position& position) noexcept;
    bool decideStart (const HostState& host) noexcept;
    void runningBlock (juce::MidiBuffer& midi, const HostState& host, int numSamples) noexcept;
    void stoppedBlock (MidiNoteWriter& out, const HostState& host, int numSamples) noexcept;
    void watchLoop (const HostState& host, int numSamples) noexcept;
    void takeLaneTriggers() noexcept;
    void deliverLaneTriggers (int offset, int numSamples) noexcept;
    void releaseNotesAwaitingRelease (MidiNoteWriter& out) noexcept;

    GlobalData& globalData;
    EngineCore core;
    bool notesArmed = false;
    bool waitForStart = true;
    bool aligned = false;
    bool loopEndPending = false;
    bool wasStopped = true;
    double lastPpq = -1.0;
    int allNotesOffCountdown = 1000;
    NoteEventList notesAwaitingRelease; // dropped by a reset while sounding
    std::array<int, SequenceLimits::numLanes> triggerSamples { -1, -1, -1, -1 };
};

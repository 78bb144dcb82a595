#pragma once

#include <algorithm>
#include <cstddef>

// A host that calls a built module's audio entry points itself, with the
// storage for its input, automation and output reserved beforehand: while a
// block is processed, nothing but the module's own code and this host's copies
// into reserved storage runs on the calling thread. The transport plays at
// 120 BPM in 4/4 from the start and moves on by each block.
class DirectModuleHost
{
public:
    static constexpr int maximumEventsPerBlock = 256;
    static constexpr double tempo = 120.0;

    // The note-ons the module sent so far.
    struct SentNotes
    {
        int count = 0;
        int lowest = 127;
        int highest = 0;
    };

    virtual ~DirectModuleHost() = default;

    // Queued for the next block; what exceeds maximumEventsPerBlock is dropped.
    virtual void addNoteOn (int sampleOffset, int note) = 0;
    // Sets the plug-in parameter of the given index (normalised) for the next block.
    virtual void addParameterChange (int parameterIndex, float value) = 0;

    // Processes one block with what was queued.
    virtual void processBlock (int numSamples) = 0;

    // Asks the module for its state through its own interface; returns the
    // size of what it wrote.
    virtual std::size_t readState() = 0;

    const SentNotes& sentNotes() const noexcept { return sent; }
    // The parameter values the module told this host so far: a VST3 module's
    // output parameter changes, a VST2 module's automation calls.
    int valuesTold() const noexcept { return told; }

protected:
    void noteValueTold() noexcept { ++told; }

    void noteSent (int note) noexcept
    {
        ++sent.count;
        sent.lowest = std::min (sent.lowest, note);
        sent.highest = std::max (sent.highest, note);
    }

    static double samplesPerBeat (double sampleRate) noexcept { return sampleRate * 60.0 / tempo; }

private:
    SentNotes sent;
    int told = 0;
};

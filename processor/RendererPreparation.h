#pragma once

#include "MidiFileGenerator.h"

#include <atomic>

// Prepares the MIDI-file renderer for the host's sample rate and block size on
// the message thread, where its renders run: a host that prepares the plug-in
// from another thread can then never free the renderer's buffers under a
// render in progress.
class RendererPreparation
{
public:
    explicit RendererPreparation (MidiFileGenerator& generatorToPrepare) noexcept : generator (generatorToPrepare) { }

    // On the message thread the renderer is prepared at once; otherwise the
    // next applyPending does it.
    void request (double sampleRate, int blockSize);
    // Message thread.
    void applyPending();

private:
    MidiFileGenerator& generator;
    std::atomic<double> pendingSampleRate { 0.0 };
    std::atomic<int> pendingBlockSize { 0 };
    std::atomic<bool> pending { false };
};

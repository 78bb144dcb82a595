#pragma once

#include "StampedRequest.h"

#include <juce_core/juce_core.h>

#include <array>

// One change decided by the MIDI input on the audio thread, for the message
// thread to write into the main tree.
struct MidiInputChange
{
    enum Kind
    {
        transposition = 0, // value: the new transposition 0..24
        patternSelect = 1 // value: the note number that selected the pattern
    };

    int kind = transposition;
    int value = 0;
};

// Hands changes from exactly one producer (the audio thread) to exactly one
// consumer (the message thread) without locking or allocating. When it is full
// a change is dropped and the overflow is remembered, so the consumer can catch
// up from the engine's current values instead. Each change carries the load
// stamp taken after it was made: one from before the latest state load is
// dropped, since the load replaced the tree it would be written into.
class MidiInputQueue
{
public:
    static constexpr int capacity = 256;

    bool push (const MidiInputChange& change, LoadEpoch::Stamp stamp) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 == 0)
        {
            overflow.raise (stamp);
            return false;
        }

        entries[static_cast<size_t> (scope.startIndex1)] = { change, stamp };
        return true;
    }

    // Consumes the changes made since the latest load, oldest first; the older
    // ones go unconsumed.
    template <typename Consumer>
    void drain (const LoadEpoch& loads, Consumer&& consume)
    {
        for (;;)
        {
            const auto scope = fifo.read (1);

            if (scope.blockSize1 == 0)
                return;

            const auto& entry = entries[static_cast<size_t> (scope.startIndex1)];

            if (loads.isCurrent (entry.stamp))
                consume (entry.change);
        }
    }

    // Whether a change was dropped for want of room since the latest load.
    bool takeOverflow (const LoadEpoch& loads) noexcept
    {
        const auto stamp = overflow.take();
        return stamp.has_value() && loads.isCurrent (*stamp);
    }

private:
    struct Entry
    {
        MidiInputChange change;
        LoadEpoch::Stamp stamp = 0;
    };

    // AbstractFifo keeps one slot free to tell full from empty.
    juce::AbstractFifo fifo { capacity + 1 };
    std::array<Entry, capacity + 1> entries {};
    StampedRequest overflow;
};

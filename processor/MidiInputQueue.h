#pragma once

#include "StampedRequest.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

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
    // ones go unconsumed. Stops, leaving the rest queued, while a load is under
    // way; returns whether it emptied the queue.
    template <typename Consumer>
    bool drain (const LoadEpoch& loads, Consumer&& consume)
    {
        for (;;)
        {
            int start = 0, size1 = 0, start2 = 0, size2 = 0;
            fifo.prepareToRead (1, start, size1, start2, size2);

            if (size1 == 0)
                return true;

            const auto& entry = entries[static_cast<size_t> (start)];
            const auto standing = loads.standingOf (entry.stamp);

            if (standing == LoadEpoch::Standing::loadUnderWay)
                return false;

            if (standing == LoadEpoch::Standing::current)
                consume (entry.change);

            fifo.finishedRead (1);
        }
    }

    // Whether a change was dropped for want of room since the latest load;
    // nothing while a load is under way.
    std::optional<LoadEpoch::Standing> takeOverflow (const LoadEpoch& loads) noexcept
    {
        const auto taken = overflow.take (loads);
        return taken.has_value() ? std::optional (taken->standing) : std::nullopt;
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

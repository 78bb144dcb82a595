#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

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
// up from the engine's current values instead.
class MidiInputQueue
{
public:
    static constexpr int capacity = 256;

    bool push (const MidiInputChange& change) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 == 0)
        {
            overflowed.store (true, std::memory_order_release);
            return false;
        }

        entries[static_cast<size_t> (scope.startIndex1)] = change;
        return true;
    }

    template <typename Consumer>
    void drain (Consumer&& consume)
    {
        for (;;)
        {
            const auto scope = fifo.read (1);

            if (scope.blockSize1 == 0)
                return;

            consume (entries[static_cast<size_t> (scope.startIndex1)]);
        }
    }

    bool takeOverflow() noexcept { return overflowed.exchange (false, std::memory_order_acq_rel); }

private:
    // AbstractFifo keeps one slot free to tell full from empty.
    juce::AbstractFifo fifo { capacity + 1 };
    std::array<MidiInputChange, capacity + 1> entries {};
    std::atomic<bool> overflowed { false };
};

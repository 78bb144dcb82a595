#pragma once

#include <atomic>
#include <cstdint>

// Counts the state loads. What the audio thread hands on to the message thread
// (a MIDI note's transposition or pattern, to be written into the main tree)
// carries the count taken after the change was made; the message thread carries
// out only what carries the current count, since a load begun later replaced
// the tree the change was meant for.
//
// A load counts itself before it writes the engine data, and the audio thread
// takes its stamp after its own write, each behind a full fence. So when the
// two overlap, either the stamp is the new count (the message thread then still
// checks that the engine holds the change) or the load's writes come after the
// change's, and the change, stamped with the old count, is dropped with the
// value the load overwrote. Neither side waits or allocates.
class LoadEpoch
{
public:
    using Stamp = std::uint32_t;

    // Any thread, before a load writes the engine data.
    void begin() noexcept
    {
        count.fetch_add (1, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_seq_cst);
    }

    // Any thread, after the change it stamps.
    Stamp stamp() const noexcept
    {
        std::atomic_thread_fence (std::memory_order_seq_cst);
        return count.load (std::memory_order_relaxed);
    }

    // Whether no load has begun since the stamp was taken.
    bool isCurrent (Stamp stamped) const noexcept { return stamped == count.load (std::memory_order_acquire); }

private:
    std::atomic<Stamp> count { 0 };
};

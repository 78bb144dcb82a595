#pragma once

#include <atomic>
#include <cstdint>

// Counts the state loads. What the audio thread hands on to the message thread
// (a MIDI note's transposition or pattern, to be written into the main tree)
// carries the count taken after the change was made; the message thread carries
// out only what carries the current count, since a load begun later replaced
// the tree the change was meant for, and nothing while a load is under way on
// another thread, whose tree and engine data may not yet agree.
//
// A load counts itself before it writes the engine data, and the audio thread
// takes its stamp after its own write, each behind a full fence. So when the
// two overlap, either the stamp is the new count (once the load has ended, the
// message thread still checks that the engine holds the change) or the load's
// writes come after the change's, and the change, stamped with the old count,
// is dropped with the value the load overwrote. Neither side waits or
// allocates.
class LoadEpoch
{
public:
    using Stamp = std::uint32_t;

    enum class Standing
    {
        current, // no load has begun since the stamp was taken
        replaced, // a load has begun and ended since
        loadUnderWay // a load has not ended yet: ask again later
    };

    // Any thread, before a load writes the engine data; end() follows once it
    // has written all of it.
    void begin() noexcept
    {
        state.fetch_add (oneLoad | oneUnderWay, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_seq_cst);
    }

    void end() noexcept { state.fetch_sub (oneUnderWay, std::memory_order_release); }

    // Any thread, after the change it stamps.
    Stamp stamp() const noexcept
    {
        std::atomic_thread_fence (std::memory_order_seq_cst);
        return countOf (state.load (std::memory_order_relaxed));
    }

    Standing standingOf (Stamp stamped) const noexcept
    {
        const auto now = state.load (std::memory_order_acquire);

        if ((now & underWayMask) != 0)
            return Standing::loadUnderWay;

        return countOf (now) == stamped ? Standing::current : Standing::replaced;
    }


private:
    // The count in the high half, the loads under way in the low half, in one
    // word so that a reader sees both at the same moment.
    static constexpr std::uint64_t oneUnderWay = 1;
    static constexpr std::uint64_t oneLoad = std::uint64_t { 1 } << 32;
    static constexpr std::uint64_t underWayMask = oneLoad - 1;

    static Stamp countOf (std::uint64_t word) noexcept { return static_cast<Stamp> (word >> 32); }

    std::atomic<std::uint64_t> state { 0 };
};

#pragma once

#include "LoadEpoch.h"

#include <atomic>
#include <cstdint>
#include <optional>

// A request that any thread raises and the message thread takes, carrying the
// load stamp of the change behind it; raising it again before it is taken
// keeps the newest stamp. Neither side waits or allocates.
class StampedRequest
{
public:
    void raise (LoadEpoch::Stamp stamp) noexcept
    {
        state.store ((static_cast<std::uint64_t> (stamp) << 1) | 1, std::memory_order_release);
    }

    struct Taken
    {
        LoadEpoch::Stamp stamp;
        LoadEpoch::Standing standing;
    };

    // The request with its standing against the loads, taken unless a load is
    // under way: then it stays raised for a later call. Nothing when none was
    // raised since it was last taken.
    std::optional<Taken> take (const LoadEpoch& loads) noexcept
    {
        auto raised = state.load (std::memory_order_acquire);

        for (;;)
        {
            if (raised == none)
                return std::nullopt;

            const auto stamp = static_cast<LoadEpoch::Stamp> (raised >> 1);
            const auto standing = loads.standingOf (stamp);

            if (standing == LoadEpoch::Standing::loadUnderWay
                || state.compare_exchange_weak (raised, none, std::memory_order_acq_rel))
                return Taken { stamp, standing };
        }
    }

    bool isRaised() const noexcept { return state.load (std::memory_order_acquire) != none; }

private:
    static constexpr std::uint64_t none = 0;
    std::atomic<std::uint64_t> state { none };
};

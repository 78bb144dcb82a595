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

    // The stamp of the request, once; nothing when none was raised since.
    std::optional<LoadEpoch::Stamp> take() noexcept
    {
        const auto taken = state.exchange (none, std::memory_order_acq_rel);

        if (taken == none)
            return std::nullopt;

        return static_cast<LoadEpoch::Stamp> (taken >> 1);
    }

    bool isRaised() const noexcept { return state.load (std::memory_order_acquire) != none; }

private:
    static constexpr std::uint64_t none = 0;
    std::atomic<std::uint64_t> state { none };
};

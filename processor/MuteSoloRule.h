#pragma once

#include "SequenceLimits.h"

#include <array>
#include <atomic>
#include <cstddef>

// The exclusivity rule of the lanes' mute and solo switches. A solo switched on
// mutes the other lanes and clears their solos (its own lane unmuted); switched
// off, it unmutes the other lanes; any mute change clears every solo.
//
// A host may change a switch on any thread, the audio thread included, and
// while it is inside its own parameter call, where the framework drops the
// notifications a plug-in sends back. So the rule is decided where the change
// arrives, without locks or allocations, and the switches it sets are told to
// the host later, from the message thread, once the host's call has returned.
class MuteSoloRule
{
public:
    static constexpr int numLanes = SequenceLimits::numLanes;
    // Switch numbers: the mutes of lanes A..D, then their solos.
    static constexpr int numSwitches = 2 * numLanes;

    static constexpr int muteSwitch (int lane) noexcept { return lane; }
    static constexpr int soloSwitch (int lane) noexcept { return numLanes + lane; }

    // Any thread: what the rule sets after a solo or a mute change. Each call
    // replaces a decision not yet taken.
    void decideAfterSolo (int lane, bool soloOn) noexcept;
    void decideAfterMute() noexcept;

    // A state load replaces the switches: a decision not yet taken is dropped.
    void cancel() noexcept;

    bool hasDecision() const noexcept { return decided.load (std::memory_order_acquire); }

    // Calls setSwitch (switch number, value 0 or 1) for every switch the last
    // decision sets, the decision then taken; returns whether there was one.
    template <typename SetSwitch>
    bool takeDecision (SetSwitch&& setSwitch)
    {
        if (!decided.exchange (false, std::memory_order_acquire))
            return false;

        for (int index = 0; index < numSwitches; ++index)
            if (const int value = targets[static_cast<std::size_t> (index)].load (std::memory_order_relaxed);
                value >= 0)
                setSwitch (index, value);

        return true;
    }

    // The value the last decision gives a switch: 0, 1, or -1 when it leaves it.
    int decidedValue (int switchNumber) const noexcept
    {
        return targets[static_cast<std::size_t> (switchNumber)].load (std::memory_order_relaxed);
    }

private:
    void set (int switchNumber, int value) noexcept;
    void clearTargets() noexcept;

    std::array<std::atomic<int>, numSwitches> targets;
    std::atomic<bool> decided { false };
};

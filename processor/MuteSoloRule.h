#pragma once

#include "SequenceLimits.h"

#include <cstdint>

// The exclusivity rule of the lanes' mute and solo switches. A solo switched on
// mutes the other lanes and clears their solos (its own lane unmuted); switched
// off, it unmutes the other lanes; any mute change clears every solo.
namespace MuteSoloRule
{
constexpr int numLanes = SequenceLimits::numLanes;
// Switch numbers: the mutes of lanes A..D, then their solos.
constexpr int numSwitches = 2 * numLanes;

constexpr int muteSwitch (int lane) noexcept
{
    return lane;
}
constexpr int soloSwitch (int lane) noexcept
{
    return numLanes + lane;
}
constexpr bool isSolo (int switchNumber) noexcept
{
    return switchNumber >= numLanes;
}

// Switches to set, as bit masks by switch number.
struct Decision
{
    std::uint32_t sets = 0;
    std::uint32_t values = 0;

    bool setsSwitch (int switchNumber) const noexcept { return (sets >> switchNumber) & 1u; }
    bool valueOf (int switchNumber) const noexcept { return (values >> switchNumber) & 1u; }
    void set (int switchNumber, bool on) noexcept;
    // Sets what a later decision sets, as it sets it.
    void add (const Decision& later) noexcept;
};

// The rule's answer to a switch changed to on or off.
Decision answer (int changedSwitch, bool on) noexcept;
} // namespace MuteSoloRule

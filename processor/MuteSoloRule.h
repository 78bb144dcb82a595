#pragma once

#include "SequenceLimits.h"

#include <atomic>
#include <cstdint>
#include <optional>

// The exclusivity rule of the lanes' mute and solo switches. A solo switched on
// mutes the other lanes and clears their solos (its own lane unmuted); switched
// off, it unmutes the other lanes; any mute change clears every solo.
//
// A host may change a switch on any thread, the audio thread included, and
// while it is inside its own parameter call, where the framework drops the
// notifications a plug-in sends back. So the rule is decided where the change
// arrives, without locks or allocations, and the decision waits for the
// message thread to write it into the switches' parameters and tell the host.
// It stands only as long as its cause: the changed switch still holds the
// value that was ruled, and no state load has replaced the switches since
// (loads are counted by whoever owns the switches). A decision that a load
// overtook is never applied after it.
class MuteSoloRule
{
public:
    static constexpr int numLanes = SequenceLimits::numLanes;
    // Switch numbers: the mutes of lanes A..D, then their solos.
    static constexpr int numSwitches = 2 * numLanes;

    static constexpr int muteSwitch (int lane) noexcept { return lane; }
    static constexpr int soloSwitch (int lane) noexcept { return numLanes + lane; }

    // The switches a decision sets, as bit masks by switch number.
    struct Decision
    {
        std::uint32_t sets = 0;
        std::uint32_t values = 0;

        bool setsSwitch (int switchNumber) const noexcept { return (sets >> switchNumber) & 1u; }
        bool valueOf (int switchNumber) const noexcept { return (values >> switchNumber) & 1u; }
    };

    static Decision afterSolo (int lane, bool soloOn) noexcept;
    static Decision afterMute() noexcept;

    // Any thread: the rule's answer to a switch changed to on or off, made
    // while the switches' owner had counted loadCount loads. Replaces a
    // decision not yet taken.
    void decide (int changedSwitch, bool on, std::uint32_t loadCount) noexcept;

    // The waiting decision, if it still stands. isOn (switch number) tells
    // what a switch's parameter holds now. Any thread.
    template <typename IsOn>
    std::optional<Decision> standing (std::uint32_t loadCount, IsOn&& isOn) const noexcept
    {
        return ifStanding (waiting.load (std::memory_order_acquire), loadCount, isOn);
    }

    // Message thread, while no load can run: the waiting decision, taken
    // whether or not it still stands; returns it if it does.
    template <typename IsOn>
    std::optional<Decision> take (std::uint32_t loadCount, IsOn&& isOn) noexcept
    {
        return ifStanding (waiting.exchange (0, std::memory_order_acq_rel), loadCount, isOn);
    }

    bool hasDecision() const noexcept { return waiting.load (std::memory_order_acquire) != 0; }

    // The lane letters' gestures replace the switches: a waiting decision is dropped.
    void drop() noexcept { waiting.store (0, std::memory_order_release); }

private:
    // One word, so that a reader sees a whole decision with its cause.
    static std::uint64_t pack (Decision decision, int changedSwitch, bool on, std::uint32_t loadCount) noexcept;

    template <typename IsOn>
    static std::optional<Decision> ifStanding (std::uint64_t word, std::uint32_t loadCount, IsOn& isOn) noexcept
    {
        if (word == 0 || loadCountOf (word) != (loadCount & loadCountMask))
            return std::nullopt;

        if (isOn (causeOf (word)) != causeIsOn (word))
            return std::nullopt;

        return Decision { static_cast<std::uint32_t> (word & 0xffu), static_cast<std::uint32_t> ((word >> 8) & 0xffu) };
    }

    static constexpr std::uint32_t loadCountMask = 0x7fffffffu;
    static int causeOf (std::uint64_t word) noexcept { return static_cast<int> ((word >> 16) & 0x7u); }
    static bool causeIsOn (std::uint64_t word) noexcept { return ((word >> 19) & 1u) != 0; }
    static std::uint32_t loadCountOf (std::uint64_t word) noexcept
    {
        return static_cast<std::uint32_t> (word >> 32) & loadCountMask;
    }

    // 0: none. Bits 0-7 the switches set, 8-15 their values, 16-18 the changed
    // switch, 19 its value, 20 always set, 32-62 the load count.
    std::atomic<std::uint64_t> waiting { 0 };
};

#pragma once

#include "MuteSoloRule.h"

#include <atomic>
#include <cstdint>

// The lanes' mute and solo switches belong to their parameters, and what the
// engine plays follows them. Besides the host, the plug-in writes them itself:
// a state load, New preset, the lane letters' gestures, and the exclusivity
// rule's answer to a change, which is written on the thread of the change,
// inside the host's call that brought it, so that the host hears of it there.
//
// One such write at a time, never mixed with another. A load or a gesture
// (never on the audio thread) waits for a write under way; the rule's answer,
// which may run on the audio thread, never waits: while another write is under
// way it is left out, so that a load always wins over the answer to a change
// made before it. A host's change that meets a write under way (a block the
// host processes during its own state load) is noted, so that the load can
// set its switches again over it. A write publishes the switches it sets before it sets them,
// so that a block starting meanwhile plays them whole. What the switches'
// listeners hear on the writing thread during a write is the plug-in's own
// doing, not a change for the rule.
class LaneSwitchWrites
{
public:
    enum class Kind
    {
        answer,
        replacement
    };

    class Write
    {
    public:
        // A write nested in one of the same thread's is part of it.
        Write (LaneSwitchWrites& owner, Kind kind, MuteSoloRule::Decision switches) noexcept;
        ~Write();

        Write (const Write&) = delete;
        Write& operator= (const Write&) = delete;

        // False for an answer left out because another write was under way.
        bool isTaken() const noexcept { return taken; }

        // Ends the write before its end of life; returns whether a host's
        // change of a switch met it.
        bool end() noexcept;

    private:
        LaneSwitchWrites& writes;
        bool taken = false;
        bool ownsState = false;
    };

    static bool isWritingOnThisThread() noexcept;

    // Any thread, never waits: a change of a switch that is not the plug-in's own.
    void noteHostWrite() noexcept;

    // Any thread, never waits: the switches to play, as bits by switch number,
    // from what the parameters hold (isOn (switchNumber)), with those that a
    // write under way sets as it leaves them.
    template <typename IsOn>
    std::uint32_t switchesToPlay (IsOn&& isOn) const noexcept
    {
        std::uint32_t switches = 0;

        for (int attempt = 0; attempt < maximumReadAttempts; ++attempt)
        {
            const auto before = state.load (std::memory_order_acquire);
            switches = 0;

            for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
                if (isOn (switchNumber))
                    switches |= 1u << switchNumber;

            std::atomic_thread_fence (std::memory_order_acquire);
            const auto after = state.load (std::memory_order_relaxed);

            if (isUnderWay (after))
                return (switches & ~setsOf (after)) | (valuesOf (after) & setsOf (after));

            // Otherwise a write began and ended while the values were read.
            if (after == before)
                break;
        }

        return switches;
    }

private:
    // Bits 0-7: the switches the write under way sets; 8-15: their values;
    // 16: a write is under way; 17: a host's change met it; 32 and up: writes
    // begun and ended.
    static constexpr std::uint64_t underWayBit = std::uint64_t { 1 } << 16;
    static constexpr std::uint64_t metHostWriteBit = std::uint64_t { 1 } << 17;
    static constexpr std::uint64_t countUnit = std::uint64_t { 1 } << 32;
    static constexpr int maximumReadAttempts = 4;

    static bool isUnderWay (std::uint64_t word) noexcept { return (word & underWayBit) != 0; }
    static std::uint32_t setsOf (std::uint64_t word) noexcept { return static_cast<std::uint32_t> (word & 0xffu); }
    static std::uint32_t valuesOf (std::uint64_t word) noexcept
    {
        return static_cast<std::uint32_t> ((word >> 8) & 0xffu);
    }

    std::atomic<std::uint64_t> state { 0 };
};

#pragma once

#include "MuteSoloRule.h"

#include <array>
#include <atomic>
#include <cstdint>

// What the plug-in told the host of its own mute and solo switches (the rule's
// decisions, the lane letters' gestures), kept until the guard after it ends,
// so that a state load can win over it. A host may hand such a value back to
// the plug-in after a load it made meanwhile (a VST3 host passes the edits it
// heard on to the processor with a later block), and the message thread may
// still be telling the host of a decision while a load runs on another thread.
// A load therefore refuses, until the guard ends, a value that only echoes what
// the plug-in told the host before it, and has the loaded switches told again
// where either happened. No method waits or allocates.
class LaneSwitchAnnouncements
{
public:
    static constexpr int numSwitches = MuteSoloRule::numSwitches;
    // Per switch: 0 or 1, or below 0 where none is given.
    using Values = std::array<float, numSwitches>;

    // Message thread, around telling the host of switches.
    class Scope
    {
    public:
        explicit Scope (LaneSwitchAnnouncements& owner) : count (owner.announcing) { ++count; }
        ~Scope() { ++count; }

    private:
        std::atomic<std::uint32_t>& count;
    };

    // Message thread: the plug-in tells the host that a switch now has this value.
    void noteAnnounced (int switchNumber, float value) noexcept;

    // A load, before it restores the switches: what it compares with after.
    std::uint32_t loadBegins() const noexcept { return announcing.load(); }

    struct AfterLoad
    {
        // The message thread was telling the host of switches meanwhile: the
        // loaded switches are to be told again, and the guard is to stay up
        // until then.
        bool announcedMeanwhile = false;
        // Some switch was told a value other than the loaded one before: its
        // echo is refused until the guard ends.
        bool awaitsEchoes = false;
    };

    // A load, once it has restored the switches.
    AfterLoad loadEnds (std::uint32_t begun, const Values& loaded) noexcept;

    // Any thread, the audio thread included: whether a value the host gives a
    // switch only echoes what the plug-in told it before the latest load; the
    // loaded value is then to be told again.
    bool refusesEcho (int switchNumber, float value) noexcept;

    // Message thread: the switches to tell the host again, taken once.
    bool takeToAnnounceAgain (Values& values) noexcept;

    // Message thread, when the guard ends: no value is awaited back any more.
    void settle() noexcept;

private:
    static int bit (int switchNumber) noexcept { return 1 << switchNumber; }
    void announceAgain (int switches, int values) noexcept;

    std::atomic<std::uint32_t> announcing { 0 }; // odd while the message thread tells the host
    std::array<std::atomic<int>, numSwitches> lastAnnounced { -1, -1, -1, -1, -1, -1, -1, -1 };
    std::array<std::atomic<int>, numSwitches> loadedOverEcho { -1, -1, -1, -1, -1, -1, -1, -1 };
    // The switches to tell again in the bits above 8, their values below; -1: none.
    std::atomic<int> toAnnounceAgain { -1 };
};

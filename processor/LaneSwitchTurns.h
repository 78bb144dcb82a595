#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// The lanes' mute and solo switches belong to their parameters, and what the
// engine plays follows them. Besides the host, three writers change them: state
// loads, the mute/solo rule's decisions and the lane letters' gestures. Each
// writes in a turn of its own, so a load and a write are never mixed, and the
// loads are counted, so that a decision of the rule made before a load is never
// applied after it (MuteSoloRule). Turns are short (a few parameter values, no
// call into the host) and never taken on the audio thread.
//
// The host hears of the plug-in's own writes after the turn, from the message
// thread, with the values the switches have then. A load on another thread can
// meet that telling (a VST3 host calls from a thread of its own while the
// plug-in has no editor): the host may then have heard a value from before the
// load after it, so every switch is told again once the load is done.
class LaneSwitchTurns
{
public:
    class Turn
    {
    public:
        explicit Turn (LaneSwitchTurns& owner) : lock (owner.writers) { }
        // Takes the turn only if no other writer has it; never waits.
        Turn (LaneSwitchTurns& owner, std::try_to_lock_t) : lock (owner.writers, std::try_to_lock) { }

        bool isTaken() const noexcept { return lock.owns_lock(); }
        // Before telling the host: no call into it is made within a turn.
        void end() { lock.unlock(); }

    private:
        std::unique_lock<std::mutex> lock;
    };

    // Within a turn: a load replaces the switches.
    void countLoad() noexcept { loads.fetch_add (1); }
    // Any thread.
    std::uint32_t loadCount() const noexcept { return loads.load(); }

    // Message thread, around telling the host of switches.
    class Telling
    {
    public:
        explicit Telling (LaneSwitchTurns& owner) : count (owner.telling) { ++count; }
        ~Telling() { ++count; }

    private:
        std::atomic<std::uint32_t>& count;
    };

    // A load, before its turn: what it compares with after.
    std::uint32_t loadBegins() const noexcept { return telling.load(); }

    // A load, after its turn; returns whether it met the host being told, so
    // that every switch is to be told again.
    bool loadEnds (std::uint32_t begun) noexcept;

    // Message thread: whether every switch is to be told again, taken once.
    bool takeTellAgain() noexcept { return tellAgain.exchange (false); }

private:
    std::mutex writers;
    std::atomic<std::uint32_t> loads { 0 };
    std::atomic<std::uint32_t> telling { 0 }; // odd while the message thread tells the host
    std::atomic<bool> tellAgain { false };
};

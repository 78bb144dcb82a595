#pragma once

#include "MuteSoloRule.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

// The lanes' mute and solo switches: eight parameters that the host sets, that
// the plug-in sets itself, and that the exclusivity rule (MuteSoloRule) keeps
// apart.
//
// The rule knows what each switch holds: what the plug-in stored, and each
// change it was told of. A change it is told of (on the thread that made it,
// once the host has been told) that it does not know yet is answered there
// and then, unless the guard is closed: for the first seconds until a load, and
// for 100 ms after an answer or a gesture. A change that the switch no longer
// holds was stored over by a write, which tells the host what it stored.
//
// A write (the rule's answer, a load, New preset, a lane letter's gesture and
// its undo) holds the switches only while it stores them, working out its
// values once it holds them, and then tells the host every switch it set, as
// each one holds now: no write waits for a host, and nothing waits for a write
// but another write's stores. A write is under way until it has told all it
// set; changes told meanwhile wait, in the order they came, and the last write
// under way answers those the rule does not know yet, whatever the guard.
class LaneSwitches : public juce::AudioProcessorListener
{
public:
    using Decision = MuteSoloRule::Decision;
    // One bit per switch number.
    using Values = std::uint32_t;
    using Parameters = std::array<juce::RangedAudioParameter*, MuteSoloRule::numSwitches>;

    enum class Write
    {
        // The lane letters' gestures and their undo and redo: changes the rule
        // does not know yet are answered first, and the gesture works from the
        // answers; the host hears each switch as an edit; the guard closes.
        gesture,
        // New preset: it stands over the changes waiting; the host hears every
        // switch without change gestures; the guard stays as it is.
        reset,
        // A state or preset: as New preset, and the guard is clear once it has
        // set the switches.
        load
    };

    struct Outcome
    {
        Values before = 0;
        Values after = 0;
    };

    explicit LaneSwitches (const Parameters& switchParameters);

    // A change told to the processor's listeners, this among them, on the
    // thread that made it. Never waits.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    // A write of the plug-in's own, never on the audio thread: decide gets the
    // switches as they are once they are held and returns what to set; it may
    // set other parameters meanwhile (a load restores them all).
    template <typename Decide>
    Outcome write (Write kind, Decide&& decide)
    {
        auto stored = hold (kind);
        const auto before = values();
        const auto decision = decide (before);
        store (decision);
        stored.add (decision);
        finish (kind, stored);
        return { before, (before & ~decision.sets) | (decision.values & decision.sets) };
    }

    // Every switch set to these values.
    static Decision allSetTo (Values values) noexcept;

    bool isOn (int switchNumber) const noexcept;
    Values values() const noexcept;

    // The rule's guard.
    bool isBusy() const noexcept;
    void clearBusy() noexcept;

private:
    template <typename Next>
    std::uint64_t update (Next&& next) noexcept;
    void heard (int switchNumber, bool on) noexcept;
    Decision hold (Write kind) noexcept;
    // With the switches held: the rule's answers to the changes waiting,
    // oldest first, and to any other change it does not know yet.
    Decision answerUnknownChanges (std::uint32_t waiting) noexcept;
    void store (const Decision& decision) noexcept;
    void finish (Write kind, const Decision& stored) noexcept;
    void letGoAndTell (const Decision& stored, bool asEdits) noexcept;
    void endWrite() noexcept;
    void closeGuard() noexcept;

    Parameters parameters;
    // Whether a write holds the switches, how many writes are under way, what
    // the rule knows of the switches, and the changes waiting, oldest first.
    std::atomic<std::uint64_t> state;
    // Until when the guard is closed, in ticks of the steady clock.
    std::atomic<std::chrono::steady_clock::rep> guardEnd;
};

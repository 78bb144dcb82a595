#pragma once

#include "MuteSoloRule.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// The lanes' mute and solo switches: eight parameters that the host sets, that
// the plug-in sets itself, and that the exclusivity rule (MuteSoloRule) keeps
// apart.
//
// The rule answers a change the host makes on the thread of the change, inside
// the host's call that brought it, once the change has been told to the
// parameter's listeners: the host hears of the answer there, and nothing of the
// framework's is locked meanwhile. It answers only when its guard is clear as
// the change comes: the guard is closed for the plug-in's first seconds, while a
// load sets the switches, and for 100 ms after the plug-in set switches itself,
// so that what comes back of them is not answered again.
//
// The plug-in's writes of the switches (the rule's answers, a load, New
// preset, the lane letters' gestures and their undo) hold the switches while
// they set them, one write at a time, and work out their values once they hold
// them. A gesture gives the rule's answer to a change of the host's that came
// before it first, and works from the answer; a load or New preset that holds
// the switches after such a change sets them all over it, without the answer.
// A write lets go before it tells the host of
// what it set, so a write that waits for the hold never waits for a host, and
// the rule's answer never waits at all. A change the host makes while a write
// holds the switches is left to that write, which keeps its own values over it
// when it closes the guard (a load wins over a change that met it) and
// otherwise has the rule answer it once it has let go; either way the host hears
// of the outcome. A switch is told as it is when it is told, and told again if
// it changed meanwhile, so what the host hears last of a switch is what the
// switch holds.
class LaneSwitches : public juce::AudioProcessorListener
{
public:
    using Decision = MuteSoloRule::Decision;
    // One bit per switch number.
    using Values = std::uint32_t;
    using Parameters = std::array<juce::RangedAudioParameter*, MuteSoloRule::numSwitches>;

    enum class Write
    {
        // The lane letters' gestures and their undo and redo: the guard
        // closes; the host hears of each switch that changed as an edit.
        gesture,
        // New preset: the guard stays as it is; the host hears of every
        // switch, without change gestures.
        reset,
        // A state or preset: the guard is closed while the load sets the
        // switches and clear once it has; the host hears only of what the load
        // set over a change the host made meanwhile.
        load
    };

    struct Outcome
    {
        Values before = 0;
        Values after = 0;
    };

    // startGuardTimer has the guard cleared a while later; any thread may call
    // it, the audio thread included.
    LaneSwitches (const Parameters& switchParameters, std::function<void()> startGuardTimer);

    // A switch took a value: the parameter state's listener calls this on the
    // thread that set it, before the switch's listeners hear of it. Any thread;
    // never waits.
    void changed (int switchNumber) noexcept;
    // The switch's change told to the processor's listeners, this among them
    // (on the thread that set it): the rule answers it here. Never waits.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { }

    // A write of the plug-in's own, never on the audio thread: decide gets the
    // switches as they are once they are held, and returns what to set; it may
    // set other parameters meanwhile (a load restores them all).
    template <typename Decide>
    Outcome write (Write kind, Decide&& decide)
    {
        hold (kind);
        const auto before = values();
        return finish (kind, before, decide (before));
    }

    // Every switch set to these values.
    static Decision allSetTo (Values values) noexcept;

    bool isOn (int switchNumber) const noexcept;
    Values values() const noexcept;

    // The rule's guard.
    bool isBusy() const noexcept;
    void clearBusy() noexcept;

private:
    void changeTold (int switchNumber) noexcept;
    void hold (Write kind) noexcept;
    Outcome finish (Write kind, Values before, const Decision& decision) noexcept;
    // With the guard and the hold taken.
    void answer (int switchNumber) noexcept;
    void set (int switchNumber, bool on) noexcept;
    void set (const Decision& decision) noexcept;
    // Lets go of the switches once no change of the host's meets the write any
    // more, and returns the switches of the decision that such changes met; a
    // write that keeps its values sets them again.
    Values letGo (const Decision& decision, bool keepValues, bool clearGuard) noexcept;
    void tell (Values switches, bool asEdits) noexcept;

    static constexpr std::uint32_t busyBit = 1u;
    static constexpr std::uint32_t heldBit = 2u;
    static constexpr int metShift = 8;
    static constexpr std::uint32_t metBits = 0xffu << metShift;
    static constexpr int answerDueShift = 16;
    static constexpr std::uint32_t answerDueBits = 0xffu << answerDueShift;

    Parameters parameters;
    std::function<void()> startGuardTimer;
    // The guard; whether a write holds the switches; the switches that the
    // host changed while a write holds them; the change the rule answers once
    // it has been told.
    std::atomic<std::uint32_t> state { busyBit };
    // The thread of the write that holds the switches, whose own settings of
    // them are no changes of the host's.
    std::atomic<std::thread::id> holder {};
};

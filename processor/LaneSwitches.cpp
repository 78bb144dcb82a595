#include "LaneSwitches.h"

namespace
{
// How often a switch that keeps changing while it is told is told again.
constexpr int maximumTells = 4;

constexpr LaneSwitches::Values bitOf (int switchNumber) noexcept
{
    return LaneSwitches::Values { 1 } << switchNumber;
}

// The first switch of a set that is not empty.
int firstSwitchIn (LaneSwitches::Values switches) noexcept
{
    int switchNumber = 0;

    while ((switches & bitOf (switchNumber)) == 0)
        ++switchNumber;

    return switchNumber;
}
} // namespace

LaneSwitches::LaneSwitches (const Parameters& switchParameters, std::function<void()> startGuardTimerFunction)
    : parameters (switchParameters), startGuardTimer (std::move (startGuardTimerFunction))
{
}

void LaneSwitches::changed (int switchNumber) noexcept
{
    auto current = state.load (std::memory_order_acquire);

    for (;;)
    {
        if ((current & heldBit) != 0)
        {
            if (holder.load (std::memory_order_relaxed) == std::this_thread::get_id())
                return;

            // Left to the write that holds the switches.
            if (state.compare_exchange_weak (current, current | (bitOf (switchNumber) << metShift),
                                             std::memory_order_acq_rel, std::memory_order_acquire))
                return;
        }
        else if ((current & busyBit) != 0)
        {
            return;
        }
        else if (state.compare_exchange_weak (current, current | busyBit | (bitOf (switchNumber) << answerDueShift),
                                              std::memory_order_acq_rel, std::memory_order_acquire))
        {
            startGuardTimer();
            return;
        }
    }
}

void LaneSwitches::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        if (parameters[static_cast<size_t> (switchNumber)]->getParameterIndex() == parameterIndex)
            changeTold (switchNumber);
}

void LaneSwitches::changeTold (int switchNumber) noexcept
{
    const auto due = bitOf (switchNumber) << answerDueShift;
    auto current = state.load (std::memory_order_acquire);

    for (;;)
    {
        if ((current & due) == 0)
            return;

        // A write that holds the switches now came after the change: its values stand.
        const auto taken = (current & heldBit) != 0 ? current & ~due : (current & ~due) | heldBit;

        if (state.compare_exchange_weak (current, taken, std::memory_order_acq_rel, std::memory_order_acquire))
        {
            if ((current & heldBit) == 0)
                answer (switchNumber);

            return;
        }
    }
}

void LaneSwitches::answer (int switchNumber) noexcept
{
    holder.store (std::this_thread::get_id(), std::memory_order_relaxed);
    const auto decision = MuteSoloRule::answer (switchNumber, isOn (switchNumber));
    set (decision);
    letGo (decision, true, false);
    tell (decision.sets, true);
    startGuardTimer();
}

void LaneSwitches::hold (Write kind) noexcept
{
    const auto guard = kind == Write::reset ? 0u : busyBit;
    auto current = state.load (std::memory_order_acquire);

    for (;;)
    {
        // The write that holds the switches sets them and lets go; it calls
        // nothing of the host's meanwhile.
        if ((current & heldBit) != 0)
        {
            std::this_thread::yield();
            current = state.load (std::memory_order_acquire);
            continue;
        }

        // A gesture gives the rule's answer to a change that came before it first.
        if (const auto due = (current & answerDueBits) >> answerDueShift; kind == Write::gesture && due != 0)
        {
            changeTold (firstSwitchIn (due));
            current = state.load (std::memory_order_acquire);
            continue;
        }

        if (state.compare_exchange_weak (current, (current & ~answerDueBits) | heldBit | guard,
                                         std::memory_order_acq_rel, std::memory_order_acquire))
            break;
    }

    holder.store (std::this_thread::get_id(), std::memory_order_relaxed);
}

LaneSwitches::Outcome LaneSwitches::finish (Write kind, Values before, const Decision& decision) noexcept
{
    set (decision);
    const auto met = letGo (decision, kind != Write::reset, kind == Write::load);
    const Outcome outcome { before, (before & ~decision.sets) | (decision.values & decision.sets) };

    switch (kind)
    {
        case Write::gesture:
            tell (((outcome.before ^ outcome.after) & decision.sets) | met, true);
            startGuardTimer();
            break;

        case Write::reset:
            tell (decision.sets, false);

            // The first change that the host made after the reset set its
            // switch is ruled as if it came now.
            for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
                if ((met & bitOf (switchNumber)) != 0 && isOn (switchNumber) != decision.valueOf (switchNumber))
                {
                    changed (switchNumber);
                    changeTold (switchNumber);
                    break;
                }

            break;

        case Write::load: tell (met, false); break;
    }

    return outcome;
}

LaneSwitches::Values LaneSwitches::letGo (const Decision& decision, bool keepValues, bool clearGuard) noexcept
{
    const auto released = heldBit | (clearGuard ? busyBit : 0u);
    Values met = 0;

    for (;;)
    {
        const auto changedMeanwhile =
            ((state.fetch_and (~metBits, std::memory_order_acq_rel) & metBits) >> metShift) & decision.sets;
        met |= changedMeanwhile;

        if (keepValues)
            for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
                if ((changedMeanwhile & bitOf (switchNumber)) != 0
                    && isOn (switchNumber) != decision.valueOf (switchNumber))
                    set (switchNumber, decision.valueOf (switchNumber));

        holder.store ({}, std::memory_order_relaxed);
        auto current = state.load (std::memory_order_acquire);

        while ((current & metBits) == 0)
            if (state.compare_exchange_weak (current, current & ~released, std::memory_order_acq_rel,
                                             std::memory_order_acquire))
                return met;

        holder.store (std::this_thread::get_id(), std::memory_order_relaxed);
    }
}

void LaneSwitches::set (int switchNumber, bool on) noexcept
{
    auto* parameter = parameters[static_cast<size_t> (switchNumber)];
    parameter->setValue (parameter->convertTo0to1 (on ? 1.0f : 0.0f));
}

void LaneSwitches::set (const Decision& decision) noexcept
{
    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        if (decision.setsSwitch (switchNumber))
            set (switchNumber, decision.valueOf (switchNumber));
}

// Each switch as an edit of its own, when told as edits. The host hears the
// value the switch holds as it is told; when that changed meanwhile, the switch
// is told again.
void LaneSwitches::tell (Values switches, bool asEdits) noexcept
{
    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
    {
        if ((switches & bitOf (switchNumber)) == 0)
            continue;

        auto* parameter = parameters[static_cast<size_t> (switchNumber)];

        for (int told = 0; told < maximumTells; ++told)
        {
            const float value = parameter->getValue();

            if (asEdits)
                parameter->beginChangeGesture();

            parameter->sendValueChangedMessageToListeners (value);

            if (asEdits)
                parameter->endChangeGesture();

            if (parameter->getValue() == value)
                break;
        }
    }
}

LaneSwitches::Decision LaneSwitches::allSetTo (Values values) noexcept
{
    Decision decision;

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        decision.set (switchNumber, (values & bitOf (switchNumber)) != 0);

    return decision;
}

bool LaneSwitches::isOn (int switchNumber) const noexcept
{
    return parameters[static_cast<size_t> (switchNumber)]->getValue() > 0.5f;
}

LaneSwitches::Values LaneSwitches::values() const noexcept
{
    Values switches = 0;

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        if (isOn (switchNumber))
            switches |= bitOf (switchNumber);

    return switches;
}

bool LaneSwitches::isBusy() const noexcept
{
    return (state.load (std::memory_order_acquire) & busyBit) != 0;
}

void LaneSwitches::clearBusy() noexcept
{
    state.fetch_and (~busyBit, std::memory_order_acq_rel);
}

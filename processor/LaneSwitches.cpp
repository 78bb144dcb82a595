#include "LaneSwitches.h"

#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr Clock::duration guardAfterStart = std::chrono::seconds (3);
constexpr Clock::duration guardAfterAnswer = std::chrono::milliseconds (100);
// How often a switch that keeps changing while it is told is told again.
constexpr int maximumTells = 4;

// The state word: the hold; the count of writes under way; the switches as the
// rule knows them; and in the upper half the changes waiting, a switch number
// + 1 in each 4-bit slot from the lowest, oldest first.
constexpr std::uint64_t heldBit = 1;
constexpr std::uint64_t oneWrite = 2;
constexpr std::uint64_t writeCountBits = 0xfe;
constexpr int knownShift = 8;
constexpr int waitingShift = 32;
constexpr int slotBits = 4;

Clock::rep ticksAfter (Clock::duration delay) noexcept
{
    return (Clock::now() + delay).time_since_epoch().count();
}

constexpr bool isSetIn (std::uint64_t values, int switchNumber) noexcept
{
    return ((values >> switchNumber) & 1u) != 0;
}

constexpr LaneSwitches::Values knownOf (std::uint64_t state) noexcept
{
    return static_cast<LaneSwitches::Values> ((state >> knownShift) & 0xffu);
}

constexpr std::uint64_t withKnown (std::uint64_t state, int switchNumber, bool on) noexcept
{
    const auto bit = std::uint64_t { 1 } << (knownShift + switchNumber);
    return on ? state | bit : state & ~bit;
}

constexpr std::uint32_t waitingOf (std::uint64_t state) noexcept
{
    return static_cast<std::uint32_t> (state >> waitingShift);
}

constexpr std::uint64_t withoutWaiting (std::uint64_t state) noexcept
{
    return state & ((std::uint64_t { 1 } << waitingShift) - 1);
}

// A switch already waiting keeps its place.
constexpr std::uint64_t withWaiting (std::uint64_t state, int switchNumber) noexcept
{
    const auto entry = static_cast<std::uint64_t> (switchNumber + 1);
    int slot = 0;

    for (auto waiting = waitingOf (state); waiting != 0 && (waiting & 0xfu) != entry; waiting >>= slotBits)
        ++slot;

    return state | (entry << (waitingShift + slot * slotBits));
}
} // namespace

LaneSwitches::LaneSwitches (const Parameters& switchParameters)
    : parameters (switchParameters), state (std::uint64_t { values() } << knownShift),
      guardEnd (ticksAfter (guardAfterStart))
{
}

// Sets the state word to next (current) and returns the word it replaced.
template <typename Next>
std::uint64_t LaneSwitches::update (Next&& next) noexcept
{
    auto current = state.load (std::memory_order_acquire);

    while (!state.compare_exchange_weak (current, next (current), std::memory_order_acq_rel, std::memory_order_acquire))
    {
    }

    return current;
}

void LaneSwitches::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        if (parameters[static_cast<size_t> (switchNumber)]->getParameterIndex() == parameterIndex)
            heard (switchNumber, newValue > 0.5f);
}

// A change that the rule does not know yet waits for the writes under way, or
// starts a write of its own that answers it.
void LaneSwitches::heard (int switchNumber, bool on) noexcept
{
    bool startsWrite = false;

    update (
        [&] (std::uint64_t current)
        {
            // While a write holds the switches, what the rule knows is being set.
            const bool known = (current & heldBit) == 0 && isSetIn (knownOf (current), switchNumber) == on;
            const bool underWay = (current & writeCountBits) != 0;
            startsWrite = false;

            if (known || isOn (switchNumber) != on)
                return current;

            if (!underWay && isBusy())
                return withKnown (current, switchNumber, on);

            startsWrite = !underWay;
            return withWaiting (underWay ? current : current + oneWrite, switchNumber);
        });

    if (startsWrite)
        endWrite();
}

LaneSwitches::Decision LaneSwitches::hold (Write kind) noexcept
{
    const auto taken = [] (std::uint64_t current)
    { return (current & heldBit) != 0 ? current : withoutWaiting (current) + oneWrite + heldBit; };

    // The write that holds the switches stores them and lets go; it calls
    // nothing of the host's meanwhile.
    auto before = update (taken);

    for (; (before & heldBit) != 0; before = update (taken))
        std::this_thread::yield();

    // A gesture works from the answers to the changes before it; a load or New
    // preset stands over them.
    return kind == Write::gesture ? answerUnknownChanges (waitingOf (before)) : Decision {};
}

LaneSwitches::Decision LaneSwitches::answerUnknownChanges (std::uint32_t waiting) noexcept
{
    Decision stored;

    const auto answerIfUnknown = [&] (int switchNumber)
    {
        const bool on = isOn (switchNumber);

        if (isSetIn (knownOf (state.load (std::memory_order_acquire)), switchNumber) == on)
            return;

        update ([&] (std::uint64_t current) { return withKnown (current, switchNumber, on); });
        const auto answer = MuteSoloRule::answer (switchNumber, on);
        store (answer);
        stored.add (answer);
    };

    for (; waiting != 0; waiting >>= slotBits)
        answerIfUnknown (static_cast<int> (waiting & 0xfu) - 1);

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        answerIfUnknown (switchNumber);

    return stored;
}

void LaneSwitches::store (const Decision& decision) noexcept
{
    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
    {
        if (!decision.setsSwitch (switchNumber))
            continue;

        const bool on = decision.valueOf (switchNumber);
        auto* parameter = parameters[static_cast<size_t> (switchNumber)];
        update ([&] (std::uint64_t current) { return withKnown (current, switchNumber, on); });
        parameter->setValue (parameter->convertTo0to1 (on ? 1.0f : 0.0f));
    }
}

void LaneSwitches::finish (Write kind, const Decision& stored) noexcept
{
    letGoAndTell (stored, kind == Write::gesture);

    if (kind == Write::gesture)
        closeGuard();
    else if (kind == Write::load)
        clearBusy();

    endWrite();
}

// Each switch told as it holds now. When it changed while it was told (another
// thread told the host first), it is told again: what the host hears last of a
// switch is what the switch holds.
void LaneSwitches::letGoAndTell (const Decision& stored, bool asEdits) noexcept
{
    update ([] (std::uint64_t current) { return current & ~heldBit; });

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
    {
        auto* parameter = parameters[static_cast<size_t> (switchNumber)];

        for (int told = 0; told < maximumTells && stored.setsSwitch (switchNumber); ++told)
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

// The last write under way answers the changes that came meanwhile before it
// counts as ended.
void LaneSwitches::endWrite() noexcept
{
    for (;;)
    {
        bool answers = false;
        const auto before = update (
            [&] (std::uint64_t current)
            {
                answers = (current & writeCountBits) == oneWrite
                          && (waitingOf (current) != 0 || values() != knownOf (current));
                return answers ? withoutWaiting (current) | heldBit : current - oneWrite;
            });

        if (!answers)
            return;

        const auto stored = answerUnknownChanges (waitingOf (before));
        letGoAndTell (stored, true);

        if (stored.sets != 0)
            closeGuard();
    }
}

LaneSwitches::Decision LaneSwitches::allSetTo (Values values) noexcept
{
    Decision decision;

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        decision.set (switchNumber, isSetIn (values, switchNumber));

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
        switches |= isOn (switchNumber) ? Values { 1 } << switchNumber : 0;

    return switches;
}

bool LaneSwitches::isBusy() const noexcept
{
    return ticksAfter (Clock::duration::zero()) < guardEnd.load (std::memory_order_acquire);
}

void LaneSwitches::clearBusy() noexcept
{
    guardEnd.store (0, std::memory_order_release);
}

void LaneSwitches::closeGuard() noexcept
{
    guardEnd.store (ticksAfter (guardAfterAnswer), std::memory_order_release);
}

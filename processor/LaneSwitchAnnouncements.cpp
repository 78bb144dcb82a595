/*
 * Keeps, for each switch, the last value told to the host and, after a load, a loaded value that
 * refuses a differing echo. Re-tells are merged into one atomic word that the message thread takes
 * whole.
 */
#include "LaneSwitchAnnouncements.h"

namespace
{
int onOrOff (float value) noexcept
{
    return value > 0.5f ? 1 : 0;
}

constexpr int switchesShift = 8;
} // namespace

void LaneSwitchAnnouncements::noteAnnounced (int switchNumber, float value) noexcept
{
    const auto index = static_cast<size_t> (switchNumber);
    // A new telling clears any refusal left by an earlier load, so the new value's echo passes.
    loadedOverEcho[index] = -1;
    lastAnnounced[index] = onOrOff (value);
}

LaneSwitchAnnouncements::AfterLoad LaneSwitchAnnouncements::loadEnds (std::uint32_t begun,
                                                                      const Values& loaded) noexcept
{
    AfterLoad after;
    int allLoaded = 0;

    for (int switchNumber = 0; switchNumber < numSwitches; ++switchNumber)
    {
        const auto index = static_cast<size_t> (switchNumber);
        const int value = onOrOff (loaded[index]);
        const int announced = lastAnnounced[index].load();
        // A switch that was never told (-1), or was told the loaded value, needs no refusal.
        const bool echoDiffers = announced >= 0 && announced != value;
        loadedOverEcho[index] = echoDiffers ? value : -1;
        after.awaitsEchoes = after.awaitsEchoes || echoDiffers;
        allLoaded |= value << switchNumber;
    }

    // An odd count means the load began mid-telling, and a changed count means a telling began or
    // ended since. Either case queues every switch with its loaded value.
    after.announcedMeanwhile = (begun & 1) != 0 || announcing.load() != begun;

    if (after.announcedMeanwhile)
        announceAgain ((1 << numSwitches) - 1, allLoaded);

    return after;
}

bool LaneSwitchAnnouncements::refusesEcho (int switchNumber, float value) noexcept
{
    auto& loaded = loadedOverEcho[static_cast<size_t> (switchNumber)];
    int expected = loaded.load();

    // The compare-exchange lets only one caller act on a given refusal. A matching echo, or an
    // already cleared slot, passes.
    if (expected < 0 || expected == onOrOff (value) || !loaded.compare_exchange_strong (expected, -1))
        return false;

    announceAgain (bit (switchNumber), expected << switchNumber);
    return true;
}

void LaneSwitchAnnouncements::announceAgain (int switches, int values) noexcept
{
    int pending = toAnnounceAgain.load();

    for (;;)
    {
        const int pendingSwitches = pending < 0 ? 0 : pending >> switchesShift;
        const int pendingValues = pending < 0 ? 0 : pending & ((1 << switchesShift) - 1);
        // New switches replace their old values. For example, pending switches 01 with values 01,
        // merged with switches 10 and values 10, gives switches 11 and values 11. A pending -1
        // counts as empty.
        const int merged = ((pendingSwitches | switches) << switchesShift) | (pendingValues & ~switches) | values;

        if (toAnnounceAgain.compare_exchange_weak (pending, merged))
            return;
    }
}

bool LaneSwitchAnnouncements::takeToAnnounceAgain (Values& values) noexcept
{
    const int taken = toAnnounceAgain.exchange (-1);

    if (taken < 0)
        return false;

    for (int switchNumber = 0; switchNumber < numSwitches; ++switchNumber)
        values[static_cast<size_t> (switchNumber)] =
            (taken >> (switchesShift + switchNumber)) & 1 ? static_cast<float> ((taken >> switchNumber) & 1) : -1.0f;

    return true;
}

void LaneSwitchAnnouncements::settle() noexcept
{
    for (size_t index = 0; index < lastAnnounced.size(); ++index)
    {
        lastAnnounced[index] = -1;
        loadedOverEcho[index] = -1;
    }
}

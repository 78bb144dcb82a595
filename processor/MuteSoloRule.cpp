/*
 * A Decision holds two masks: sets marks the switches it touches, and values gives their state,
 * which only counts where sets has the bit.
 */
#include "MuteSoloRule.h"

namespace MuteSoloRule
{
void Decision::set (int switchNumber, bool on) noexcept
{
    sets |= 1u << switchNumber;

    if (on)
        values |= 1u << switchNumber;
    else
        values &= ~(1u << switchNumber);
}

void Decision::add (const Decision& later) noexcept
{
    sets |= later.sets;
    // The later decision wins: earlier bit 0 on and later bit 0 off gives off, while bits that
    // only the earlier one sets keep their values.
    values = (values & ~later.sets) | (later.values & later.sets);
}

Decision answer (int changedSwitch, bool on) noexcept
{
    Decision decision;

    // A mute change clears all four solos and sets no mute.
    if (!isSolo (changedSwitch))
    {
        for (int lane = 0; lane < numLanes; ++lane)
            decision.set (soloSwitch (lane), false);

        return decision;
    }

    const int soloedLane = changedSwitch - numLanes;

    for (int lane = 0; lane < numLanes; ++lane)
    {
        if (lane == soloedLane)
        {
            // Turning off a solo leaves its own lane's mute as it is.
            if (on)
                decision.set (muteSwitch (lane), false);
        }
        else if (on)
        {
            decision.set (soloSwitch (lane), false);
            decision.set (muteSwitch (lane), true);
        }
        else
        {
            decision.set (muteSwitch (lane), false);
        }
    }

    return decision;
}
} // namespace MuteSoloRule

#include "MuteSoloRule.h"

void MuteSoloRule::decideAfterSolo (int lane, bool soloOn) noexcept
{
    clearTargets();

    for (int other = 0; other < numLanes; ++other)
    {
        if (other == lane)
        {
            if (soloOn)
                set (muteSwitch (lane), 0);
        }
        else if (soloOn)
        {
            set (soloSwitch (other), 0);
            set (muteSwitch (other), 1);
        }
        else
        {
            set (muteSwitch (other), 0);
        }
    }

    decided.store (true, std::memory_order_release);
}

void MuteSoloRule::decideAfterMute() noexcept
{
    clearTargets();

    for (int lane = 0; lane < numLanes; ++lane)
        set (soloSwitch (lane), 0);

    decided.store (true, std::memory_order_release);
}

void MuteSoloRule::cancel() noexcept
{
    decided.store (false, std::memory_order_release);
}

void MuteSoloRule::set (int switchNumber, int value) noexcept
{
    targets[static_cast<std::size_t> (switchNumber)].store (value, std::memory_order_relaxed);
}

void MuteSoloRule::clearTargets() noexcept
{
    for (auto& target : targets)
        target.store (-1, std::memory_order_relaxed);
}

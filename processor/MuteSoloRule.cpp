#include "MuteSoloRule.h"

namespace
{
void set (MuteSoloRule::Decision& decision, int switchNumber, bool on) noexcept
{
    decision.sets |= 1u << switchNumber;

    if (on)
        decision.values |= 1u << switchNumber;
}
} // namespace

MuteSoloRule::Decision MuteSoloRule::afterSolo (int lane, bool soloOn) noexcept
{
    Decision decision;

    for (int other = 0; other < numLanes; ++other)
    {
        if (other == lane)
        {
            if (soloOn)
                set (decision, muteSwitch (lane), false);
        }
        else if (soloOn)
        {
            set (decision, soloSwitch (other), false);
            set (decision, muteSwitch (other), true);
        }
        else
        {
            set (decision, muteSwitch (other), false);
        }
    }

    return decision;
}

MuteSoloRule::Decision MuteSoloRule::afterMute() noexcept
{
    Decision decision;

    for (int lane = 0; lane < numLanes; ++lane)
        set (decision, soloSwitch (lane), false);

    return decision;
}

void MuteSoloRule::decide (int changedSwitch, bool on, std::uint32_t loadCount) noexcept
{
    const auto decision = changedSwitch >= numLanes ? afterSolo (changedSwitch - numLanes, on) : afterMute();
    waiting.store (pack (decision, changedSwitch, on, loadCount), std::memory_order_release);
}

std::uint64_t MuteSoloRule::pack (Decision decision, int changedSwitch, bool on, std::uint32_t loadCount) noexcept
{
    return static_cast<std::uint64_t> (decision.sets & 0xffu)
           | (static_cast<std::uint64_t> (decision.values & 0xffu) << 8)
           | (static_cast<std::uint64_t> (changedSwitch & 0x7) << 16) | (static_cast<std::uint64_t> (on ? 1 : 0) << 19)
           | (std::uint64_t { 1 } << 20) | (static_cast<std::uint64_t> (loadCount & loadCountMask) << 32);
}

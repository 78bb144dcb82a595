#include "LaneSwitchWrites.h"

#include <thread>

namespace
{
// Reserved for every thread when the module loads, so that a thread's first
// write (an audio thread's) allocates nothing.
thread_local int writesOnThisThread __attribute__ ((tls_model ("initial-exec"))) = 0;
} // namespace

LaneSwitchWrites::Write::Write (LaneSwitchWrites& owner, Kind kind, MuteSoloRule::Decision switches) noexcept
    : writes (owner)
{
    if (writesOnThisThread > 0)
    {
        taken = true;
        ++writesOnThisThread;
        return;
    }

    const auto published = underWayBit | (switches.sets & 0xffu) | ((switches.values & switches.sets & 0xffu) << 8);

    for (auto current = writes.state.load (std::memory_order_relaxed);;)
    {
        if (!isUnderWay (current))
        {
            const auto begun = ((current + countUnit) & ~(countUnit - 1)) | published;

            if (writes.state.compare_exchange_weak (current, begun, std::memory_order_acq_rel,
                                                    std::memory_order_relaxed))
                break;

            continue;
        }

        if (kind == Kind::answer)
            return;

        std::this_thread::yield();
        current = writes.state.load (std::memory_order_relaxed);
    }

    taken = ownsState = true;
    ++writesOnThisThread;
}

LaneSwitchWrites::Write::~Write()
{
    if (!taken)
        return;

    --writesOnThisThread;

    if (ownsState)
    {
        const auto current = writes.state.load (std::memory_order_relaxed);
        writes.state.store ((current + countUnit) & ~(countUnit - 1), std::memory_order_release);
    }
}

bool LaneSwitchWrites::isWritingOnThisThread() noexcept
{
    return writesOnThisThread > 0;
}

/*
 * A per-thread depth counter makes nested writes join the outermost one. That write claims the
 * shared word by publishing the under-way bit with its switches and values, and it ends by
 * clearing the low bits. Both steps bump the count.
 */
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

    // Only the values of switches that are set get published. For example, sets 0011 with values
    // 0110 publishes values 0010.
    const auto published = underWayBit | (switches.sets & 0xffu) | ((switches.values & switches.sets & 0xffu) << 8);

    for (auto current = writes.state.load (std::memory_order_relaxed);;)
    {
        if (!isUnderWay (current))
        {
            // Adds one count unit and zeroes the low 32 bits, dropping a stale met-host bit.
            const auto begun = ((current + countUnit) & ~(countUnit - 1)) | published;

            if (writes.state.compare_exchange_weak (current, begun, std::memory_order_acq_rel,
                                                    std::memory_order_relaxed))
                break;

            continue;
        }

        // An answer never waits; taken stays false, so the caller skips it.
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
    end();
}

bool LaneSwitchWrites::Write::end() noexcept
{
    if (!taken)
        return false;

    taken = false;
    --writesOnThisThread;

    if (!ownsState)
        return false;

    auto current = writes.state.load (std::memory_order_relaxed);

    while (!writes.state.compare_exchange_weak (current, (current + countUnit) & ~(countUnit - 1),
                                                std::memory_order_acq_rel, std::memory_order_relaxed))
    {
    }

    // current holds the replaced word, so its met-host bit shows whether a host change arrived
    // during this write.
    return (current & metHostWriteBit) != 0;
}

void LaneSwitchWrites::noteHostWrite() noexcept
{
    auto current = state.load (std::memory_order_relaxed);

    while (isUnderWay (current) && (current & metHostWriteBit) == 0)
        if (state.compare_exchange_weak (current, current | metHostWriteBit, std::memory_order_acq_rel,
                                         std::memory_order_relaxed))
            return;
}

bool LaneSwitchWrites::isWritingOnThisThread() noexcept
{
    return writesOnThisThread > 0;
}

/*
 * Compares each row's playhead step with the one seen after the previous block. When a step has
 * changed, it claims the armed wake flag once and leaves a pending mark for the message thread to
 * take.
 */
#include "PlayheadWakeUp.h"

PlayheadWakeUp::PlayheadWakeUp() noexcept
{
    for (auto& lanes : seenSteps)
        lanes.fill (-1);
}

bool PlayheadWakeUp::noteBlock (GlobalData& data) noexcept
{
    bool moved = false;

    for (int kind = 0; kind < SequenceLimits::numRows; ++kind)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const int step = data.row (kind, lane).playheadStep;
            auto& seen = seenSteps[static_cast<size_t> (kind)][static_cast<size_t> (lane)];
            // Every cell is still visited after a move is found, so seenSteps stays current for
            // the next block.
            moved = moved || step != seen;
            seen = step;
        }
    }

    if (!moved)
        return false;

    // Pairs with the playhead clock's fence between arming and its last look.
    std::atomic_thread_fence (std::memory_order_seq_cst);

    // The relaxed load skips the read-modify-write while unarmed; the exchange lets only one block
    // claim the flag.
    if (!data.playheadWakeArmed.load (std::memory_order_relaxed)
        || !data.playheadWakeArmed.exchange (false, std::memory_order_acq_rel))
        return false;

    pending.store (true, std::memory_order_release);
    return true;
}

/*
 * Runs the renderer's prepare only on the message thread: request calls it there at once, and
 * anywhere else it parks the values for applyPending.
 */
#include "RendererPreparation.h"

#include "MessageThread.h"

void RendererPreparation::request (double sampleRate, int blockSize)
{
    if (isMessageThread())
    {
        // Drops values parked by an earlier request, so applyPending cannot later replace this
        // newer preparation.
        pending = false;
        generator.prepare (sampleRate, blockSize);
        return;
    }

    pendingSampleRate.store (sampleRate, std::memory_order_relaxed);
    pendingBlockSize.store (blockSize, std::memory_order_relaxed);
    // This release store comes after both values, so applyPending's acquire exchange sees them.
    pending.store (true, std::memory_order_release);
}

void RendererPreparation::applyPending()
{
    if (pending.exchange (false, std::memory_order_acquire))
        generator.prepare (pendingSampleRate.load (std::memory_order_relaxed),
                           pendingBlockSize.load (std::memory_order_relaxed));
}

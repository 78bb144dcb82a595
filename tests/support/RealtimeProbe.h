#pragma once

#include <cstddef>

// Counts, on the calling thread only, what real-time code must never do:
// allocate or free memory and wait for a lock; tries of a lock are counted too.
// Linking the probe library replaces the global allocation functions,
// pthread_mutex_lock and pthread_mutex_trylock of the test
// binary (and, exported, of the plug-in modules it loads); the counts only grow
// while a Scope is alive on the thread.
namespace RealtimeProbe
{
struct Counts
{
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t blockingLocks = 0;
    std::size_t lockTries = 0;

    Counts& operator+= (const Counts& other) noexcept
    {
        allocations += other.allocations;
        deallocations += other.deallocations;
        blockingLocks += other.blockingLocks;
        lockTries += other.lockTries;
        return *this;
    }
};

class Scope
{
public:
    Scope() noexcept;
    ~Scope();
    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;

    Counts counts() const noexcept;
};
} // namespace RealtimeProbe

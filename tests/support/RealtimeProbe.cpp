/*
 * Replaces the process's malloc family, every global operator new and delete overload,
 * pthread_mutex_lock and pthread_mutex_trylock with versions that bump per-thread counters before
 * handing on to the C library's __libc_ entry points or, for the locks, to the next definition
 * found through dlsym. Counting is controlled by two thread_local values. A Scope zeroes the
 * counts and turns counting on for its own thread, and its destructor turns it off, so calls on
 * other threads, or outside a Scope, pass straight through. The array, sized, aligned and nothrow
 * forms of new and delete forward to a few base overloads, so each call is counted once.
 */
#include "RealtimeProbe.h"

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

// The C library's own allocator entry points; the replacements below call these rather than malloc
// or free, so they never re-enter themselves.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
// Thread-local, so a Scope on one thread never sees another thread's calls; each new thread starts
// with counting off and all counts at zero.
thread_local bool counting = false;
thread_local RealtimeProbe::Counts threadCounts;

// With REALTIME_PROBE_TRAP set, the first counted call stops in the debugger.
void trapIfAsked() noexcept
{
    // Read on every counted allocation or blocking lock, so setting the variable takes effect only
    // while a Scope is counting; the trap stops the process at the offending call itself.
    if (std::getenv ("REALTIME_PROBE_TRAP") != nullptr)
        __builtin_trap();
}

void noteAllocation() noexcept
{
    if (counting)
    {
        ++threadCounts.allocations;
        trapIfAsked();
    }
}

void noteDeallocation (void* pointer) noexcept
{
    // Releasing a null pointer does nothing and is not counted, so deallocations tracks only real
    // frees.
    if (counting && pointer != nullptr)
        ++threadCounts.deallocations;
}

using MutexLock = int (*) (pthread_mutex_t*);

// RTLD_NEXT skips this library's own pthread_mutex_lock and finds the next definition in load
// order, so the replacement can hand on to it without calling itself.
MutexLock resolveMutexLock() noexcept
{
    return reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
}

MutexLock resolveMutexTryLock() noexcept
{
    return reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
}

// Resolved before main, while nothing is counted: dlsym itself may allocate.
// A lock taken by a static initialiser that runs before this one (a pooled
// string of a global identifier, say) resolves it then.
MutexLock realMutexLock = resolveMutexLock();
MutexLock realMutexTryLock = resolveMutexTryLock();
} // namespace

namespace RealtimeProbe
{
// The thread's counts are reset before counting starts, so counts() covers only calls made since
// this Scope began. Nested Scopes on one thread share the same counters, and the inner one's
// destructor switches counting off for the outer one too.
Scope::Scope() noexcept
{
    threadCounts = {};
    counting = true;
}

Scope::~Scope()
{
    counting = false;
}

// Reads the calling thread's counters, so it gives this Scope's totals only when called on the
// thread that made the Scope.
Counts Scope::counts() const noexcept
{
    return threadCounts;
}
} // namespace RealtimeProbe

extern "C"
{
    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        // Counted as one allocation whatever the arguments, including when it grows or shrinks a
        // block that already exists.
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        // The failure is reported only through the return value and *result is left null; errno is
        // not set here.
        return *result != nullptr ? 0 : 12;
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void free (void* pointer)
    {
        noteDeallocation (pointer);
        __libc_free (pointer);
    }

    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        // Counted before the lock is taken, so a lock that happens to be free at the time is still
        // recorded as one that could block.
        if (counting)
        {
            ++threadCounts.blockingLocks;
            trapIfAsked();
        }

        if (realMutexLock == nullptr)
            realMutexLock = resolveMutexLock();

        return realMutexLock (mutex);
    }

    int pthread_mutex_trylock (pthread_mutex_t* mutex)
    {
        // Tries are counted apart from blocking locks and never trap.
        if (counting)
            ++threadCounts.lockTries;

        if (realMutexTryLock == nullptr)
            realMutexTryLock = resolveMutexTryLock();

        return realMutexTryLock (mutex);
    }
}

void* operator new (std::size_t size)
{
    noteAllocation();

    // A zero-byte request asks for one byte, so a successful new always returns a non-null
    // pointer.
    if (void* pointer = __libc_malloc (size == 0 ? 1 : size))
        return pointer;

    // Reached only when the allocation fails; the attempt has already been counted.
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new (size, nothrow);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteAllocation();
    // The alignment travels as a std::align_val_t and is cast to size_t; it is passed first, the
    // order in which __libc_memalign takes it.
    return __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t& nothrow) noexcept
{
    return operator new (size, alignment, nothrow);
}

// Built on the nothrow aligned form, so the count is taken in one place and a null result becomes
// bad_alloc.
void* operator new (std::size_t size, std::align_val_t alignment)
{
    if (void* pointer = operator new (size, alignment, std::nothrow))
        return pointer;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

// Every other delete overload forwards here and drops its size and alignment hints, since
// __libc_free needs neither.
void operator delete (void* pointer) noexcept
{
    noteDeallocation (pointer);
    __libc_free (pointer);
}

void operator delete[] (void* pointer) noexcept
{
    operator delete (pointer);
}

void operator delete (void* pointer, std::size_t) noexcept
{
    operator delete (pointer);
}

void operator delete[] (void* pointer, std::size_t) noexcept
{
    operator delete (pointer);
}

void operator delete (void* pointer, const std::nothrow_t&) noexcept
{
    operator delete (pointer);
}

void operator delete[] (void* pointer, const std::nothrow_t&) noexcept
{
    operator delete (pointer);
}

void operator delete (void* pointer, std::align_val_t) noexcept
{
    operator delete (pointer);
}

void operator delete[] (void* pointer, std::align_val_t) noexcept
{
    operator delete (pointer);
}

void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept
{
    operator delete (pointer);
}

void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept
{
    operator delete (pointer);
}

void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    operator delete (pointer);
}

void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    operator delete (pointer);
}

#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

// Keeps one object in pages of its own, so that what still runs on it after
// its destructor cannot pass unnoticed. Once the object is destroyed its pages
// are made inaccessible: a timer, hand-over or callback that reads or writes
// the destroyed object stops the test with a segmentation fault at that access
// (with its stack under the sanitizers), in every build, where on a freed and
// reused heap block it would often read or write someone else's data quietly.
// A test that keeps going after destroy() has therefore shown that nothing
// touched the object since.
template <typename Object>
class AfterlifeWatch
{
public:
    AfterlifeWatch()
    {
        if (storage == MAP_FAILED)
            throw std::bad_alloc();
    }

    ~AfterlifeWatch()
    {
        setAccessible (true);

        if (alive)
            object().~Object();

        munmap (storage, mappedSize);
    }

    AfterlifeWatch (const AfterlifeWatch&) = delete;
    AfterlifeWatch& operator= (const AfterlifeWatch&) = delete;

    template <typename... Args>
    Object& create (Args&&... args)
    {
        auto* created = new (storage) Object (std::forward<Args> (args)...);
        alive = true;
        return *created;
    }

    Object& object() noexcept { return *std::launder (reinterpret_cast<Object*> (storage)); }

    void destroy()
    {
        object().~Object();
        alive = false;
        setAccessible (false);
    }

private:
    static std::size_t wholePages (std::size_t size) noexcept
    {
        const auto page = static_cast<std::size_t> (sysconf (_SC_PAGESIZE));
        return (size + page - 1) / page * page;
    }

    void setAccessible (bool accessible) noexcept
    {
        mprotect (storage, mappedSize, accessible ? PROT_READ | PROT_WRITE : PROT_NONE);
    }

    const std::size_t mappedSize = wholePages (sizeof (Object));
    void* const storage = mmap (nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    bool alive = false;
};

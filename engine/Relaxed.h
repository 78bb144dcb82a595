#pragma once

#include <atomic>

// A value that several threads read and write whole, without a lock and without
// ordering between fields. The audio thread reads these freely; a block may see
// one field updated and another not yet, never a torn value.
template <typename T>
class Relaxed
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "Relaxed needs a lock-free type");

    constexpr Relaxed (T initial = T {}) noexcept : value (initial) { }
    Relaxed (const Relaxed& other) noexcept : value (other.get()) { }

    Relaxed& operator= (const Relaxed& other) noexcept
    {
        set (other.get());
        return *this;
    }

    Relaxed& operator= (T newValue) noexcept
    {
        set (newValue);
        return *this;
    }

    operator T() const noexcept { return get(); }

    T get() const noexcept { return value.load (std::memory_order_relaxed); }
    void set (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }
    T exchange (T newValue) noexcept { return value.exchange (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};

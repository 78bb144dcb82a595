#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Hands the newest of a series of values from writers to one real-time reader
// without a lock on the reader's side: three buffers, of which the reader owns
// one, the writer one, and the third holds the newest finished value. take()
// never waits and never allocates; a value the reader holds stays untouched
// until its next take(). Writers must not overlap: the owner serialises them.
template <typename Value>
class LatestValueMailbox
{
public:
    explicit LatestValueMailbox (const Value& initial) : buffers { initial, initial, initial } { }

    // Writer: the next value, visible to the reader's next take().
    void publish (const Value& value) noexcept
    {
        buffers[static_cast<std::size_t> (writing)] = value;
        writing = middle.exchange (writing | freshFlag, std::memory_order_acq_rel) & indexMask;
    }

    // Reader: moves to the newest published value, if there is one it has not
    // taken yet; returns whether it did.
    bool take() noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & freshFlag) == 0)
            return false;

        reading = middle.exchange (reading, std::memory_order_acq_rel) & indexMask;
        return true;
    }

    // Reader: the value taken last.
    const Value& current() const noexcept { return buffers[static_cast<std::size_t> (reading)]; }

private:
    static constexpr int indexMask = 3;
    static constexpr int freshFlag = 4;

    std::array<Value, 3> buffers;
    std::atomic<int> middle { 1 };
    int writing = 2;
    int reading = 0;
};

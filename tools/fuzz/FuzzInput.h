#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Reads decisions from fuzz input bytes, front to back. Past the end every
// read gives its smallest value, so any input, however short, is a complete
// script. A script reads once per statement: the order in which a call's
// arguments or an expression's operands are worked out differs between
// compilers, and the same input must mean the same script everywhere.
class FuzzInput
{
public:
    FuzzInput (const std::uint8_t* bytes, std::size_t length) noexcept : data (bytes), size (length) { }

    bool exhausted() const noexcept { return position >= size; }

    std::uint8_t byte() noexcept { return position < size ? data[position++] : 0; }

    bool boolean() noexcept { return (byte() & 1) != 0; }

    // Two bytes, the first the high one.
    int word() noexcept
    {
        const int high = byte();
        return (high << 8) | byte();
    }

    // lo..hi, both included; one byte for small ranges, two for larger ones.
    int inRange (int lo, int hi) noexcept
    {
        if (hi <= lo)
            return lo;

        const auto span = static_cast<unsigned> (hi - lo) + 1u;
        const auto raw = span > 256u ? static_cast<unsigned> (word()) : byte();

        return lo + static_cast<int> (raw % span);
    }

    // 0..1 in steps of 1/65535.
    double unit() noexcept { return word() / 65535.0; }

    template <typename T, std::size_t n>
    const T& pick (const T (&choices)[n]) noexcept
    {
        return choices[static_cast<std::size_t> (inRange (0, static_cast<int> (n) - 1))];
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// A set of names in one flat table, filled in one pass and asked in constant
// time. Names are pooled, so equal names share their text and the set keeps
// only its address.
class IdentifierSet
{
public:
    // Empties the set and makes room for about `expectedSize` names.
    void reset (int expectedSize)
    {
        std::size_t capacity = 16;

        while (capacity < 2 * static_cast<std::size_t> (juce::jmax (0, expectedSize)))
            capacity *= 2;

        slots.assign (capacity, nullptr);
        count = 0;
    }

    // False when the name was in the set already.
    bool insert (const juce::Identifier& name)
    {
        const auto* address = addressOf (name);
        auto& slot = slots[indexOf (address)];

        if (slot == address)
            return false;

        slot = address;

        // At most half full, so a search always ends at an empty slot.
        if (2 * ++count > slots.size())
            grow();

        return true;
    }

    bool contains (const juce::Identifier& name) const { return slots[indexOf (addressOf (name))] != nullptr; }

private:
    static const void* addressOf (const juce::Identifier& name) noexcept { return name.getCharPointer().getAddress(); }

    // The slot holding the address, or the empty slot where it belongs.
    std::size_t indexOf (const void* address) const noexcept
    {
        const auto mask = slots.size() - 1;
        auto index =
            static_cast<std::size_t> ((reinterpret_cast<std::uintptr_t> (address) >> 4) * 0x9e3779b97f4a7c15ull) & mask;

        while (slots[index] != nullptr && slots[index] != address)
            index = (index + 1) & mask;

        return index;
    }

    void grow()
    {
        const auto previous = std::move (slots);
        slots.assign (2 * previous.size(), nullptr);

        for (const auto* address : previous)
            if (address != nullptr)
                slots[indexOf (address)] = address;
    }

    std::vector<const void*> slots = std::vector<const void*> (16, nullptr);
    std::size_t count = 0;
};

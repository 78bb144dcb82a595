#pragma once

#include "NoteEvent.h"

#include <array>
#include <cstddef>

// An ordered list of notes with fixed storage, so that the audio thread never
// allocates. Four lanes sound a handful of notes at a time; a list that is full
// refuses a new note rather than dropping one that already sounds.
class NoteEventList
{
public:
    static constexpr std::size_t capacity = 256;

    bool add (const NoteEvent& event) noexcept
    {
        if (count == capacity)
            return false;

        events[count++] = event;
        return true;
    }

    void removeAt (std::size_t index) noexcept
    {
        for (std::size_t i = index + 1; i < count; ++i)
            events[i - 1] = events[i];

        --count;
    }

    template <typename Predicate>
    void removeIf (Predicate shouldRemove) noexcept
    {
        std::size_t kept = 0;

        for (std::size_t i = 0; i < count; ++i)
            if (!shouldRemove (events[i]))
                events[kept++] = events[i];

        count = kept;
    }

    void clear() noexcept { count = 0; }
    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }

    NoteEvent& operator[] (std::size_t index) noexcept { return events[index]; }
    const NoteEvent& operator[] (std::size_t index) const noexcept { return events[index]; }

    NoteEvent* begin() noexcept { return events.data(); }
    NoteEvent* end() noexcept { return events.data() + count; }
    const NoteEvent* begin() const noexcept { return events.data(); }
    const NoteEvent* end() const noexcept { return events.data() + count; }

private:
    std::array<NoteEvent, capacity> events {};
    std::size_t count = 0;
};

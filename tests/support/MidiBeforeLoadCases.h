#pragma once

#include <vector>

// MIDI notes handled just before a state load, and a note after it.
namespace MidiBeforeLoad
{
// What happens before and after the load. The note after the load is of the
// other kind than those before it: a later note of the same kind would set the
// engine anew and hide what the earlier one left behind. Its hand-over to the
// message thread comes after theirs, so once the state shows it, theirs have
// been dealt with.
struct Case
{
    const char* name;
    std::vector<int> notesBefore;
    bool midiPatternSelectLoaded;
    int noteAfter;
    const char* keyOfNoteAfter;
    int valueOfNoteAfter;
};

inline const std::vector<Case>& cases()
{
    static const std::vector<Case> all {
        { "pattern 3 selected", { 26 }, false, 41, "A_i", 5 },
        { "transposed by -8", { 40 }, true, 29, "Y_a", 5 },
        // The transposition the loaded document plays anyway: only a hand-over
        // that outlived the load would write it into the main tree.
        { "transposition set to none", { 48 }, true, 29, "Y_a", 5 },
    };
    return all;
}
} // namespace MidiBeforeLoad

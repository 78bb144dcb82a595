/*
 * Holds the fixed table of built-in scales and finds a scale by its exact set of semitones. The
 * table is a function-local static, built once on first call and shared by every later caller, so
 * an index stays valid for the program's life. indexOf scans the table in order and returns the
 * position of the first set that is equal, which is what ties a set of keys to a factory name and
 * a menu id.
 */
#include "BuiltInScales.h"

#include <algorithm>

namespace BuiltInScales
{
const std::vector<BuiltInScale>& table()
{
    // Each set is ascending, starts at 0 and stays within 0..11. The position of an entry is its
    // menu index (menu id firstMenuId + index), so inserting or reordering entries shifts the ids
    // and the tick in the menu, and the entry total must stay equal to count in the header (36
    // now).
    static const std::vector<BuiltInScale> scales {
        { "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "Major", { 0, 2, 4, 5, 7, 9, 11 } },
        { "Minor", { 0, 2, 3, 5, 7, 8, 10 } },
        { "Dorian", { 0, 2, 3, 5, 7, 9, 10 } },
        { "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
        { "Lydian", { 0, 2, 4, 6, 7, 9, 11 } },
        { "Phrygian", { 0, 1, 3, 5, 7, 8, 10 } },
        { "Locrian", { 0, 1, 3, 5, 6, 8, 10 } },
        { "Whole Tone", { 0, 2, 4, 6, 8, 10 } },
        { "Half-whole Dim", { 0, 1, 3, 4, 6, 7, 9, 10 } },
        { "Whole-half Dim", { 0, 2, 3, 5, 6, 8, 9, 11 } },
        { "Minor Blues", { 0, 3, 5, 6, 7, 10 } },
        { "Minor Pentatonic", { 0, 3, 5, 7, 10 } },
        { "Major Pentatonic", { 0, 2, 4, 7, 9 } },
        { "Harmonic Minor", { 0, 2, 3, 5, 7, 8, 11 } },
        { "Harmonic Major", { 0, 2, 4, 5, 7, 8, 11 } },
        { "Dorian #4", { 0, 2, 3, 6, 7, 9, 10 } },
        { "Phrygian Dominant", { 0, 1, 4, 5, 7, 8, 10 } },
        { "Melodic Minor", { 0, 2, 3, 5, 7, 9, 11 } },
        { "Lydian Augmented", { 0, 2, 4, 6, 8, 9, 11 } },
        { "Lydian Dominant", { 0, 2, 4, 6, 7, 9, 10 } },
        { "Super Locrian", { 0, 1, 3, 4, 6, 8, 10 } },
        { "8-Tone Spanish", { 0, 1, 3, 4, 5, 6, 8, 10 } },
        { "Bhairav", { 0, 1, 4, 5, 7, 8, 11 } },
        { "Hungarian Minor", { 0, 2, 3, 6, 7, 8, 11 } },
        { "Hirajoshi", { 0, 2, 3, 7, 8 } },
        { "In-Sen", { 0, 1, 5, 7, 10 } },
        { "Iwato", { 0, 1, 5, 6, 10 } },
        { "Kumoi", { 0, 2, 3, 7, 9 } },
        { "Pelog Selisir", { 0, 1, 3, 7, 8 } },
        { "Pelog Tembung", { 0, 1, 5, 7, 8 } },
        { "Messiaen 3", { 0, 2, 3, 4, 6, 7, 8, 10, 11 } },
        { "Messiaen 4", { 0, 1, 2, 5, 6, 7, 8, 11 } },
        { "Messiaen 5", { 0, 1, 5, 6, 7, 11 } },
        { "Messiaen 6", { 0, 2, 4, 5, 6, 8, 10, 11 } },
        { "Messiaen 7", { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 } },
    };

    return scales;
}

int indexOf (const ScaleKeySet& keys)
{
    const auto& scales = table();
    // This is whole-vector equality, so the keys must be ascending like the table's sets. For
    // example {0,2,4,5,7,9,11} matches "Major" at index 1, while the same semitones in another
    // order match nothing. An empty set matches no entry and yields -1.
    const auto found = std::find_if (scales.begin(), scales.end(),
                                     [&keys] (const BuiltInScale& scale) { return scale.semitones == keys; });
    return found == scales.end() ? -1 : static_cast<int> (found - scales.begin());
}
} // namespace BuiltInScales

/*
 * Checks how a note inside the transposition window becomes a transposition amount, counted either
 * in semitones or in steps of a scale from a root. Notes outside the window, or outside the scale
 * when counting steps, give none. Each test builds a window with makeWindow and reads the result
 * through transpose, against scale tables rebuilt from key toggles.
 */
#include "MidiTransposition.h"
#include "StateKeys.h"

#include <gtest/gtest.h>

namespace
{
// The scale tables for the given enabled semitones (0 = C), as a rebuild makes them.
ScaleTables tablesFor (std::initializer_list<int> enabledSemitones)
{
    juce::ValueTree scaleTree ("scaletree");

    // Every key is set off first, so any key left out of enabledSemitones is explicitly off rather
    // than absent from the tree.
    for (int key = 0; key < 12; ++key)
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[static_cast<size_t> (key)], 0, nullptr);

    for (const int key : enabledSemitones)
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[static_cast<size_t> (key)], 1, nullptr);

    ScaleData scale;
    scale.attachScaleTree (scaleTree);
    scale.rebuildScales();
    // The tables are read only after exchangePendingSets, so audioTables hands out the set the
    // rebuild just made.
    scale.exchangePendingSets();
    return scale.audioTables();
}

const ScaleTables& cMajorTables()
{
    // Built once on first use and shared by every test that reads C major.
    static const auto tables = tablesFor ({ 0, 2, 4, 5, 7, 9, 11 });
    return tables;
}

std::optional<int> transpose (int note, const MidiTransposition::Window& window, const ScaleTables& scale)
{
    return MidiTransposition::transpositionForNote (note, window, scale);
}
} // namespace

TEST (MidiTransposition, ClassicWindowCountsSemitones)
{
    const auto& cMajor = cMajorTables();
    // With the third argument 0, the root 5 leaves the base at 36, and the window spans two
    // octaves, from 36 to 60, giving the note minus 36.
    const auto window = MidiTransposition::makeWindow (36, true, 0, 5);
    EXPECT_EQ (window.base, 36);

    const std::vector<std::pair<int, std::optional<int>>> cases {
        { 35, std::nullopt }, { 36, 0 }, { 40, 4 }, { 48, 12 }, { 60, 24 }, { 61, std::nullopt },
    };

    for (const auto& [note, expected] : cases)
        EXPECT_EQ (transpose (note, window, cMajor), expected) << note;
}

TEST (MidiTransposition, ScaleDependentWindowCountsScaleSteps)
{
    const auto& cMajor = cMajorTables();
    // Counting scale steps, the octave above the root lands on 12. C major has 7 degrees, so the
    // root gives 12 − 7 = 5, and each scale note above it adds one, up to 19 at 60.
    const auto window = MidiTransposition::makeWindow (36, true, 1, 0);

    const std::vector<std::pair<int, std::optional<int>>> cases {
        { 36, 5 },
        { 38, 6 },
        { 40, 7 },
        { 41, 8 },
        { 43, 9 },
        { 45, 10 },
        { 47, 11 },
        { 48, 12 },
        { 50, 13 },
        { 52, 14 },
        { 53, 15 },
        { 55, 16 },
        { 57, 17 },
        { 59, 18 },
        { 60, 19 },
        { 37, std::nullopt },
        { 49, std::nullopt },
        { 35, std::nullopt },
        { 61, std::nullopt },
    };

    for (const auto& [note, expected] : cases)
        EXPECT_EQ (transpose (note, window, cMajor), expected) << note;
}

TEST (MidiTransposition, ScaleDependentWindowMovesWithTheRoot)
{
    const auto& cMajor = cMajorTables();
    const auto window = MidiTransposition::makeWindow (36, true, 1, 2); // root D
    EXPECT_EQ (window.base, 38);

    EXPECT_EQ (transpose (36, window, cMajor), std::nullopt);
    EXPECT_EQ (transpose (37, window, cMajor), std::nullopt);
    EXPECT_EQ (transpose (38, window, cMajor), 5); // D, the new root
    EXPECT_EQ (transpose (50, window, cMajor), 12); // D an octave up: no transposition
    EXPECT_EQ (transpose (62, window, cMajor), 19);
    EXPECT_EQ (transpose (63, window, cMajor), std::nullopt);
    // The table pattern is laid from root D, so it has no note three semitones up, and F (41)
    // gives none.
    EXPECT_EQ (transpose (41, window, cMajor), std::nullopt); // F is not in D major
}

TEST (MidiTransposition, ScaleStepsNeedTransposeBeforeTheScale)
{
    const auto& cMajor = cMajorTables();
    // With the second argument false, the step mode and root are ignored: the base stays 36, and
    // the off-scale 37 counts as one semitone.
    const auto window = MidiTransposition::makeWindow (36, false, 1, 2);
    EXPECT_EQ (window.base, 36);
    EXPECT_FALSE (window.byScaleSteps);
    EXPECT_EQ (transpose (37, window, cMajor), 1);
}

TEST (MidiTransposition, ChromaticScaleCountsEverySemitone)
{
    const auto chromatic = tablesFor ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    const auto window = MidiTransposition::makeWindow (36, true, 1, 0);
    // With all twelve degrees enabled, the root gives 12 − 12 = 0, so scale steps equal semitones.
    EXPECT_EQ (transpose (36, window, chromatic), 0);
    EXPECT_EQ (transpose (47, window, chromatic), 11);
    EXPECT_EQ (transpose (48, window, chromatic), 12);
    EXPECT_EQ (transpose (59, window, chromatic), 23);
    EXPECT_EQ (transpose (60, window, chromatic), 24);
}

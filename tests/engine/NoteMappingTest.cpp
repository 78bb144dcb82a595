// From a step's pitch value to a MIDI note, and from its length to samples.
#include "NoteMapping.h"
#include "StateKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace
{
// Each scale is listed as the semitones, 0 being C and 11 being B, whose key toggles are switched
// on.
const std::vector<int> chromatic { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
const std::vector<int> cMajor { 0, 2, 4, 5, 7, 9, 11 };
const std::vector<int> cMajorTriad { 0, 4, 7 };
// A one-key scale, which gives a set size of 1.
const std::vector<int> onlyB { 11 };

// Scale tables exactly as the scale model builds them from its key toggles.
const ScaleTables& tablesFor (const std::vector<int>& keys)
{
    // Builds each scale's tables only once. std::map keeps element addresses stable across
    // inserts, so the references it hands out stay valid for the whole run.
    static std::map<std::vector<int>, ScaleTables> built;

    if (auto found = built.find (keys); found != built.end())
        return found->second;

    juce::ValueTree tree ("scaletree");

    // The toggle is 1 for semitones in keys and 0 for the rest, across all twelve.
    for (int key = 0; key < 12; ++key)
        tree.setProperty (StateKeys::keyTogglesBySemitone[key],
                          std::find (keys.begin(), keys.end(), key) != keys.end() ? 1 : 0, nullptr);

    ScaleData scale;
    scale.attachScaleTree (tree);
    scale.rebuildScales();
    // Stores the message tables under the key list and returns the map's own entry rather than
    // anything inside the local ScaleData.
    return built.emplace (keys, scale.messageTables()).first->second;
}

// A pitch value that lands on scale step k of the four octaves.
double pitchOfStep (int k, int setSize)
{
    // Spreads 4 × setSize steps over 0..1. The top step, k = 4n - 1, gives exactly 1.0; for a
    // triad, k = 0 gives 0.5 / 11.5 ≈ 0.043.
    return (k + 0.5) / (4.0 * setSize - 0.5);
}

// Transpose 12 means no shift, since the tests pass t + 12 for a shift of t. beforeScale counts
// the shift in scale steps rather than semitones, and octave 2 puts the lowest chromatic note at
// 24.
NoteMappingSettings settings (int transpose, bool beforeScale = true, int octave = 2, int root = 0,
                              bool rootShift = false)
{
    return { transpose, beforeScale, octave, root, rootShift };
}

// Keeps the pitch class in 0..11 for negative notes too: -5 gives (-5 + 12) % 12 = 7.
int pitchClass (int note)
{
    return ((note % 12) + 12) % 12;
}
} // namespace

// One expected mapping: a scale, a pitch value and settings go in, and a MIDI note comes out. The
// what field names the case in failure messages.
struct NoteCase
{
    const char* what;
    const std::vector<int>* scale;
    double pitch;
    NoteMappingSettings settings;
    int note;
};

class NoteNumber : public testing::TestWithParam<NoteCase>
{
};

// Worked case: transpose 0 before the scale moves C major's step 0 down twelve scale steps, one
// octave and five steps, from 24 through 12 down to E at 4. Octave 10 on the chromatic top gives
// 95 + 72 = 167, which folds to 119.
TEST_P (NoteNumber, MapsPitchThroughScaleTranspositionAndOctave)
{
    const auto& c = GetParam();
    EXPECT_EQ (mapPitchToNote (c.pitch, c.settings, tablesFor (*c.scale)), c.note) << c.what;
}

// Worked root cases for the triad with root 9: the classes 0, 4 and 7 become 9, 13 and 16, giving
// 33, 37 and 40 when shifted. Unshifted, they fold to 9, 1 and 4, which sorted become 25, 28 and
// 33.
INSTANTIATE_TEST_SUITE_P (
    NoteMapping, NoteNumber,
    testing::Values (
        NoteCase { "chromatic lowest", &chromatic, 0.0, settings (12), 24 },
        NoteCase { "chromatic highest", &chromatic, 1.0, settings (12), 71 },
        NoteCase { "default pitch value", &chromatic, 0.26, settings (12), 36 },
        NoteCase { "major middle", &cMajor, 0.5, settings (12), 47 },
        NoteCase { "two scale steps up", &cMajor, 0.0, settings (14, true), 28 },
        NoteCase { "two semitones up", &cMajor, 0.0, settings (14, false), 26 },
        NoteCase { "twelve scale steps down", &cMajor, 0.0, settings (0, true), 4 },
        NoteCase { "twelve semitones down", &cMajor, 0.0, settings (0, false), 12 },
        NoteCase { "one scale step below C", &cMajor, 0.0, settings (11, true), 23 },
        NoteCase { "seven scale steps: one octave", &cMajor, 0.0, settings (19, true), 36 },
        NoteCase { "back onto the lowest step", &cMajor, pitchOfStep (6, 7), settings (6, true), 24 },
        NoteCase { "four triad octaves down, folded", &cMajorTriad, 0.0, settings (0, true), 0 },
        NoteCase { "octave 0", &chromatic, 0.0, settings (12, true, 0), 0 },
        NoteCase { "octave 4", &chromatic, 1.0, settings (12, true, 4), 95 },
        NoteCase { "negative folds to its pitch class", &chromatic, pitchOfStep (7, 12), settings (0, false, 0), 7 },
        NoteCase { "above 127 folds to its pitch class", &chromatic, 1.0, settings (12, true, 10), 119 },
        NoteCase { "pitch below 0", &chromatic, -0.5, settings (12), 24 },
        NoteCase { "pitch above 1", &chromatic, 1.5, settings (12), 71 },
        NoteCase { "single-key scale", &onlyB, 0.0, settings (12), 35 },
        NoteCase { "single-key scale, top", &onlyB, 1.0, settings (12), 71 },
        // Root shift: the classes counted from C, moved up by the root, past B into the next octave.
        NoteCase { "shifted triad degree 0", &cMajorTriad, pitchOfStep (0, 3), settings (12, true, 2, 9, true), 33 },
        NoteCase { "shifted triad degree 1", &cMajorTriad, pitchOfStep (1, 3), settings (12, true, 2, 9, true), 37 },
        NoteCase { "shifted triad degree 2", &cMajorTriad, pitchOfStep (2, 3), settings (12, true, 2, 9, true), 40 },
        NoteCase { "shifted triad, root D", &cMajorTriad, pitchOfStep (0, 3), settings (12, true, 2, 2, true), 26 },
        NoteCase { "shifted chromatic top", &chromatic, 1.0, settings (12, true, 2, 11, true), 82 },
        NoteCase { "shifted, semitones after", &cMajorTriad, pitchOfStep (1, 3), settings (10, false, 2, 9, true), 35 },
        // Without it: the rooted classes folded into C..B, lowest first.
        NoteCase { "rooted triad degree 0", &cMajorTriad, pitchOfStep (0, 3), settings (12, true, 2, 9, false), 25 },
        NoteCase { "rooted triad degree 1", &cMajorTriad, pitchOfStep (1, 3), settings (12, true, 2, 9, false), 28 },
        NoteCase { "rooted triad degree 2", &cMajorTriad, pitchOfStep (2, 3), settings (12, true, 2, 9, false), 33 },
        NoteCase { "rooted triad, root D", &cMajorTriad, pitchOfStep (0, 3), settings (12, true, 2, 2, false), 26 },
        NoteCase { "rooted chromatic top", &chromatic, 1.0, settings (12, true, 2, 11, false), 71 },
        NoteCase { "rooted, steps before", &cMajorTriad, pitchOfStep (0, 3), settings (13, true, 2, 9, false), 28 }));

// Transposing before the scale moves the scale step: the note is the one of
// step k + T, counted in whole octaves of the scale below and above.
TEST (NoteMappingTranspose, StepsBeforeTheScaleMoveAlongTheScale)
{
    // Covers every scale, roots 0 and 5, every step of the four octaves and shifts from -12 to 12,
    // rebuilding each expected note by hand from the scale set.
    for (const auto* keys : { &cMajor, &cMajorTriad, &chromatic, &onlyB })
    {
        const auto& tables = tablesFor (*keys);
        const int n = tables.setSize;

        for (const int root : { 0, 5 })
        {
            for (int k = 0; k < 4 * n; ++k)
            {
                for (int t = -12; t <= 12; ++t)
                {
                    const int shifted = k + t;
                    // Floor division, because C++ integer division truncates toward zero. For n =
                    // 7 and shifted = -1 it gives octaves = -(7 / 7) = -1 and degree 6, one scale
                    // step below the lowest.
                    const int octaves = shifted >= 0 ? shifted / n : -((-shifted + n - 1) / n);
                    const int degree = shifted - octaves * n;
                    // 24 is the octave-2 base, and sets[root] lists the rooted scale's semitones
                    // by degree. The fold keeps shifts below the lowest note inside 0..127.
                    const int expected = foldIntoMidiRange (24 + tables.sets[root][degree] + 12 * octaves);

                    EXPECT_EQ (mapPitchToNote (pitchOfStep (k, n), settings (t + 12, true, 2, root), tables), expected)
                        << keys->size() << " keys, root " << root << ", step " << k << ", transpose " << t;
                }
            }
        }
    }
}

TEST (NoteMappingTranspose, SemitonesAfterTheScaleAddToTheNote)
{
    for (const auto* keys : { &cMajor, &cMajorTriad, &chromatic })
    {
        const auto& tables = tablesFor (*keys);
        const int n = tables.setSize;

        for (const bool rootShift : { false, true })
        {
            for (int k = 0; k < 4 * n; ++k)
            {
                const double pitch = pitchOfStep (k, n);
                // The untransposed note for this step. A shift of t semitones after the scale must
                // add exactly t, with or without the root shift.
                const int plain = mapPitchToNote (pitch, settings (12, false, 2, 4, rootShift), tables);

                for (int t = -12; t <= 12; ++t)
                    EXPECT_EQ (mapPitchToNote (pitch, settings (t + 12, false, 2, 4, rootShift), tables), plain + t)
                        << keys->size() << " keys, step " << k << ", transpose " << t;
            }
        }
    }
}

// Without transposition and root, the lane plays the scale model's own note for
// a pitch value, two octaves up.
TEST (NoteMappingTranspose, AgreesWithTheScaleModelsValueToNote)
{
    // Builds its own ScaleData instead of calling tablesFor, because valueToNote is needed
    // alongside the tables.
    for (const auto* keys : { &cMajor, &cMajorTriad, &chromatic, &onlyB })
    {
        juce::ValueTree tree ("scaletree");

        for (int key = 0; key < 12; ++key)
            tree.setProperty (StateKeys::keyTogglesBySemitone[key],
                              std::find (keys->begin(), keys->end(), key) != keys->end() ? 1 : 0, nullptr);

        ScaleData scale;
        scale.attachScaleTree (tree);
        scale.rebuildScales();

        // 2001 pitch values, 0.0005 apart, cover the whole range including both ends.
        for (int i = 0; i <= 2000; ++i)
        {
            const double pitch = i / 2000.0;
            // settings (12) means no transposition, octave 2 and root 0, so the lane's note is the
            // scale model's note plus 24.
            EXPECT_EQ (mapPitchToNote (pitch, settings (12), scale.messageTables()), 24 + scale.valueToNote (pitch))
                << keys->size() << " keys, pitch " << pitch;
        }
    }
}

TEST (NoteMappingFold, KeepsThePitchClassAndLandsInMidiRange)
{
    // Pairs of a note and its folded note: -5 goes to 7, 128 to 116 and 1000 to 124. 139 lands on
    // 115 rather than 127, though both share its pitch class.
    const std::pair<int, int> cases[] = {
        { 0, 0 },    { 127, 127 }, { 60, 60 },   { -5, 7 },    { -1, 11 },   { -12, 0 },
        { -25, 11 }, { 128, 116 }, { 130, 118 }, { 139, 115 }, { 138, 126 }, { 1000, 124 },
    };

    for (const auto& [note, folded] : cases)
        EXPECT_EQ (foldIntoMidiRange (note), folded) << note;

    // Every note from -1000 to 1000 must land in 0..127 with its pitch class kept. Notes below
    // zero go to 0..11, notes above 127 go to 115 or higher, and notes already in range stay put.
    for (int note = -1000; note <= 1000; ++note)
    {
        const int folded = foldIntoMidiRange (note);
        ASSERT_GE (folded, 0) << note;
        ASSERT_LE (folded, 127) << note;
        EXPECT_EQ (pitchClass (folded), pitchClass (note)) << note;

        if (note < 0)
            EXPECT_LE (folded, 11) << note;
        else if (note > 127)
            EXPECT_GE (folded, 115) << note;
        else
            EXPECT_EQ (folded, note);
    }
}

// The expected result is length × stepSamples × swing factor, where even steps take the factor and
// odd steps take 2 - factor.
TEST (NoteMappingLength, StepLengthTimesStepSamplesTimesSwingOfTheStep)
{
    struct Case
    {
        float length, stepSamples, swingFactor;
        bool oddStep;
        int samples;
    };

    constexpr float infinity = std::numeric_limits<float>::infinity();

    // Worked: 1.0 × 6000 × 1.49 = 8940 on an even step. An odd step with factor 0.51 takes 1.49,
    // so 0.5 × 6000 × 1.49 = 4470. Zero, negative and NaN lengths, or zero step samples, give 0,
    // while huge or infinite lengths cap at 1 << 30 = 1073741824.
    const Case cases[] = {
        { 0.5f, 6000.0f, 1.0f, false, 3000 },
        { 0.5f, 6000.0f, 1.0f, true, 3000 },
        { 1.0f, 6000.0f, 1.49f, false, 8940 },
        // The odd step of a pair lasts 2 - factor; single precision rounds 3059.99994 up to 3060.
        { 1.0f, 6000.0f, 1.49f, true, 3060 },
        { 0.5f, 6000.0f, 0.51f, true, 4470 },
        { 0.3f, 1001.0f, 1.0f, false, 300 }, // truncated
        { 0.0f, 6000.0f, 1.0f, false, 0 },
        { -0.5f, 6000.0f, 1.0f, false, 0 },
        { 0.5f, 0.0f, 1.0f, false, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 6000.0f, 1.0f, false, 0 },
        // Absurd lengths stay far from overflowing the sample counters.
        { 1.0e30f, 6000.0f, 1.0f, false, 1 << 30 },
        { infinity, 6000.0f, 1.0f, false, 1 << 30 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (noteLengthInSamples (c.length, c.stepSamples, c.swingFactor, c.oddStep), c.samples)
            << c.length << " x " << c.stepSamples << " x " << c.swingFactor << (c.oddStep ? " odd" : " even");
}

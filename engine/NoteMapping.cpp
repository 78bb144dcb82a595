/*
 * Turns a normalised pitch into a MIDI note. It picks a step across four octaves of the scale,
 * shifts it by transposition and octave, then folds the result into 0..127. It also turns a step
 * length and swing into a note length in samples.
 */
#include "NoteMapping.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int baseNote = 24;
constexpr int octavesOfPitchRange = 4;
constexpr float longestNoteSamples = 1073741824.0f; // 2^30: far beyond any note, far below overflow
} // namespace

int foldIntoMidiRange (int note) noexcept
{
    // Negative notes climb to their pitch class in 0..11: -5 gives 7, and -25 takes two passes
    // (-1, then 11).
    while (note < 0)
        note = (note + 12) % 12;

    // Notes above 127 land in 115..126 with the same pitch class: 128 gives 121 % 12 + 115 = 116.
    if (note > 127)
        note = (note - 7) % 12 + 115;

    return note;
}

int mapPitchToNote (double pitch, const NoteMappingSettings& settings, const ScaleTables& scale) noexcept
{
    const int size = scale.setSize;
    // Scale step k runs from 0 to 4 * size - 1: with a 12-note set, pitch 0.5 gives int(0.5 * 47.5
    // + 1) - 1 = 23.
    int k = static_cast<int> (std::clamp (pitch, 0.0, 1.0) * (octavesOfPitchRange * size - 0.5) + 1.0) - 1;

    const int transposition = settings.transpose - 12;
    const int inScaleSteps = settings.transposeBeforeScale ? transposition : 0;
    const int inSemitones = settings.transposeBeforeScale ? 0 : transposition;

    int base = baseNote;
    int j = k + inScaleSteps;
    int octaveShift = 0;

    // Whole octaves come from the shifted step. Below zero the loop lowers base an octave per wrap
    // instead: j = -12 in a 12-note set ends with j = 0 and base 12.
    if (j > 0)
        octaveShift = 12 * (j / size);

    while (j < 0)
    {
        k += size;
        j += size;
        base -= 12;
    }

    const int degree = (k + inScaleSteps) % size;
    int note = 0;

    if (settings.scaleMode)
    {
        const int pitchClass = std::max (scale.noteAt (0, degree), 0) + settings.scaleIndex;
        note = base + (pitchClass >= 12 ? 12 : 0) + pitchClass % 12 + octaveShift + inSemitones;
    }
    else
    {
        note = base + std::max (scale.noteAt (settings.scaleIndex, degree), 0) + octaveShift + inSemitones;
    }

    note += 12 * settings.octave - 24;
    return foldIntoMidiRange (note);
}

int noteLengthInSamples (float lengthInSteps, float stepSamples, float swingFactor, bool oddStep) noexcept
{
    // Odd steps take the complement of the swing, so a pair of steps together lasts two step
    // lengths.
    const float swing = oddStep ? 2.0f - swingFactor : swingFactor;
    const float samples = lengthInSteps * stepSamples * swing;

    // The negated comparison sends NaN, as well as zero and negative lengths, to 0.
    if (!(samples > 0.0f))
        return 0;

    return static_cast<int> (std::min (samples, longestNoteSamples));
}

#pragma once

#include "ScaleData.h"

// The global settings that turn a normalised pitch into a MIDI note.
struct NoteMappingSettings
{
    int transpose = 12; // semitones + 12, 0..24
    bool transposeBeforeScale = true;
    int octave = 2; // 0..4, 2 = no shift
    int scaleIndex = 0; // root key 0..11
    bool scaleMode = false;
};

// Maps a normalised pitch 0..1 onto four octaves of the scale, applies the
// transposition (in scale steps before the scale, in semitones after it) and the
// octave, and folds the result into 0..127 keeping its pitch class.
int mapPitchToNote (double pitch, const NoteMappingSettings& settings, const ScaleTables& scale) noexcept;

int foldIntoMidiRange (int note) noexcept;

// Note length in samples for a step length, step duration and swing factor of
// the current step, kept within a range that cannot overflow.
int noteLengthInSamples (float lengthInSteps, float stepSamples, float swingFactor, bool oddStep) noexcept;

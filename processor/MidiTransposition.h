#pragma once

#include "ScaleData.h"

#include <optional>

// The transposition an incoming note selects in the 25-note window of the MIDI
// transposition: in semitones (classic) or, with the scale-dependent mode, in
// steps of the current scale, so that the window's notes move the sequence by
// scale steps. Results are transpositions 0..24 (12 = none).
namespace MidiTransposition
{
struct Window
{
    int base = 36; // lowest note of the window
    bool byScaleSteps = false;
    int scaleRoot = 0; // 0..11
};

// The window for the current settings: with scale-dependent transposition
// before the scale, the window moves up with the root key.
Window makeWindow (int transposeBase, bool transposeBeforeScale, int transposeMode, int scaleRoot) noexcept;

// Nothing when the note lies outside the window or, counting in scale steps,
// when its pitch class is not in the scale.
std::optional<int> transpositionForNote (int note, const Window& window, const ScaleTables& scale) noexcept;
} // namespace MidiTransposition

/*
 * Turns an incoming note into a transposition. The window starts at base. In semitone mode the
 * note's distance from base is the answer. In scale-step mode the note's pitch class must be in
 * the scale, and its position in the scale sets the answer.
 */
#include "MidiTransposition.h"

#include "SequenceLimits.h"

#include <algorithm>

namespace MidiTransposition
{
namespace
{
constexpr int windowSpan = SequenceLimits::maxTranspose;
constexpr int semitonesPerOctave = 12;

std::optional<int> scaleStepTransposition (int note, int distance, const Window& window,
                                           const ScaleTables& scale) noexcept
{
    const int count = scale.scaleClassCount;
    const int pitchClass = note % semitonesPerOctave;

    int index = -1;

    for (int i = 0; i < count; ++i)
    {
        int scaleClass = scale.scaleClasses[static_cast<size_t> (i)];

        // The scale classes are rotated by the root before they are compared with the note's
        // absolute pitch class.
        if (window.scaleRoot != 0)
            scaleClass = (scaleClass + window.scaleRoot) % semitonesPerOctave;

        if (scaleClass == pitchClass)
        {
            index = i;
            break;
        }
    }

    if (index < 0)
        return std::nullopt;

    int value = 0;

    // In a 7-class scale, a note within the first octave at index 1 gives 12 - 6 = 6, and a higher
    // note at index 1 gives 13. The window's top note gives 7 + 12 = 19.
    if (distance < semitonesPerOctave)
        value = semitonesPerOctave - (count - index);
    else if (distance == windowSpan)
        value = count + semitonesPerOctave;
    else
        value = index + semitonesPerOctave;

    return std::min (value, windowSpan);
}
} // namespace

Window makeWindow (int transposeBase, bool transposeBeforeScale, int transposeMode, int scaleRoot) noexcept
{
    Window window;
    // Scale steps apply only when the mode is 1 and transposition happens before the scale. Only
    // then does the window's base move up by the root.
    window.byScaleSteps = transposeBeforeScale && transposeMode == 1;
    window.scaleRoot = scaleRoot;
    window.base = transposeBase + (window.byScaleSteps ? scaleRoot : 0);
    return window;
}

std::optional<int> transpositionForNote (int note, const Window& window, const ScaleTables& scale) noexcept
{
    const int distance = note - window.base;

    if (distance < 0 || distance > windowSpan)
        return std::nullopt;

    if (!window.byScaleSteps)
        return distance;

    return scaleStepTransposition (note, distance, window, scale);
}
} // namespace MidiTransposition

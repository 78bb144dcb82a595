/*
 * Turns the twelve key toggles of a scale tree into scale tables. Each semitone is snapped to its
 * nearest enabled key, and the enabled keys form a sorted set that is transposed to every root.
 * ScaleData rebuilds the tables 30 ms after the last scale property change and keeps them in
 * builtTables for valueToNote and getNoteText. It also publishes them, under a lock, to the copy
 * used by the audio thread. The free functions convert between normalised values, scale notes,
 * degrees and lane ids.
 */
#include "ScaleData.h"

#include "StateKeys.h"

#include <algorithm>

namespace
{
constexpr int rebuildTimer = 0;
constexpr int rebuildDelayMs = 30;
constexpr int octavesOfPitchRange = 4;

using KeyFlags = std::array<bool, ScaleTables::numKeys>;

// For every semitone the nearest enabled one, searching upwards first; a search
// that wraps past B or below C lands an octave away (+12 / -12).
std::array<int, ScaleTables::numKeys> nearestEnabledMap (const KeyFlags& enabled)
{
    std::array<int, ScaleTables::numKeys> map {};
    // With no key enabled, every semitone maps to itself and the scale is fully chromatic.
    const bool anyEnabled = std::any_of (enabled.begin(), enabled.end(), [] (bool on) { return on; });

    for (int semitone = 0; semitone < ScaleTables::numKeys; ++semitone)
    {
        map[semitone] = semitone;

        if (!anyEnabled || enabled[semitone])
            continue;

        // Six steps each way reach every key, and ties go upward. With only C, E and G on, C# maps
        // down to 0, D up to 4 and B up to 12.
        for (int distance = 1; distance <= 6; ++distance)
        {
            const int up = semitone + distance;

            if (enabled[up % 12])
            {
                map[semitone] = up; // past B: C of the next octave
                break;
            }

            const int down = semitone - distance;

            if (enabled[(down + 12) % 12])
            {
                map[semitone] = down; // below C: B of the octave below
                break;
            }
        }
    }

    return map;
}

// Scale step k over four octaves for a normalised value: 0 .. 4n - 1 for 0..1.
int scaleStepOfValue (double value, int setSize) noexcept
{
    const double limited = std::clamp (value, 0.0, 1.0);
    return static_cast<int> (limited * (octavesOfPitchRange * setSize - 0.5) + 1.0) - 1;
}
} // namespace

ScaleTables ScaleTables::chromatic() noexcept
{
    ScaleTables tables;

    for (int root = 0; root < numKeys; ++root)
        for (int degree = 0; degree < numKeys; ++degree)
            tables.sets[root][degree] = degree;

    for (int key = 0; key < numKeys; ++key)
    {
        tables.noteMap[key] = key;
        tables.scaleClasses[key] = key;
    }

    tables.scaleClassCount = numKeys;
    return tables;
}

const std::array<const char*, ScaleTables::numKeys> ScaleData::noteNames { "C",  "C#", "D",  "D#", "E",  "F",
                                                                           "F#", "G",  "G#", "A",  "A#", "B" };

ScaleTables ScaleTables::fromKeyToggles (const std::array<bool, numKeys>& enabled) noexcept
{
    ScaleTables tables;
    tables.noteMap = nearestEnabledMap (enabled);

    for (int key = 0; key < numKeys; ++key)
    {
        const int mapped = tables.noteMap[key];

        // 12 stands for the C an octave up and is skipped. Any other mapped key is added only when
        // it differs from the one before it.
        if (mapped == 12)
            continue;

        if (tables.scaleClassCount == 0 || tables.scaleClasses[tables.scaleClassCount - 1] != mapped)
            tables.scaleClasses[tables.scaleClassCount++] = mapped;
    }

    std::array<int, numKeys> scale {};
    int size = 0;

    // A mapped key outside 0..11 points at an enabled key that maps to itself. So the set is
    // exactly the enabled keys, or all twelve when none is on.
    for (const int mapped : tables.noteMap)
        if (mapped >= 0 && mapped < 12)
            scale[size++] = mapped;

    std::sort (scale.begin(), scale.begin() + size);
    size = static_cast<int> (std::unique (scale.begin(), scale.begin() + size) - scale.begin());
    tables.setSize = size;

    for (int root = 0; root < numKeys; ++root)
    {
        auto& set = tables.sets[root];

        for (int degree = 0; degree < size; ++degree)
            set[degree] = (scale[degree] + root) % 12;

        std::sort (set.begin(), set.begin() + size);
    }

    return tables;
}

std::array<bool, ScaleTables::numKeys> ScaleTables::keyTogglesOf (const juce::ValueTree& scaleTree)
{
    std::array<bool, numKeys> enabled {};

    for (int key = 0; key < numKeys; ++key)
        enabled[key] = scaleTree.getProperty (StateKeys::keyTogglesBySemitone[static_cast<size_t> (key)], 1)
                           .toString()
                           .getIntValue()
                       == 1;

    return enabled;
}

ScaleData::ScaleData() : audioSets (ScaleTables::chromatic()), builtTables (ScaleTables::chromatic()) { }

ScaleData::~ScaleData()
{
    stopTimer (rebuildTimer);
}

void ScaleData::attachScaleTree (juce::ValueTree scaleTreeToUse)
{
    scaleTree = std::move (scaleTreeToUse);
    // Drops any pending delayed rebuild and rebuilds at once from the new tree.
    stopTimer (rebuildTimer);
    rebuildScales();
}

void ScaleData::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    const auto name = property.toString();

    // Only properties whose third character is 'e' or 'f' start a rebuild. Restarting the timer on
    // each change turns a burst of changes into one rebuild.
    if (name.length() >= 3 && (name[2] == 'e' || name[2] == 'f'))
        startTimer (rebuildTimer, rebuildDelayMs);
}

void ScaleData::timerCallback (int timerId)
{
    if (timerId != rebuildTimer)
        return;

    stopTimer (rebuildTimer);
    rebuildScales();
}

std::array<bool, ScaleTables::numKeys> ScaleData::readKeyToggles() const
{
    return ScaleTables::keyTogglesOf (scaleTree);
}

void ScaleData::rebuildScales()
{
    // Without a valid tree, the previous tables stay in use.
    if (!scaleTree.isValid())
        return;

    builtTables = ScaleTables::fromKeyToggles (readKeyToggles());
    publishToAudioThread (builtTables);
}

void ScaleData::publishToAudioThread (const ScaleTables& tables)
{
    // Publishes run one at a time under this lock.
    const juce::ScopedLock scopedLock (publishing);
    audioSets.publish (tables);
}

int ScaleData::valueToNote (double value) const noexcept
{
    const auto& tables = builtTables;
    const int size = tables.setSize;
    const int k = scaleStepOfValue (value, size);
    // With the set C, E, G and value 0.5, k = int(0.5 * 11.5 + 1) - 1 = 5, which gives 7 + 12 * 1
    // = 19.
    return std::max (tables.sets[0][k % size], 0) + 12 * (k / size);
}

juce::String ScaleData::getNoteText (double value) const
{
    const auto& tables = builtTables;
    const int size = tables.setSize;
    const int a = scaleStepOfValue (value, size) + 1;
    // The octave and degree equal k / size and k % size. With 12 notes at root 0, value 0.5 gives
    // k = 23 and the text "B1" in plain mode.
    const int octave = a >= 2 ? (a - 1) / size : 0;
    const int degree = (a - 1) % size;
    const int root = scaleIndex;

    if (scaleMode)
    {
        // Scale mode adds the root to the root-0 set, so a pitch past B raises the octave number
        // by one.
        const int pitch = root + std::max (tables.sets[0][degree], 0);
        return juce::String (noteNames[pitch % 12]) + juce::String (octave + (pitch >= 12 ? 1 : 0));
    }

    const int pitch = tables.sets[root][degree];
    return juce::String (noteNames[std::max (pitch, 0)]) + juce::String (octave);
}

double scaleNoteToValue (const ScaleData& scale, int note)
{
    // 47 is the highest note valueToNote gives for a 12-note set.
    note = std::clamp (note, 0, 47);
    double value = 0.0;

    for (int attempt = 0; attempt < 512; ++attempt)
    {
        if (scale.valueToNote (value) == note)
            return value;

        // Scans 0..1 in steps of 1/131 and wraps past 1. A note that no value reaches, such as one
        // outside the set, gives 0.0 after 512 tries.
        value += 1.0 / 131.0;

        if (value > 1.0)
            value -= 1.0;
    }

    return 0.0;
}

int noteDistanceInDegrees (const ScaleData& scale, int noteA, int noteB)
{
    if (noteA == noteB)
        return 0;

    const int size = scale.messageTables().setSize;
    // Estimates degrees from semitones: 7 semitones in a 7-note set give int(7 * 7 / 12 + 0.5) =
    // 4, positive when noteA is the higher note.
    const int distance = static_cast<int> (std::abs (noteA - noteB) * size / 12.0 + 0.5);
    return noteA > noteB ? distance : -distance;
}

int transposeByDegrees (const ScaleData& scale, int note, int degrees)
{
    const auto& tables = scale.messageTables();
    const int size = tables.setSize;
    const auto& set = tables.sets[0];
    // A pitch class that is not in the set counts from degree 0.
    const int pitchClass = ((note % 12) + 12) % 12;

    int position = 0;

    for (int degree = 0; degree < size; ++degree)
    {
        if (set[degree] == pitchClass)
        {
            position = degree;
            break;
        }
    }

    int octave = note < 12 ? 0 : note / 12;

    // Walks one degree at a time and changes octave on each wrap: in C, E, G, note 16 moved by +2
    // reaches degree 0 of octave 2, which is 24.
    for (int i = 0; i < std::abs (degrees); ++i)
    {
        if (degrees > 0 && ++position == size)
        {
            position = 0;
            ++octave;
        }
        else if (degrees < 0 && --position < 0)
        {
            position = size - 1;
            --octave;
        }
    }

    return set[position] + 12 * octave;
}

int laneIndexFromId (const juce::String& id) noexcept
{
    if (id.length() < 3)
        return 0;

    // The third character 'A'..'D' picks lane 0..3. Other characters are clamped into that range,
    // and ids shorter than three characters give lane 0.
    return std::clamp (static_cast<int> (id[2] - 'A'), 0, 3);
}

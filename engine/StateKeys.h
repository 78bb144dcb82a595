#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Names in the state tree "maintree" that the engine, the processor and the
// editor share. The rows' own keys are RowKeys; the automatable parameters' IDs
// are the processor's parameter table.
namespace StateKeys
{
// Tree types.
constexpr const char* mainTree = "maintree";
constexpr const char* snapshots = "snapmain"; // the twelve pattern snapshots
constexpr const char* scaleTree = "scaletree";

// The snapshot of pattern 0..11: "snap1".."snap12".
inline juce::String snapshotName (int pattern)
{
    return "snap" + juce::String (pattern + 1);
}

// Main-tree properties.
constexpr const char* currentPattern = "Y_a"; // 0..11; a change switches the pattern
constexpr const char* midiPatternSelect = "Y_b"; // 0 or 1
constexpr const char* transpose = "A_i"; // global transposition + 12, 0..24
constexpr const char* scaleQuantize = "A_j"; // transposition in scale steps; missing reads as on
constexpr const char* transposeMode = "A_k"; // 0 "Classic", 1 "Scale Dependent"
constexpr const char* bottomPanelHidden = "A_g"; // 1 = hidden
constexpr const char* expandedSection = "A_h"; // 0 none, 1 LENGTH, 2 HOLD, 3 VELOCITY
constexpr const char* stepLockMode = "A_x"; // 0 or 1

// Per-step flags "B_d0".."O_d15", one letter per row prefix "B_".."O_": written
// as 0 when the step-lock switch is turned off and kept with the state; nothing
// else reads them.
constexpr const char* stepLockFlagRowLetters = "BCDEFGHIJKLMNO";
inline juce::String stepLockFlagName (char rowLetter, int step)
{
    return juce::String::charToString (rowLetter) + "_d" + juce::String (step);
}
constexpr const char* loadedTreeMark = "A_y"; // given to every loaded tree that lacks it
constexpr double loadedTreeMarkValue = 15.0;
constexpr const char* rootKey = "Z_d"; // 1..12 for C..B
constexpr const char* scaleOrder = "Z_b"; // 1 "Before Scale", 2 "After Scale"
constexpr const char* rootShift = "Z_e"; // 0 or 1

// The main-tree properties the engine reads, with the value each has when a
// document leaves it out: the value a new instance plays with.
struct KeyDefault
{
    const char* key;
    double value;
};

constexpr std::array<KeyDefault, 7> engineKeyDefaults { { { transpose, 12.0 },
                                                          { scaleQuantize, 1.0 },
                                                          { transposeMode, 0.0 },
                                                          { midiPatternSelect, 0.0 },
                                                          { rootKey, 1.0 },
                                                          { rootShift, 0.0 },
                                                          { scaleOrder, 1.0 } } };

// The value a missing main-tree property reads as: its entry above, else 0.
inline double defaultOf (const juce::Identifier& key)
{
    for (const auto& entry : engineKeyDefaults)
        if (key == juce::StringRef (entry.key))
            return entry.value;

    return 0.0;
}

// Scale-tree properties.
constexpr const char* scaleLock = "Z_g";
constexpr const char* scalePresetName = "sc_presetname";

// The twelve key toggles, by semitone from C: white keys "Z_e1".."Z_e7", black
// keys "Z_f1".."Z_f5".
constexpr std::array<const char*, 12> keyTogglesBySemitone { "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4",
                                                             "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7" };

constexpr bool isWhiteKeyToggle (const char* id) noexcept
{
    return id[2] == 'e';
}

// The order in which a new scale tree holds them: the white keys C..B, then the
// black keys C#..A#.
constexpr std::array<const char*, 12> keyTogglesInTreeOrder() noexcept
{
    std::array<const char*, 12> ordered {};
    std::size_t next = 0;

    for (const bool white : { true, false })
        for (const auto* id : keyTogglesBySemitone)
            if (isWhiteKeyToggle (id) == white)
                ordered[next++] = id;

    return ordered;
}
} // namespace StateKeys

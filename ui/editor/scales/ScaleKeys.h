#pragma once

#include "BuiltInScales.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

// The twelve key toggles of the scale tree and the arithmetic of the scale
// panel's keys. The scale tree holds a scale relative to its root ("Z_e1" is the
// root's degree); the panel shows it moved to the root key.
namespace ScaleKeys
{
constexpr int numKeys = 12;

// The keys that are on: a key is on when its value reads as the integer 1, and
// a missing key counts as on.
ScaleKeySet keySetOf (const juce::ValueTree& scaleTree);

// Sets each key to the int 1 when its semitone is in the set, else 0. A key
// whose value does not change sends no notification.
void writeKeySet (juce::ValueTree scaleTree, const ScaleKeySet& keys, juce::UndoManager* undo);

// Sets the key of each semitone to the given int.
void writeKeyValues (juce::ValueTree scaleTree, const std::array<int, numKeys>& valuesBySemitone);

// The keys the panel lights, by semitone from C: a key is lit when its degree
// above the root (0..11) is on in the scale; noteMap is the scale data's map of
// each degree to the nearest degree that is on (all lit when none is on).
std::array<bool, numKeys> litKeys (int rootKey, const std::array<int, numKeys>& noteMap);

// The scale-tree values for the keys shown (by semitone from C) with the given
// root index, so that the root's key becomes degree 0.
std::array<int, numKeys> patternOfShownKeys (const std::array<bool, numKeys>& shown, int rootIndex);

// The main tree's scale tree; one with all twelve keys on is appended (without
// undo) when it has none.
juce::ValueTree findOrCreateScaleTree (juce::ValueTree mainTree);

// The scale panel's "Initialize": all twelve keys on, the scale named
// "Preset", root key C and root shift on, every change through the undo
// manager, so one undo brings the previous scale back. The scale order, the
// scale lock and the edit mode stay as they are.
void initializeScale (juce::ValueTree mainTree, juce::UndoManager* undo);

constexpr const char* initialScaleName = "Preset";
} // namespace ScaleKeys

/*
 * Converts between the scale tree's twelve key toggles and sets or arrays of semitones, and maps
 * between the tree's root-relative degrees and the panel's keys counted from C. initializeScale
 * first goes through findOrCreateScaleTree, so it also works on a main tree that has no scale tree
 * yet.
 */
#include "ScaleKeys.h"

#include "ScaleData.h"
#include "StateKeys.h"

#include <algorithm>

namespace ScaleKeys
{
ScaleKeySet keySetOf (const juce::ValueTree& scaleTree)
{
    // Semitones are pushed in loop order, so the set is ascending, which the equality in
    // BuiltInScales::indexOf and in the user-scale lookup relies on.
    const auto toggles = ScaleTables::keyTogglesOf (scaleTree);
    ScaleKeySet keys;

    for (int semitone = 0; semitone < numKeys; ++semitone)
        if (toggles[static_cast<size_t> (semitone)])
            keys.push_back (semitone);

    return keys;
}

void writeKeySet (juce::ValueTree scaleTree, const ScaleKeySet& keys, juce::UndoManager* undo)
{
    for (int semitone = 0; semitone < numKeys; ++semitone)
    {
        // Only 0..11 are looked up, so values outside that range or duplicates in keys have no
        // effect.
        const bool on = std::find (keys.begin(), keys.end(), semitone) != keys.end();
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[static_cast<size_t> (semitone)], on ? 1 : 0, undo);
    }
}

void writeKeyValues (juce::ValueTree scaleTree, const std::array<int, numKeys>& valuesBySemitone)
{
    for (size_t semitone = 0; semitone < valuesBySemitone.size(); ++semitone)
        scaleTree.setProperty (StateKeys::keyTogglesBySemitone[semitone], valuesBySemitone[semitone], nullptr);
}

std::array<bool, numKeys> litKeys (int rootKey, const std::array<int, numKeys>& noteMap)
{
    const int root = juce::jlimit (0, numKeys - 1, rootKey);
    std::array<bool, numKeys> lit {};

    for (int key = 0; key < numKeys; ++key)
    {
        // Adding 3 * numKeys keeps the left operand positive, since key - root is at least -11.
        // For example, root 4 and key 2 give (2 - 4 + 36) % 12 = 10.
        const int degree = (key - root + 3 * numKeys) % numKeys;
        int note = root + noteMap[static_cast<size_t> (degree)];

        // A negative sum is wrapped once by adding 12; the modulo below folds sums of 12 and above
        // back into 0..11.
        if (note < 0)
            note += numKeys;

        lit[static_cast<size_t> (note % numKeys)] = true;
    }

    return lit;
}

std::array<int, numKeys> patternOfShownKeys (const std::array<bool, numKeys>& shown, int rootIndex)
{
    const int root = juce::jlimit (0, numKeys - 1, rootIndex);
    std::array<int, numKeys> stored {};

    for (int degree = 0; degree < numKeys; ++degree)
        stored[static_cast<size_t> (degree)] = shown[static_cast<size_t> ((degree + root) % numKeys)] ? 1 : 0;

    return stored;
}

juce::ValueTree findOrCreateScaleTree (juce::ValueTree mainTree)
{
    if (auto existing = mainTree.getChildWithName (StateKeys::scaleTree); existing.isValid())
        return existing;

    juce::ValueTree scaleTree (StateKeys::scaleTree);

    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
        scaleTree.setProperty (key, 1, nullptr);

    // The new tree is appended without undo, so an undo cannot remove the scale tree itself.
    mainTree.appendChild (scaleTree, nullptr);
    return scaleTree;
}

void initializeScale (juce::ValueTree mainTree, juce::UndoManager* undo)
{
    // Only a missing scale tree is created outside the undo manager; the keys, the name and the
    // root settings below are all recorded.
    auto scaleTree = findOrCreateScaleTree (mainTree);

    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
        scaleTree.setProperty (key, 1, undo);

    scaleTree.setProperty (StateKeys::scalePresetName, initialScaleName, undo);
    mainTree.setProperty (StateKeys::rootKey, 1, undo);
    mainTree.setProperty (StateKeys::rootShift, 1, undo);
}
} // namespace ScaleKeys

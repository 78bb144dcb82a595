// The scale panel's key arithmetic and its initialisation, on the trees.
#include "ScaleKeys.h"
#include "ProcessorHarness.h"
#include "ScaleData.h"
#include "StateKeys.h"

#include <gtest/gtest.h>

namespace
{
// Indexed by semitone above C.
const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// Names of the keys that are on, in semitone order, separated by spaces.
juce::String namesOf (const std::array<bool, 12>& keys)
{
    juce::StringArray names;

    for (size_t key = 0; key < keys.size(); ++key)
        if (keys[key])
            names.add (noteNames[key]);

    return names.joinIntoString (" ");
}

// Semitones must lie in 0 to 11, since each one is used as an index.
std::array<bool, 12> togglesOf (const ScaleKeySet& set)
{
    std::array<bool, 12> toggles {};

    for (const int semitone : set)
        toggles[static_cast<size_t> (semitone)] = true;

    return toggles;
}
} // namespace

// Lit keys are the pattern added to the root, wrapping at 12. Major on 2 gives 2 4 6 7 9 11 and
// 13→1, read in semitone order as C# D E F# G A B. The pattern 0 3 7 on 9 gives 9, 0 and 4, which
// is C E A. An empty pattern is expected to light all twelve keys.
TEST (ScaleKeys, LitKeysAreThePatternMovedToTheRoot)
{
    const ScaleKeySet major { 0, 2, 4, 5, 7, 9, 11 };
    const struct
    {
        int root;
        ScaleKeySet pattern;
        const char* lit;
    } cases[] = {
        { 0, major, "C D E F G A B" },
        { 2, major, "C# D E F# G A B" },
        { 9, { 0, 3, 7 }, "C E A" },
        { 11, { 0 }, "B" },
        { 5, {}, "C C# D D# E F F# G G# A A# B" },
    };

    for (const auto& c : cases)
    {
        const auto noteMap = ScaleTables::fromKeyToggles (togglesOf (c.pattern)).noteMap;
        EXPECT_EQ (namesOf (ScaleKeys::litKeys (c.root, noteMap)), juce::String (c.lit)) << c.root;
    }
}

TEST (ScaleKeys, ShownKeysAreStoredRelativeToTheRoot)
{
    // Root D, D major shown, then "F#" switched off: the major third is gone.
    std::array<bool, 12> shown {};

    // These are absolute keys. Subtracting the root 2, mod 12, gives 0 2 5 7 9 11: key 1 wraps to
    // 11, and 4 is missing.
    for (const int key : { 2, 4, 7, 9, 11, 1 })
        shown[static_cast<size_t> (key)] = true;

    juce::ValueTree scaleTree (StateKeys::scaleTree);
    ScaleKeys::writeKeyValues (scaleTree, ScaleKeys::patternOfShownKeys (shown, 2));

    // Z_e3 holds semitone 4 of the stored pattern, the third that was switched off.
    EXPECT_EQ (static_cast<int> (scaleTree.getProperty ("Z_e3")), 0);
    EXPECT_EQ (ScaleKeys::keySetOf (scaleTree), (ScaleKeySet { 0, 2, 5, 7, 9, 11 }));
}

TEST (ScaleKeys, KeySetReadsMissingKeysAsOnAndOnlyTheIntegerOneAsOn)
{
    juce::ValueTree scaleTree (StateKeys::scaleTree);
    // A tree with no key properties reads as all twelve keys on.
    EXPECT_EQ (ScaleKeys::keySetOf (scaleTree).size(), 12u);

    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
        scaleTree.setProperty (key, 0, nullptr);

    // Traced: Z_e1 as "1" and Z_e2 as 1.0 read as on (semitones 0 and 2). Z_e3 as 2 and Z_e4 as
    // "on" read as off. The removed Z_f3 reads as on (6). Every other key stays 0.
    scaleTree.setProperty ("Z_e1", "1", nullptr);
    scaleTree.setProperty ("Z_e2", 1.0, nullptr);
    scaleTree.setProperty ("Z_e3", 2, nullptr);
    scaleTree.setProperty ("Z_e4", "on", nullptr);
    scaleTree.removeProperty ("Z_f3", nullptr);

    EXPECT_EQ (ScaleKeys::keySetOf (scaleTree), (ScaleKeySet { 0, 2, 6 }));
}

TEST (ScaleKeys, InitializeIsUndoneInOneStep)
{
    juce::UndoManager undo;
    juce::ValueTree mainTree (StateKeys::mainTree);
    auto scaleTree = ScaleKeys::findOrCreateScaleTree (mainTree);
    EXPECT_EQ (mainTree.getChildWithName (StateKeys::scaleTree), scaleTree);
    // findOrCreateScaleTree must return the existing child on a second call rather than add
    // another.
    EXPECT_EQ (ScaleKeys::findOrCreateScaleTree (mainTree), scaleTree);
    EXPECT_EQ (ScaleKeys::keySetOf (scaleTree).size(), 12u);

    // A minor scale on A, root shift off, locked, after the scale order.
    ScaleKeys::writeKeySet (scaleTree, { 0, 2, 3, 5, 7, 8, 10 }, nullptr);
    scaleTree.setProperty (StateKeys::scalePresetName, "Minor", nullptr);
    scaleTree.setProperty (StateKeys::scaleLock, 1, nullptr);
    mainTree.setProperty (StateKeys::rootKey, 10, nullptr);
    mainTree.setProperty (StateKeys::rootShift, 0, nullptr);
    mainTree.setProperty (StateKeys::scaleOrder, 2, nullptr);
    // A deep copy, so the undo can be checked against every property at once.
    const auto before = mainTree.createCopy();

    undo.beginNewTransaction();
    // Initialize turns all keys on and sets the name "Preset", root key 1 and root shift 1,
    // leaving scale order and lock alone. One undo must revert all of it, so every change has to
    // go into the open transaction.
    ScaleKeys::initializeScale (mainTree, &undo);

    EXPECT_EQ (ScaleKeys::keySetOf (scaleTree).size(), 12u);
    EXPECT_EQ (scaleTree.getProperty (StateKeys::scalePresetName).toString(), "Preset");
    EXPECT_EQ (static_cast<int> (mainTree.getProperty (StateKeys::rootKey)), 1);
    EXPECT_EQ (static_cast<int> (mainTree.getProperty (StateKeys::rootShift)), 1);
    EXPECT_EQ (static_cast<int> (mainTree.getProperty (StateKeys::scaleOrder)), 2);
    EXPECT_EQ (static_cast<int> (scaleTree.getProperty (StateKeys::scaleLock)), 1);

    ASSERT_TRUE (undo.undo());
    EXPECT_TRUE (mainTree.isEquivalentTo (before));
}

// Tree edits reach globalData.scaleData only after pumping, hence pumpUntil. Root key 10 with root
// shift 0 is expected to play as scale index 9, with scale mode off and 7 notes. After initialize,
// the playing scale is expected at index 0, with scale mode on and all 12 notes.
TEST (ScaleKeys, InitializeAndItsUndoReachThePlayingScale)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto scaleTree = ScaleKeys::findOrCreateScaleTree (processor.mainTree);
    const ScaleKeySet minor { 0, 2, 3, 5, 7, 8, 10 };
    ScaleKeys::writeKeySet (scaleTree, minor, nullptr);
    processor.mainTree.setProperty (StateKeys::rootKey, 10, nullptr);
    processor.mainTree.setProperty (StateKeys::rootShift, 0, nullptr);
    const auto playsMinorOnA = [&]
    {
        const auto& scale = processor.globalData.scaleData;
        return scale.scaleIndex.get() == 9 && !scale.scaleMode.get() && scale.messageTables().setSize == 7;
    };
    ASSERT_TRUE (pumpUntil (playsMinorOnA));
    // The start-up's clearing of the undo history is done before the edit.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));

    processor.undoManager.beginNewTransaction();
    ScaleKeys::initializeScale (processor.mainTree, &processor.undoManager);
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            const auto& scale = processor.globalData.scaleData;
            return scale.scaleIndex.get() == 0 && scale.scaleMode.get() && scale.messageTables().setSize == 12;
        }));

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_TRUE (pumpUntil (playsMinorOnA));
    EXPECT_EQ (ScaleKeys::keySetOf (scaleTree), minor);
}

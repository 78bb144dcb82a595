/*
 * Checks and repairs the main tree's shape: a snapshots child with one child per pattern, the
 * loaded-tree mark, a scale lock property on a scale tree that exists, and a current pattern that
 * is a finite whole number in the pattern range. isComplete tests exactly what complete would
 * change, so a caller can find out without touching the tree. named gives a tree of the main
 * tree's type without altering its argument. snapshot only looks up, while snapshotOrNew creates
 * the missing children, as complete does, with no undo manager.
 */
#include "MainTreeShape.h"

#include "SequenceLimits.h"
#include "StateKeys.h"
#include "ValueClamp.h"

#include <cmath>

namespace
{
using StateKeys::snapshotName;
constexpr const char* snapshotsType = StateKeys::snapshots;
constexpr const char* patternProperty = StateKeys::currentPattern;
constexpr const char* scaleTreeType = StateKeys::scaleTree;
constexpr const char* scaleLockProperty = StateKeys::scaleLock;

bool isPattern (int pattern)
{
    return pattern >= 0 && pattern < SequenceLimits::numPatterns;
}
} // namespace

namespace MainTreeShape
{
juce::ValueTree named (const juce::ValueTree& tree)
{
    if (tree.hasType (StateKeys::mainTree))
        return tree;

    juce::ValueTree renamed (StateKeys::mainTree);
    // The copy gets every property and child of the source; the source tree is left as it was.
    renamed.copyPropertiesAndChildrenFrom (tree, nullptr);
    return renamed;
}

bool isComplete (const juce::ValueTree& mainTree)
{
    // If there is no snapshots child this is an invalid tree, every lookup below finds nothing,
    // and the check fails on pattern 0.
    const auto snapshots = mainTree.getChildWithName (snapshotsType);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        if (!snapshots.getChildWithName (snapshotName (pattern)).isValid())
            return false;

    if (!mainTree.hasProperty (StateKeys::loadedTreeMark))
        return false;

    // A missing scale tree is acceptable and is never created; only a scale tree that exists must
    // hold the lock property.
    if (const auto scaleTree = mainTree.getChildWithName (scaleTreeType);
        scaleTree.isValid() && !scaleTree.hasProperty (scaleLockProperty))
        return false;

    const auto* stored = mainTree.getPropertyPointer (patternProperty);

    if (stored == nullptr)
        return false;

    const auto number = static_cast<double> (*stored);
    // Whole numbers out of range fail the test: 14 clamps to 11, and 11 differs from trunc(14). A
    // fraction in range passes, since 3.7 gives 3 and trunc(3.7) is 3, so complete leaves 3.7
    // stored.
    const int pattern = ValueClamp::truncateToRange (number, 0, SequenceLimits::numPatterns - 1);
    return std::isfinite (number) && static_cast<double> (pattern) == std::trunc (number);
}

int complete (juce::ValueTree& mainTree)
{
    auto snapshots = mainTree.getOrCreateChildWithName (snapshotsType, nullptr);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        snapshots.getOrCreateChildWithName (snapshotName (pattern), nullptr);

    if (!mainTree.hasProperty (StateKeys::loadedTreeMark))
        mainTree.setProperty (StateKeys::loadedTreeMark, StateKeys::loadedTreeMarkValue, nullptr);

    if (auto scaleTree = mainTree.getChildWithName (scaleTreeType);
        scaleTree.isValid() && !scaleTree.hasProperty (scaleLockProperty))
        scaleTree.setProperty (scaleLockProperty, 0.0, nullptr);

    const auto* stored = mainTree.getPropertyPointer (patternProperty);
    // A missing property counts as 0, so complete writes pattern 0.
    const double number = stored != nullptr ? static_cast<double> (*stored) : 0.0;
    const int pattern = ValueClamp::truncateToRange (number, 0, SequenceLimits::numPatterns - 1);

    // This is the same test as in isComplete, so complete only writes when isComplete would return
    // false.
    if (stored == nullptr || !std::isfinite (number) || static_cast<double> (pattern) != std::trunc (number))
        mainTree.setProperty (patternProperty, static_cast<double> (pattern), nullptr);

    return pattern;
}

int currentPattern (const juce::ValueTree& mainTree)
{
    // A value outside 0..11 stays outside, so it names no snapshot.
    const auto number = static_cast<double> (mainTree.getProperty (patternProperty, 0.0));
    // The range is one wider than the patterns on each side, so a stored 20 reads 12 and a stored
    // -5 reads -1, and isPattern rejects both in snapshot.
    return ValueClamp::truncateToRange (number, -1, SequenceLimits::numPatterns);
}

juce::ValueTree snapshot (const juce::ValueTree& mainTree, int pattern)
{
    if (!isPattern (pattern))
        return {};

    return mainTree.getChildWithName (snapshotsType).getChildWithName (snapshotName (pattern));
}

juce::ValueTree snapshotOrNew (juce::ValueTree& mainTree, int pattern)
{
    if (!isPattern (pattern))
        return {};

    return mainTree.getOrCreateChildWithName (snapshotsType, nullptr)
        .getOrCreateChildWithName (snapshotName (pattern), nullptr);
}
} // namespace MainTreeShape

#include "MainTreeShape.h"

#include "SequenceLimits.h"
#include "ValueClamp.h"

#include <cmath>

namespace
{
constexpr const char* snapshotsType = "snapmain";
constexpr const char* patternProperty = "Y_a";
constexpr const char* layoutProperty = "A_y";
constexpr double layoutDefault = 15.0;
constexpr const char* scaleTreeType = "scaletree";
constexpr const char* scaleLockProperty = "Z_g";

juce::String snapshotType (int pattern)
{
    return "snap" + juce::String (pattern + 1);
}

bool isPattern (int pattern)
{
    return pattern >= 0 && pattern < SequenceLimits::numPatterns;
}
} // namespace

namespace MainTreeShape
{
int complete (juce::ValueTree& mainTree)
{
    auto snapshots = mainTree.getOrCreateChildWithName (snapshotsType, nullptr);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        snapshots.getOrCreateChildWithName (snapshotType (pattern), nullptr);

    if (!mainTree.hasProperty (layoutProperty))
        mainTree.setProperty (layoutProperty, layoutDefault, nullptr);

    if (auto scaleTree = mainTree.getChildWithName (scaleTreeType);
        scaleTree.isValid() && !scaleTree.hasProperty (scaleLockProperty))
        scaleTree.setProperty (scaleLockProperty, 0.0, nullptr);

    const auto* stored = mainTree.getPropertyPointer (patternProperty);
    const double number = stored != nullptr ? static_cast<double> (*stored) : 0.0;
    const int pattern = ValueClamp::truncateToRange (number, 0, SequenceLimits::numPatterns - 1);

    if (stored == nullptr || !std::isfinite (number) || static_cast<double> (pattern) != std::trunc (number))
        mainTree.setProperty (patternProperty, static_cast<double> (pattern), nullptr);

    return pattern;
}

int currentPattern (const juce::ValueTree& mainTree)
{
    // A value outside 0..11 stays outside, so it names no snapshot.
    const auto number = static_cast<double> (mainTree.getProperty (patternProperty, 0.0));
    return ValueClamp::truncateToRange (number, -1, SequenceLimits::numPatterns);
}

juce::ValueTree snapshot (const juce::ValueTree& mainTree, int pattern)
{
    if (!isPattern (pattern))
        return {};

    return mainTree.getChildWithName (snapshotsType).getChildWithName (snapshotType (pattern));
}

juce::ValueTree snapshotOrNew (juce::ValueTree& mainTree, int pattern)
{
    if (!isPattern (pattern))
        return {};

    return mainTree.getOrCreateChildWithName (snapshotsType, nullptr)
        .getOrCreateChildWithName (snapshotType (pattern), nullptr);
}
} // namespace MainTreeShape

/*
 * capture records, from the main tree still in use, whether the lock was on, a copy of the scale
 * tree, the key and the scale entry. applyTo later writes these into the loaded tree during
 * PreparedStateLoad::prepare.
 */
#include "ScaleLock.h"

#include "StateKeys.h"

namespace
{
constexpr const char* scaleTreeType = StateKeys::scaleTree;
constexpr const char* lockProperty = StateKeys::scaleLock;
constexpr const char* keyProperty = StateKeys::rootKey;
constexpr const char* scaleEntryProperty = StateKeys::scaleOrder;
constexpr auto keyToggles = StateKeys::keyTogglesInTreeOrder();

// A value that already reads as the number stays as it is written, so a state
// loaded again is written again to the byte.
void setNumber (juce::ValueTree& tree, const juce::Identifier& property, const juce::var& number)
{
    const auto* existing = tree.getPropertyPointer (property);

    // Comparing as doubles, an int 1 and a double 1.0 are the same number, so the property keeps
    // the form it was written in.
    if (existing == nullptr || static_cast<double> (*existing) != static_cast<double> (number))
        tree.setProperty (property, number, nullptr);
}
} // namespace

ScaleLock ScaleLock::capture (const juce::ValueTree& currentMainTree, bool startingUp)
{
    ScaleLock rule;
    rule.applies = !startingUp;
    rule.previousScaleTree = currentMainTree.getChildWithName (scaleTreeType).createCopy();
    // The lock counts as on above 0.5; a missing lock property or scale tree counts as off.
    rule.locked = static_cast<double> (rule.previousScaleTree.getProperty (lockProperty, 0.0)) > 0.5;
    rule.previousKey = currentMainTree.getProperty (keyProperty, 1.0);
    rule.previousScaleEntry = currentMainTree.getProperty (scaleEntryProperty, 1.0);
    return rule;
}

void ScaleLock::applyTo (juce::ValueTree& loadedMainTree, bool stateHasParameters) const
{
    if (!applies)
        return;

    if (auto scaleTree = loadedMainTree.getChildWithName (scaleTreeType); scaleTree.isValid())
    {
        // The loaded lock is replaced by the previous one, on or off, so a load never switches it.
        setNumber (scaleTree, lockProperty, locked ? 1 : 0);

        if (locked)
            for (const auto* key : keyToggles)
                if (scaleTree.hasProperty (key))
                    scaleTree.setProperty (key, previousScaleTree.getProperty (key, 1), nullptr);
    }

    if (locked && stateHasParameters)
    {
        setNumber (loadedMainTree, keyProperty, previousKey);
        setNumber (loadedMainTree, scaleEntryProperty, previousScaleEntry);
    }
}

#include "ScaleLock.h"

namespace
{
constexpr const char* scaleTreeType = "scaletree";
constexpr const char* lockProperty = "Z_g";
constexpr const char* keyProperty = "Z_d";
constexpr const char* scaleEntryProperty = "Z_b";
constexpr const char* keyToggles[] { "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5", "Z_e6",
                                     "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" };

// A value that already reads as the number stays as it is written, so a state
// loaded again is written again to the byte.
void setNumber (juce::ValueTree& tree, const juce::Identifier& property, const juce::var& number)
{
    const auto* existing = tree.getPropertyPointer (property);

    if (existing == nullptr || static_cast<double> (*existing) != static_cast<double> (number))
        tree.setProperty (property, number, nullptr);
}
} // namespace

ScaleLock ScaleLock::capture (const juce::ValueTree& currentMainTree, bool startingUp)
{
    ScaleLock rule;
    rule.applies = !startingUp;
    rule.previousScaleTree = currentMainTree.getChildWithName (scaleTreeType).createCopy();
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

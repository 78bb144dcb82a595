#pragma once

#include <juce_data_structures/juce_data_structures.h>

// "Scale Lock": while the lock ("Z_g" of the scale tree) is on, a loaded state
// brings its patterns, parameters and other settings, but the key ("Z_d"), the
// scale entry ("Z_b"), the twelve key toggles and the lock itself stay as they
// were. While the plug-in is still starting up, a load takes the state's scale
// unchanged.
class ScaleLock
{
public:
    // What the rule needs of the main tree as it is before the load.
    static ScaleLock capture (const juce::ValueTree& currentMainTree, bool startingUp);

    // Applies the rule to a loaded main tree. Key and scale entry are kept only
    // when the state brought parameters too.
    void applyTo (juce::ValueTree& loadedMainTree, bool stateHasParameters) const;

private:
    bool applies = false;
    bool locked = false;
    juce::ValueTree previousScaleTree;
    double previousKey = 1.0;
    double previousScaleEntry = 1.0;
};

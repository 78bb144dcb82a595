#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Common base of the data models: a tree listener whose callbacks do nothing
// unless a model overrides them.
class ZoDataModelBase : public juce::ValueTree::Listener
{
public:
    ~ZoDataModelBase() override = default;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { }
    void valueTreeParentChanged (juce::ValueTree&) override { }
    void valueTreeRedirected (juce::ValueTree&) override { }
};

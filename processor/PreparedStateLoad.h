#pragma once

#include "GlobalData.h"
#include "ParameterStateXml.h"
#include "ScaleLock.h"

#include <memory>
#include <optional>

// What a state document asks for, checked and completed on the thread that
// received it, before anything of the running plug-in changes. The main tree is
// a private tree in the shape the plug-in keeps (all twelve snapshots, a current
// pattern within 0..11, "A_y"), the current pattern's snapshot holding every
// row as the engine data will, the live rows equal to it and the "Scale Lock"
// rule applied: the tree the plug-in will write once it is loaded.
struct PreparedStateLoad
{
    std::optional<juce::String> presetName;
    std::optional<juce::ValueTree> mainTree;
    // With a main tree: the rows of all twelve patterns as its snapshots hold
    // them, for the engine data.
    std::shared_ptr<const GlobalData::PatternRows> patternRows;
    std::optional<ParameterStateXml::PlainValues> parameterValues;

    // Nothing when the element is not a state document of this plug-in (its tag
    // is not productTag): such a document changes nothing.
    static std::optional<PreparedStateLoad> prepare (const juce::XmlElement& state, const juce::String& productTag,
                                                     const ScaleLock& scaleLock, const juce::StringArray& parameterIds);
};

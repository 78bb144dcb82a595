#pragma once

#include "BuiltInScales.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

// A scale preset file: XML text with the root element "Preset" holding, in this
// order, "sc_presetname", "root", "rootshift", the white keys "Z_e1".."Z_e7",
// the black keys "Z_f1".."Z_f5" and, in a file written by a rename, "pname".
// Written with the XML header, lines wrapped at 60 columns and "\r\n" line
// ends. Reading uses the twelve key attributes only.
namespace ScaleFile
{
constexpr const char* extension = ".fraxilscl";
constexpr const char* wildcard = "*.fraxilscl";
// A scale file is a few hundred bytes; anything much larger is no scale file.
constexpr size_t maximumBytes = 64 * 1024;

// What a scale file records of the scale panel.
struct Content
{
    int root = 0; // 0 = C .. 11 = B, -1 when no root is selected
    bool rootShift = false;
    juce::ValueTree scaleTree;
};

// The file's element. A white key missing from the scale tree is written as
// 1, a black one as 0; "pname" is added when renamedTo is not empty.
std::unique_ptr<juce::XmlElement> createXml (const juce::String& name, const Content& content,
                                             const juce::String& renamedTo = {});

// The file's text.
juce::MemoryBlock createText (const juce::String& name, const Content& content, const juce::String& renamedTo = {});

// The keys a file holds, read as the scale tree's keys are (missing ones on);
// any root element is accepted. Nothing when the file cannot be read as XML.
std::optional<ScaleKeySet> readKeys (const juce::File& file);
} // namespace ScaleFile

#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The value tree of an XML element read from outside. A value tree has nothing
// that stands for XML text, so text between elements is left out rather than
// handed to the framework's conversion, which does not expect it; of an
// attribute named more than once (which XML forbids and the framework's parser
// reads) the last value counts, where the conversion would keep both.
struct UntrustedXmlTree
{
    juce::ValueTree tree;
    // True when no element names an attribute twice: each node's properties
    // are then its element's attributes as they come, so reading an element's
    // attributes in one pass reads what the node holds.
    bool attributesAsTheyCome = true;

    static UntrustedXmlTree from (const juce::XmlElement& element);
};

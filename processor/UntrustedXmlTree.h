#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The value tree of an XML element read from outside. A value tree has nothing
// that stands for XML text, so text between elements is left out rather than
// handed to the framework's conversion, which does not expect it; of an
// attribute named more than once (which XML forbids and the framework's parser
// reads) the last value counts, where the conversion would keep both.
juce::ValueTree valueTreeFromUntrustedXml (const juce::XmlElement& element);

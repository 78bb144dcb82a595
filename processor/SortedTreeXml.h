#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// A value tree as XML, like the framework writes it, but with each element's
// attributes in name order: equal trees give equal text, whatever order their
// properties were set in, so a state written after it was loaded is the state
// that was loaded, to the byte.
std::unique_ptr<juce::XmlElement> createSortedXml (const juce::ValueTree& tree);

#pragma once

#include "SnapshotRows.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

// Writes the state chunk: the framework's XML-to-binary wrapper around the
// state document, byte for byte what copyXmlToBinary gives for the element
// that holds the root's attributes, the parameters and the main tree written
// by createSortedXml (each child left out when not given). It reads each tree node once, where building that element
// searches a node's properties once for every property and every attribute
// list once for every attribute.
namespace StateChunkWriter
{
// The pattern the main tree shows, brought up to date from the engine data as
// storeRowToSnapshot and copySnapshotRows would bring it on a copy of the tree:
// its snapshot holds every row key with the given value, and a live row key
// keeps its value when it reads as the same number, taking the given one
// otherwise.
struct ShownPattern
{
    juce::ValueTree snapshot;
    const RowKeyValues* values;
};

// False, writing nothing, for a tree that holds what the framework would write
// otherwise than plainly (a value that is no text, number or boolean, a name
// twice); the caller then writes through an XML element.
bool write (juce::MemoryBlock& chunk, const juce::XmlElement& rootAttributes, const juce::XmlElement* parameters,
            const juce::ValueTree* mainTree, const ShownPattern* shownPattern);
} // namespace StateChunkWriter

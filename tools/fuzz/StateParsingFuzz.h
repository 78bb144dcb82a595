#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// One untrusted input through everything a state load does before the running
// plug-in changes: the chunk and text readers with their shape scan, the XML
// parser, the value tree built from the element, the preparation of the load
// (with and without "Scale Lock", during start-up and after) and the engine
// data's snapshot readers. Needs no processor instance, so it runs fast enough
// to fuzz at scale.
//
// Besides surviving the input, a load that is prepared must be in the shape the
// plug-in keeps (twelve snapshots, a current pattern 0..11, the current
// snapshot complete and equal to the live rows, finite parameter values), and
// the state written from it must prepare again to the same text.
namespace StateParsingFuzz
{
// Empty when everything held; otherwise what did not.
juce::String run (const std::uint8_t* data, std::size_t size);
} // namespace StateParsingFuzz

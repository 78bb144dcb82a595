#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads the state document (the XML that a host keeps in its project and that
// preset files hold) from untrusted bytes. Text that is not valid UTF-8, is
// larger than any state document, nests too deeply, holds too many elements or
// attributes, declares a document type, holds a processing instruction after
// its first tag, refers to an entity other than a character or does not parse
// gives nothing; the
// checks come before the parser builds anything. Whether the element is a state
// document of this plug-in is for the loader to decide.
namespace StateDocumentReader
{
constexpr std::size_t maximumTextBytes = 16 * 1024 * 1024;
// The framework's chunk magic "VC2!" read as a little-endian number.
constexpr juce::uint32 chunkMagic = 0x21324356;

// A host state chunk in the framework's XML wrapper: the magic "VC2!", a 32-bit
// little-endian text length and the text.
std::unique_ptr<juce::XmlElement> fromChunk (const void* data, int sizeInBytes);

// XML text in UTF-8, with or without a byte-order mark.
std::unique_ptr<juce::XmlElement> fromText (const void* data, std::size_t sizeInBytes);
} // namespace StateDocumentReader

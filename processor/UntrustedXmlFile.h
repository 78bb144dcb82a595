#pragma once

#include "StateDocumentReader.h"

#include <juce_core/juce_core.h>

#include <memory>

// Reads an XML document from a file that came from outside: a preset, the
// default preset, a scale file. The file is opened without blocking and read
// only when it is a regular file no larger than the cap, so a pipe, a device,
// a folder or a huge file costs nothing and never hangs the caller. The text is
// parsed from memory with the same checks as a host's state: a document type
// declaration is refused, and no entity ever opens another file.
namespace UntrustedXmlFile
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file,
                                        size_t maximumBytes = StateDocumentReader::maximumTextBytes);

// True for an existing regular file, also when reached through links.
bool isRegularFile (const juce::File& file);
} // namespace UntrustedXmlFile

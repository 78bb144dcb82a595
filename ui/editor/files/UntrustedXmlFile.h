#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads an XML document from a file that came from outside (a preset or scale
// file shared between users). The file is opened without blocking and read only
// when it is a regular file no larger than the cap, so a pipe, a device, a
// folder or a huge file costs nothing and never hangs the caller. The text is
// parsed from memory with the same checks as a host's state: a document type
// declaration is refused, and no entity ever opens another file.
namespace UntrustedXmlFile
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file, size_t maximumBytes);
} // namespace UntrustedXmlFile

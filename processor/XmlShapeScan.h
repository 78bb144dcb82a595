#pragma once

#include <cstddef>

// Bounds on the shape of an XML text.
struct XmlShapeLimits
{
    int maximumDepth;
    int maximumElements;
    int maximumAttributes;
};

// Checks untrusted XML text before it is parsed. The framework's parser and the
// trees built from its result recurse once per nesting level and intern every
// name they meet, and it expands entities that a document type declares, so an
// unchecked text could exhaust the stack, the time or the memory. True when the
// text nests no deeper, holds no more elements and attributes than the limits,
// declares no document type, holds no "<?" after its first tag (the parser can
// loop for ever on a processing instruction there), refers to nothing but the
// five named characters and numbered ones (the parser parses the name of any
// other entity again as text, and reads past the end of the text after a
// broken numeric reference) and closes every tag, element,
// comment and section it opens (the parser takes some truncated texts for
// complete ones). The counts
// are upper bounds of what the parser would build; a text that is not XML may
// pass and then fail to parse.
bool xmlShapeIsWithin (const char* text, std::size_t length, const XmlShapeLimits& limits) noexcept;

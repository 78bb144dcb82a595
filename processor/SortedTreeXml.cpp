/*
 * Turns a value tree into an XML element the way the framework does, but with each element's
 * attributes sorted by name, recursing into the children in their tree order. Binary values become
 * an attribute named with a "base64:" prefix that holds their Base64 text; every other value is
 * written as its text.
 */
#include "SortedTreeXml.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::unique_ptr<juce::XmlElement> createSortedXml (const juce::ValueTree& tree)
{
    std::vector<juce::Identifier> names;
    // Reserving one slot per property avoids regrowth while the names are gathered.
    names.reserve (static_cast<size_t> (tree.getNumProperties()));

    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.push_back (tree.getPropertyName (i));

    // Name order: byte order of the names' UTF-8 text is the order of their
    // characters.
    std::sort (names.begin(), names.end(),
               [] (const juce::Identifier& a, const juce::Identifier& b)
               { return std::strcmp (a.getCharPointer().getAddress(), b.getCharPointer().getAddress()) < 0; });

    auto xml = std::make_unique<juce::XmlElement> (tree.getType());

    for (const auto& name : names)
    {
        const auto& value = tree.getProperty (name);

        if (const auto* binary = value.getBinaryData())
            xml->setAttribute ("base64:" + name.toString(), binary->toBase64Encoding());
        else
            xml->setAttribute (name, value.toString());
    }

    for (const auto& child : tree)
        xml->addChildElement (createSortedXml (child).release());

    return xml;
}

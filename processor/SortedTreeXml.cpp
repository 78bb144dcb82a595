#include "SortedTreeXml.h"

#include <algorithm>
#include <vector>

std::unique_ptr<juce::XmlElement> createSortedXml (const juce::ValueTree& tree)
{
    std::vector<juce::Identifier> names;
    names.reserve (static_cast<size_t> (tree.getNumProperties()));

    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.push_back (tree.getPropertyName (i));

    std::sort (names.begin(), names.end(),
               [] (const juce::Identifier& a, const juce::Identifier& b) { return a.toString() < b.toString(); });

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

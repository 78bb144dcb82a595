#include "UntrustedXmlTree.h"

#include <unordered_set>
#include <vector>

namespace
{
// Keeps, of an attribute named more than once, the last value, in the place
// of the first; the framework's conversion to a value tree would keep both.
void removeRepeatedAttributes (juce::XmlElement& element)
{
    std::unordered_set<const void*> names;
    bool repeated = false;

    for (int i = 0; i < element.getNumAttributes() && !repeated; ++i)
        repeated = !names.insert (element.getAttributeName (i).getCharPointer().getAddress()).second;

    if (!repeated)
        return;

    std::vector<std::pair<juce::String, juce::String>> attributes;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes.emplace_back (element.getAttributeName (i), element.getAttributeValue (i));

    element.removeAllAttributes();

    for (const auto& [name, value] : attributes)
        element.setAttribute (name, value);
}
} // namespace

juce::ValueTree valueTreeFromUntrustedXml (const juce::XmlElement& element)
{
    juce::XmlElement copy (element);
    std::vector<juce::XmlElement*> pending { &copy };

    while (!pending.empty())
    {
        auto* current = pending.back();
        pending.pop_back();
        current->deleteAllTextElements();
        removeRepeatedAttributes (*current);

        for (auto* child : current->getChildIterator())
            pending.push_back (child);
    }

    return juce::ValueTree::fromXml (copy);
}

#include "UntrustedXmlTree.h"

#include "IdentifierSet.h"

#include <unordered_set>
#include <vector>

namespace
{
bool holdsText (const juce::XmlElement& element)
{
    for (const auto* child : element.getChildIterator())
        if (child->isTextElement() || holdsText (*child))
            return true;

    return false;
}

bool holdsRepeatedNames (const juce::ValueTree& tree, IdentifierSet& names)
{
    names.reset (tree.getNumProperties());

    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (!names.insert (tree.getPropertyName (i)))
            return true;

    for (const auto& child : tree)
        if (holdsRepeatedNames (child, names))
            return true;

    return false;
}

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

// The rare element with text or repeated names is cleaned on a copy first.
juce::ValueTree valueTreeFromCleanedCopy (const juce::XmlElement& element)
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
} // namespace

UntrustedXmlTree UntrustedXmlTree::from (const juce::XmlElement& element)
{
    if (element.isTextElement() || holdsText (element))
        return { valueTreeFromCleanedCopy (element), false };

    // The framework's conversion reads each element's attributes in one pass;
    // only a tree that turns out to repeat a name is made again the slow way.
    auto tree = juce::ValueTree::fromXml (element);
    IdentifierSet names;

    if (holdsRepeatedNames (tree, names))
        return { valueTreeFromCleanedCopy (element), false };

    return { tree, true };
}

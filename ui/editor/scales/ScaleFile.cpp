/*
 * Turns the scale panel's content into the XML element and text of a scale file, and reads the key
 * set back from such a file. createText serialises what createXml builds, and readKeys goes
 * through the size-limited XML reader and derives the keys the same way as from the live scale
 * tree.
 */
#include "ScaleFile.h"

#include "ScaleKeys.h"
#include "StateKeys.h"
#include "UntrustedXmlFile.h"
#include "UntrustedXmlTree.h"

namespace ScaleFile
{
std::unique_ptr<juce::XmlElement> createXml (const juce::String& name, const Content& content,
                                             const juce::String& renamedTo)
{
    auto element = std::make_unique<juce::XmlElement> ("Preset");
    element->setAttribute ("sc_presetname", name);
    element->setAttribute ("root", content.root);
    element->setAttribute ("rootshift", content.rootShift ? 1 : 0);

    // The attributes follow keyTogglesInTreeOrder, so the file's order of key attributes is that
    // list's order; all twelve are written even when the tree lacks some.
    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
    {
        const int missing = StateKeys::isWhiteKeyToggle (key) ? 1 : 0;
        element->setAttribute (key, static_cast<int> (content.scaleTree.getProperty (key, missing)));
    }

    if (renamedTo.isNotEmpty())
        element->setAttribute ("pname", renamedTo);

    return element;
}

juce::MemoryBlock createText (const juce::String& name, const Content& content, const juce::String& renamedTo)
{
    juce::MemoryOutputStream text;
    createXml (name, content, renamedTo)->writeTo (text);
    return text.getMemoryBlock();
}

std::optional<ScaleKeySet> readKeys (const juce::File& file)
{
    // A null element means the reader gave nothing back for this file, and the caller gets no keys
    // rather than an empty set.
    const auto element = UntrustedXmlFile::read (file, maximumBytes);

    if (element == nullptr)
        return std::nullopt;

    return ScaleKeys::keySetOf (UntrustedXmlTree::from (*element).tree);
}
} // namespace ScaleFile

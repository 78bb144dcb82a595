#include "PreparedStateLoad.h"

#include "MainTreeShape.h"
#include "SnapshotRows.h"
#include "UntrustedXmlTree.h"

std::optional<PreparedStateLoad> PreparedStateLoad::prepare (const juce::XmlElement& state,
                                                             const juce::String& productTag, const ScaleLock& scaleLock,
                                                             const juce::StringArray& parameterIds)
{
    // The tag is compared exactly; the framework's own comparison ignores case.
    if (state.getTagName() != productTag)
        return std::nullopt;

    PreparedStateLoad load;

    if (state.hasAttribute ("pname"))
        load.presetName = state.getStringAttribute ("pname");

    if (const auto* parameterState = state.getChildByName ("mainparams"))
        load.parameterValues = ParameterStateXml::read (*parameterState, parameterIds);

    if (const auto* treeState = state.getChildByName ("maintree"))
    {
        // The element is found ignoring case, but the main tree has its own
        // name, also in a state written before this load is installed.
        auto [tree, attributesAsTheyCome] = UntrustedXmlTree::from (*treeState);
        tree = MainTreeShape::named (tree);
        const int pattern = MainTreeShape::complete (tree);
        scaleLock.applyTo (tree, load.parameterValues.has_value());

        // A value tree is searched key by key; the element's attributes read in
        // one pass, as long as they are what the tree holds.
        if (attributesAsTheyCome)
        {
            auto rows = GlobalData::readAllSnapshots (*treeState);
            completeShownPattern (tree, *treeState, *rows, pattern);
            load.patternRows = std::move (rows);
        }
        else
        {
            completeShownPattern (tree, pattern);
            load.patternRows = GlobalData::readAllSnapshots (tree);
        }

        load.mainTree = std::move (tree);
    }

    return load;
}

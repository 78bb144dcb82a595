#include "PreparedStateLoad.h"

#include "MainTreeShape.h"
#include "SnapshotRows.h"
#include "UntrustedXmlTree.h"

std::optional<PreparedStateLoad> PreparedStateLoad::prepare (const juce::XmlElement& state,
                                                             const juce::String& productTag, const ScaleLock& scaleLock,
                                                             const juce::StringArray& parameterIds,
                                                             const std::array<float, 5>& rowDefaultValues)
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
        auto tree = valueTreeFromUntrustedXml (*treeState);
        const int pattern = MainTreeShape::complete (tree);
        scaleLock.applyTo (tree, load.parameterValues.has_value());
        auto snapshot = MainTreeShape::snapshot (tree, pattern);
        completeSnapshotRows (snapshot, pattern, rowDefaultValues);

        for (int rowType = 0; rowType < static_cast<int> (rowDefaultValues.size()); ++rowType)
            copySnapshotRows (snapshot, tree, rowType, rowDefaultValues[static_cast<size_t> (rowType)]);

        load.mainTree = std::move (tree);
    }

    return load;
}

#include "PluginProcessor.h"

#include "ProductInfo.h"

namespace
{
constexpr int editorRebindDelayMs = 100;
constexpr int editorRelayoutDelayMs = 10;
constexpr int editorUndoButtonsDelayMs = 500;
constexpr int clearUndoHistoryDelayMs = 100;

constexpr const char* patternProperty = "Y_a";

juce::ValueTree emptySnapshots()
{
    juce::ValueTree snapshots ("snapmain");

    for (int pattern = 1; pattern <= SequenceLimits::numPatterns; ++pattern)
        snapshots.appendChild (juce::ValueTree ("snap" + juce::String (pattern)), nullptr);

    return snapshots;
}

void copyProperties (const juce::ValueTree& source, juce::ValueTree& target)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        target.setProperty (name, source.getProperty (name), nullptr);
    }
}
} // namespace

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state (productTag);
    writeStateXml (state);
    copyXmlToBinary (state, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto state = getXmlFromBinary (data, sizeInBytes))
        loadStateFromXml (state.get());
}

void PluginProcessor::writeStateXml (juce::XmlElement& state)
{
    state.setAttribute ("pluginVersion", parseVersionNumber (ProductInfo::version));
    state.setAttribute ("pname", getPresetName());

    if (auto parameterXml = parameters.copyState().createXml())
    {
        parameterXml->setTagName ("mainparams");
        state.addChildElement (parameterXml.release());
    }

    if (auto treeXml = mainTree.createXml())
        state.addChildElement (treeXml.release());
}

// Restores the pattern snapshots, the main tree's properties, the scale keys and
// the parameters. The pattern comes first, so the rows that follow land in the
// pattern they belong to; the live rows win over the stored snapshot.
void PluginProcessor::loadStateFromXml (const juce::XmlElement* state)
{
    stopTimer (undoTransactionTimer);

    // The restored mute and solo values are taken as they are, without the
    // exclusivity rule rewriting them one by one.
    muteSoloBusy = true;

    if (state != nullptr && state->hasTagName (productTag))
    {
        setPresetName (state->getStringAttribute ("pname"));

        if (const auto* treeXml = state->getChildByName ("maintree"))
        {
            const auto loaded = juce::ValueTree::fromXml (*treeXml);
            const auto loadedSnapshots = loaded.getChildWithName ("snapmain");
            auto snapshots = mainTree.getChildWithName ("snapmain");
            snapshots.copyPropertiesAndChildrenFrom (loadedSnapshots.isValid() ? loadedSnapshots : emptySnapshots(),
                                                     nullptr);
            globalData.loadAllSnapshots (mainTree);

            if (loaded.hasProperty (patternProperty))
                mainTree.setProperty (patternProperty, loaded.getProperty (patternProperty), nullptr);

            copyProperties (loaded, mainTree);

            auto scaleTree = mainTree.getChildWithName ("scaletree");
            copyProperties (loaded.getChildWithName ("scaletree"), scaleTree);
        }

        if (const auto* parameterXml = state->getChildByName ("mainparams"))
        {
            juce::XmlElement renamed (*parameterXml);
            renamed.setTagName (parameters.state.getType().toString());
            parameters.replaceState (juce::ValueTree::fromXml (renamed));
        }
    }

    muteSoloBusy = false;
    undoManager.clearUndoHistory();
    deferredTimers.start (editorRebindTimer, editorRebindDelayMs);
    deferredTimers.start (editorRelayoutTimer, editorRelayoutDelayMs);
    deferredTimers.start (editorUndoButtonsTimer, editorUndoButtonsDelayMs);
    deferredTimers.start (clearUndoHistoryTimer, clearUndoHistoryDelayMs);
}

#include "PluginProcessor.h"

#include "DefaultPresetLocator.h"
#include "IdentifierSet.h"
#include "MainTreeShape.h"
#include "MessageThread.h"
#include "ProductInfo.h"
#include "SnapshotRows.h"
#include "SortedTreeXml.h"
#include "StateChunkWriter.h"
#include "StateDocumentReader.h"
#include "StateKeys.h"
#include "UntrustedXmlFile.h"

#include <algorithm>

namespace
{
constexpr int editorRebindDelayMs = 100;
constexpr int editorRelayoutDelayMs = 10;
constexpr int editorUndoButtonsDelayMs = 500;
constexpr int clearUndoHistoryDelayMs = 100;
} // namespace

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto written = stateToWrite();
    juce::XmlElement rootAttributes (productTag);
    rootAttributes.setAttribute ("pluginVersion", parseVersionNumber (ProductInfo::version));
    rootAttributes.setAttribute ("pname", written.presetName);
    const auto parameterState = ParameterStateXml::write (parameters, parameterIds);
    std::optional<StateChunkWriter::ShownPattern> shown;

    if (written.shownRows.has_value())
        shown = StateChunkWriter::ShownPattern { MainTreeShape::snapshot (written.mainTree, written.shownPattern),
                                                 &*written.shownRows };

    if (StateChunkWriter::write (destData, rootAttributes, parameterState.get(), &written.mainTree,
                                 shown.has_value() ? &*shown : nullptr))
        return;

    juce::XmlElement state (productTag);
    fillStateXml (state, std::move (written));
    copyXmlToBinary (state, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto state = StateDocumentReader::fromChunk (data, sizeInBytes))
        loadStateFromXml (state.get());
}

std::unique_ptr<juce::XmlElement> PluginProcessor::createPresetXml()
{
    auto preset = std::make_unique<juce::XmlElement> (productTag);
    writeStateXml (*preset);
    return preset;
}

void PluginProcessor::writeStateXml (juce::XmlElement& state)
{
    fillStateXml (state, stateToWrite());
}

void PluginProcessor::fillStateXml (juce::XmlElement& state, StateToWrite written)
{
    if (written.shownRows.has_value())
    {
        written.mainTree = written.mainTree.createCopy();
        storeCurrentPatternRows (written.mainTree);
    }

    state.setTagName (productTag);
    state.setAttribute ("pluginVersion", parseVersionNumber (ProductInfo::version));
    state.setAttribute ("pname", written.presetName);
    state.addChildElement (ParameterStateXml::write (parameters, parameterIds).release());
    state.addChildElement (createSortedXml (written.mainTree).release());
}

// A load still waiting for the message thread is written as the state it
// will be.
PluginProcessor::StateToWrite PluginProcessor::stateToWrite()
{
    StateToWrite written;

    if (isMessageThread())
    {
        installWaitingStateLoad();
        written.mainTree = MainTreeShape::isComplete (mainTree) ? mainTree : mainTree.createCopy();
        written.presetName = getPresetName();
    }
    else
    {
        const auto waiting = stateLoads.peek();
        written.presetName = presetNameAsSet();

        if (waiting.has_value() && waiting->mainTree.has_value())
        {
            written.mainTree = *waiting->mainTree;
            return written;
        }

        written.mainTree = mainTreeMirror->copy();
    }

    written.shownPattern = MainTreeShape::complete (written.mainTree);
    written.shownRows = snapshotValues (globalData.rows, written.shownPattern);
    return written;
}

void PluginProcessor::storeCurrentPatternRows (juce::ValueTree& tree)
{
    const int current = MainTreeShape::complete (tree);
    const auto snapshot = MainTreeShape::snapshot (tree, current);

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        storeRowToSnapshot (snapshot, current, rowType);
        copySnapshotRows (snapshot, tree, rowType, rowDefaultValues[static_cast<size_t> (rowType)]);
    }
}

juce::String PluginProcessor::presetNameAsSet() const
{
    return stateLoads.peekPresetName().value_or (getPresetName());
}

// What the main tree holds besides its snapshots, for a thread that must not
// touch it.
juce::ValueTree PluginProcessor::readableMainTree() const
{
    if (auto waiting = stateLoads.peek(); waiting.has_value() && waiting->mainTree.has_value())
        return *waiting->mainTree;

    return mainTreeMirror->copyWithout (StateKeys::snapshots);
}

bool PluginProcessor::loadStateFromXml (const juce::XmlElement* state, LoadSource source)
{
    if (state == nullptr)
        return false;

    const bool onMessageThread = isMessageThread();

    if (onMessageThread)
        installWaitingStateLoad();

    // The start-up phase is judged before this load sets the guard itself.
    const bool startingUp = laneSwitches.isBusy();
    const auto previousTree = onMessageThread ? mainTree : readableMainTree();
    auto load =
        PreparedStateLoad::prepare (*state, productTag, ScaleLock::capture (previousTree, startingUp), parameterIds);

    if (!load.has_value())
        return false;

    // What the audio thread handed on before this point is written into a
    // tree that this load replaces: it is dropped. Until the engine data holds
    // the load, the message thread writes nothing the audio thread handed on.
    const bool replacesTree = load->mainTree.has_value();

    if (replacesTree)
        globalData.loadEpoch.begin();

    restoreParameters (load->parameterValues, source);

    MessageThreadStateLoad treeLoad { load->mainTree, load->patternRows, load->presetName,
                                      load->parameterValues.has_value() };

    if (onMessageThread)
    {
        installStateLoad (treeLoad, EngineData::toLoadFromTree);
    }
    else
    {
        stateLoads.post (std::move (treeLoad));

        if (replacesTree)
            applyToEngineData (*load->mainTree, *load->patternRows, previousTree);
    }

    if (replacesTree)
        globalData.loadEpoch.end();

    // Installs the tree, and looks again at what met the load under way.
    deferredTimers.requestPoll();
    return true;
}

// Restored mutes and solos are taken as they are, not rewritten one by one by
// the exclusivity rule, and a load wins over a change of a switch that the host
// made before it (see LaneSwitches). The load tells the host the switches; the
// other parameters it changed are told only for a load of the plug-in's own.
void PluginProcessor::restoreParameters (const std::optional<ParameterStateXml::PlainValues>& values, LoadSource source)
{
    std::vector<juce::RangedAudioParameter*> changed;

    if (values.has_value())
        laneSwitches.write (LaneSwitches::Write::load,
                            [&] (LaneSwitches::Values)
                            {
                                changed = ParameterStateXml::restore (parameters, parameterIds, *values);
                                return LaneSwitches::allSetTo (switchesOf (*values));
                            });
    else
        laneSwitches.clearBusy(); // as a load of the switches does: it ends the guard of the first seconds

    if (source == LoadSource::plugIn)
    {
        changed.erase (std::remove_if (changed.begin(), changed.end(),
                                       [] (const auto* parameter)
                                       { return ParameterIndex::isLaneSwitch (parameter->getParameterIndex()); }),
                       changed.end());
        ParameterStateXml::announce (changed);
    }
}

// The switches as restoring these values leaves them (missing values: the defaults).
LaneSwitches::Values PluginProcessor::switchesOf (const ParameterStateXml::PlainValues& values) const
{
    LaneSwitches::Values switches = 0;

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
    {
        const auto index = static_cast<size_t> (ParameterIndex::firstMute + switchNumber);
        const float value = index < values.size() && values[index].has_value()
                                ? *values[index]
                                : profile.defaults[ParameterIndex::firstMute + switchNumber];

        if (value > 0.5f)
            switches |= LaneSwitches::Values { 1 } << switchNumber;
    }

    return switches;
}

// The engine plays the loaded state from the next block on, before the message
// thread installs the tree: what the tree's listener will route then is routed
// now, including the properties the new tree lacks, which arrive as their
// defaults, and the loaded scale goes to the audio thread. The rows of all
// patterns come whole from the snapshots, so the live rows, which would go to
// the rows of one pattern, are not routed one by one.
void PluginProcessor::applyToEngineData (const juce::ValueTree& loadedTree, const GlobalData::PatternRows& patternRows,
                                         const juce::ValueTree& previousTree)
{
    IdentifierSet loadedNames;
    loadedNames.reset (loadedTree.getNumProperties());

    for (int i = 0; i < loadedTree.getNumProperties(); ++i)
        loadedNames.insert (loadedTree.getPropertyName (i));

    for (int i = 0; i < previousTree.getNumProperties(); ++i)
        if (const auto name = previousTree.getPropertyName (i);
            !loadedNames.contains (name) && !GlobalData::isPatternRowId (name.toString()))
            globalData.setValueFromId (name.toString(), static_cast<float> (StateKeys::defaultOf (name)));

    for (int i = 0; i < loadedTree.getNumProperties(); ++i)
        if (const auto name = loadedTree.getPropertyName (i); !GlobalData::isPatternRowId (name.toString()))
            globalData.setValueFromId (name.toString(), loadedTree.getProperty (name).toString().getFloatValue());

    applyEngineKeysOfLoad (loadedTree);
    globalData.loadAllPatterns (patternRows);

    if (const auto scaleTree = loadedTree.getChildWithName (StateKeys::scaleTree); scaleTree.isValid())
        globalData.scaleData.publishToAudioThread (ScaleTables::fromKeyToggles (ScaleTables::keyTogglesOf (scaleTree)));
}

// The engine takes the loaded tree's pattern and engine keys, those the tree
// leaves out as their defaults, also where the tree it replaces says the same:
// the audio thread may have moved the engine away from that tree (a MIDI note's
// pattern or transposition, not yet written into it).
void PluginProcessor::applyEngineKeysOfLoad (const juce::ValueTree& loadedTree)
{
    const auto route = [&] (const char* key, double defaultValue)
    {
        const juce::Identifier name (key);
        globalData.setValueFromId (name.toString(), loadedTree.hasProperty (name)
                                                        ? loadedTree[name].toString().getFloatValue()
                                                        : static_cast<float> (defaultValue));
    };

    for (const auto& [key, defaultValue] : StateKeys::engineKeyDefaults)
        route (key, defaultValue);

    route (StateKeys::currentPattern, 0.0);
}

// A load that arrives during an installation is installed right after it, so
// the older one does not play for longer than it takes to install.
bool PluginProcessor::installWaitingStateLoad()
{
    bool installedAny = false;

    while (const auto waiting = stateLoads.take())
    {
        installStateLoad (waiting->load, EngineData::alreadyLoaded);
        installedAny = true;

        if (stateLoads.installed (waiting->generation))
            break;
    }

    return installedAny;
}

// A load that another thread already gave the engine data is not routed into
// it again: the audio thread may have moved on since (a MIDI note switching the
// pattern, say), and the tree's old values would take it back.
void PluginProcessor::installStateLoad (const MessageThreadStateLoad& load, EngineData engineData)
{
    if (load.presetName.has_value())
        setPresetName (*load.presetName);

    if (load.mainTree.has_value())
    {
        const juce::ScopedValueSetter<bool> routing (routeTreeChangesToEngine,
                                                     engineData == EngineData::toLoadFromTree);
        patternInMainTree = MainTreeShape::currentPattern (*load.mainTree);

        {
            const TreeMirror::WholeTreeChange wholeTree (*mainTreeMirror);
            mainTree.copyPropertiesAndChildrenFrom (*load.mainTree, nullptr);
        }

        if (engineData == EngineData::toLoadFromTree)
        {
            applyEngineKeysOfLoad (*load.mainTree);
            globalData.loadAllPatterns (*load.patternRows);
        }

        if (const auto scaleTree = mainTree.getChildWithName (StateKeys::scaleTree); scaleTree.isValid())
            globalData.scaleData.attachScaleTree (scaleTree);

        // A prepared tree's live rows already read as the snapshot of the
        // pattern it shows: copying that snapshot into them would change
        // nothing.
    }

    // The parameter state's tree takes the restored values over now, while the
    // undo history is cleared next; otherwise the framework would record them
    // later as edits to undo.
    if (load.parametersRestored)
        parameters.copyState();

    undoManager.clearUndoHistory();
    deferredTimers.start (editorRebindTimer, editorRebindDelayMs);
    deferredTimers.start (editorRelayoutTimer, editorRelayoutDelayMs);
    deferredTimers.start (editorUndoButtonsTimer, editorUndoButtonsDelayMs);
    deferredTimers.start (clearUndoHistoryTimer, clearUndoHistoryDelayMs);
}

bool PluginProcessor::loadDefaultPreset()
{
    bool loaded = false;
    const auto file = DefaultPresetLocator::find (presetLocation.toString(), defaultPresetExtension);

    if (const auto preset = UntrustedXmlFile::read (file))
        loaded = loadStateFromXml (preset.get(), LoadSource::plugIn);

    deferredTimers.start (clearUndoHistoryTimer, clearUndoHistoryDelayMs);
    return loaded;
}

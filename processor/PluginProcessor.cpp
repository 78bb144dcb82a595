#include "PluginProcessor.h"

#include "FloatCompare.h"
#include "HostStartAlignment.h"
#include "ProductInfo.h"
#include "StateKeys.h"

namespace
{
constexpr int editorUndoButtonsDelayMs = 500;
constexpr int clearUndoHistoryRetryMs = 300;
// How soon the message thread looks again at what the audio thread handed on,
// when a state load on another thread had not ended.
constexpr int loadUnderWayRetryMs = 2;

constexpr const char* transposeProperty = StateKeys::transpose;
constexpr const char* patternProperty = StateKeys::currentPattern;

bool isInsideSnapshots (juce::ValueTree tree)
{
    for (; tree.isValid(); tree = tree.getParent())
        if (tree.hasType (StateKeys::snapshots))
            return true;

    return false;
}
} // namespace

PluginProcessor::PluginProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      ZoParamBase (static_cast<juce::AudioProcessor&> (*this)), laneSwitches (laneSwitchParameters()),
      deferredTimers (*this,
                      [this]
                      {
                          // A waiting state load first: a pattern switch it asked
                          // for is then announced for the tree it brought.
                          installWaitingStateLoad();
                          globalData.pollPatternSwitchRequest();
                          rendererPreparation.applyPending();

                          if (playheadWakeUp.take())
                              postToEditor (playheadsMovedCommand);
                      })
{
    buildMainTree();
    mainTreeMirror = std::make_unique<TreeMirror> (mainTree);
    addListener (&laneSwitches);
    initParameterIds();
    loadSettings();

    mainEngine = std::make_unique<MainEngine> (globalData);
    mainEngine->barSync = hostNeedsStartAlignment (juce::PluginHostType().type);

    mainTree.addListener (this);
    loadDefaultPreset();

    startTimer (editorUndoButtonsTimer, editorUndoButtonsDelayMs);
}

PluginProcessor::~PluginProcessor()
{
    removeListener (&laneSwitches);

    for (const auto& id : parameterIds)
        parameters.removeParameterListener (id, this);

    mainTree.removeListener (this);
    mainTree.removeListener (&globalData.scaleData);
    globalData.patternSwitchValue.removeListener (this);

    for (const auto timerId : { drainMidiInputTimer, editorRebindTimer, editorRelayoutTimer, editorUndoButtonsTimer,
                                clearUndoHistoryTimer, midiPatternTimer })
        stopTimer (timerId);
}

void PluginProcessor::buildMainTree()
{
    mainTree = juce::ValueTree (StateKeys::mainTree);

    juce::ValueTree snapshots (StateKeys::snapshots);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        snapshots.appendChild (juce::ValueTree (StateKeys::snapshotName (pattern)), nullptr);

    mainTree.appendChild (snapshots, nullptr);

    juce::ValueTree scaleTree (StateKeys::scaleTree);

    for (const auto* key : StateKeys::keyTogglesInTreeOrder())
        scaleTree.setProperty (key, 1, nullptr);

    scaleTree.setProperty (StateKeys::scaleLock, 0.0, nullptr);

    mainTree.addListener (&globalData.scaleData);
    globalData.scaleData.attachScaleTree (scaleTree);
    globalData.patternSwitchValue.addListener (this);
    mainTree.appendChild (scaleTree, nullptr);
}

const juce::String PluginProcessor::getName() const
{
    return ProductInfo::name;
}

double PluginProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool PluginProcessor::acceptsMidi() const
{
    return true;
}

bool PluginProcessor::producesMidi() const
{
    return true;
}

bool PluginProcessor::isMidiEffect() const
{
    return true;
}

// The editor binds to the main tree as it is made, and what it writes into the
// tree reaches the engine: a load still waiting for the message thread is
// installed first, or the editor's writes into the tree it replaces would take
// the engine back from the load. Hosts make the editor on their own thread, as
// the message thread (the VST2 wrapper) or holding the message manager's lock
// (the VST3 wrapper, before the host's run loop arrives with the view).
juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    jassert (juce::MessageManager::existsAndIsLockedByCurrentThread());
    installWaitingStateLoad();
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

bool PluginProcessor::hasEditor() const
{
    return editorFactory != nullptr;
}

int PluginProcessor::getNumPrograms()
{
    return 1;
}

int PluginProcessor::getCurrentProgram()
{
    return 0;
}

void PluginProcessor::setCurrentProgram (int) { }

// Hosts list the one program by this name, and an unnamed one looks broken.
const juce::String PluginProcessor::getProgramName (int)
{
    const auto name = presetNameAsSet();
    return name.isNotEmpty() ? name : ProductInfo::unnamedProgram;
}

void PluginProcessor::changeProgramName (int, const juce::String&) { }

void PluginProcessor::releaseResources() { }

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const int outputs = layouts.getMainOutputChannels();
    return (outputs == 1 || outputs == 2) && layouts.getMainInputChannels() == outputs;
}

void PluginProcessor::timerCallback (int timerId)
{
    stopTimer (timerId);

    switch (timerId)
    {
        case drainMidiInputTimer: drainMidiInputQueue(); break;
        case editorRebindTimer: postToEditor (rebindCommand); break;
        case editorRelayoutTimer: postToEditor (relayoutCommand); break;
        case editorUndoButtonsTimer: postToEditor (undoButtonsCommand); break;
        case midiPatternTimer: writeMidiSelectedPattern(); break;

        case clearUndoHistoryTimer:
            if (!retryWhileUndoing (clearUndoHistoryTimer, clearUndoHistoryRetryMs))
                undoManager.clearUndoHistory();
            break;

        default: break;
    }
}

bool PluginProcessor::retryWhileUndoing (int timerId, int retryIntervalMs)
{
    if (!undoManager.isPerformingUndoRedo())
        return false;

    startTimer (timerId, retryIntervalMs);
    return true;
}

void PluginProcessor::postToEditor (int command)
{
    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (command);
}

// The engine data already holds the value: it is not routed back, where it
// would undo a newer decision of the audio thread (a later MIDI note).
void PluginProcessor::mirrorInMainTree (const juce::Identifier& property, int value)
{
    const juce::ScopedValueSetter<bool> routing (routeTreeChangesToEngine, false);
    mainTree.setProperty (property, static_cast<double> (value), nullptr);
}

// Mirrors the MIDI input's decisions into the main tree. The audio thread has
// already applied each of them; a change it has since left behind (a later note,
// or an edit) is not written back, so a drain that lags behind the audio thread
// never moves the engine back to an older value. Nor is a change from before
// the latest state load: the load replaced the tree it was meant for. While a
// load is under way on another thread, nothing is written: its tree may be in
// place before its engine data is.
void PluginProcessor::drainMidiInputQueue()
{
    installWaitingStateLoad();

    const auto mirrorIfStillCurrent = [this] (const MidiInputChange& change)
    {
        if (change.kind == MidiInputChange::transposition)
        {
            const int transposition = juce::jlimit (0, SequenceLimits::maxTranspose, change.value);

            if (transposition == globalData.transpose)
                mirrorInMainTree (transposeProperty, transposition);
        }
        else if (change.kind == MidiInputChange::patternSelect)
        {
            const int pattern = change.value - globalData.midiPatternBase;
            const auto stored = static_cast<float> (mainTree.getProperty (patternProperty, 0));

            if (pattern == globalData.currentPattern
                && !approximatelyEqualDefault (stored, static_cast<float> (pattern)))
                mirrorInMainTree (patternProperty, pattern);
        }
    };

    const bool drained = midiInputQueue.drain (globalData.loadEpoch, mirrorIfStillCurrent);
    const auto overflow = drained ? midiInputQueue.takeOverflow (globalData.loadEpoch) : std::nullopt;

    if (!drained || overflow == LoadEpoch::Standing::loadUnderWay)
    {
        startTimer (drainMidiInputTimer, loadUnderWayRetryMs);
        return;
    }

    if (overflow == LoadEpoch::Standing::current)
    {
        mirrorInMainTree (transposeProperty, globalData.transpose);
        mirrorInMainTree (patternProperty, globalData.currentPattern);
    }
}

void PluginProcessor::writeMidiSelectedPattern()
{
    installWaitingStateLoad();
    const auto request = midiPatternRequest.take (globalData.loadEpoch);

    if (!request.has_value() || request->standing == LoadEpoch::Standing::replaced)
        return;

    if (request->standing == LoadEpoch::Standing::loadUnderWay)
    {
        startTimer (midiPatternTimer, loadUnderWayRetryMs);
        return;
    }

    const int pattern = midiSelectedPattern.load();

    if (pattern == globalData.currentPattern)
        mirrorInMainTree (patternProperty, pattern);
}

void PluginProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    globalData.setValueFromId (parameterId, newValue);

    if (globalData.hasPatternSwitchRequest())
        deferredTimers.requestPoll();
}

const juce::String& PluginProcessor::laneSwitchId (int switchNumber) const noexcept
{
    return switchNumber < MuteSoloRule::numLanes
               ? muteParameterIds[static_cast<size_t> (switchNumber)]
               : soloParameterIds[static_cast<size_t> (switchNumber - MuteSoloRule::numLanes)];
}

LaneSwitches::Parameters PluginProcessor::laneSwitchParameters()
{
    LaneSwitches::Parameters switches {};

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        switches[static_cast<size_t> (switchNumber)] = parameters.getParameter (laneSwitchId (switchNumber));

    return switches;
}

// One lane-letter gesture as an undo step: the eight switches as the gesture
// found them and as it left them.
class PluginProcessor::LaneSwitchesEdit : public juce::UndoableAction
{
public:
    using Gesture = std::function<LaneSwitches::Decision (LaneSwitches::Values)>;

    LaneSwitchesEdit (LaneSwitches& switchesToEdit, Gesture gestureToPerform)
        : switches (switchesToEdit), gesture (std::move (gestureToPerform))
    {
    }

    bool perform() override
    {
        if (gesture == nullptr)
            return setAll (after);

        const auto outcome = switches.write (LaneSwitches::Write::gesture, gesture);
        before = outcome.before;
        after = outcome.after;
        gesture = nullptr;
        return true;
    }

    bool undo() override { return setAll (before); }
    int getSizeInUnits() override { return MuteSoloRule::numSwitches; }

private:
    bool setAll (LaneSwitches::Values values)
    {
        switches.write (LaneSwitches::Write::gesture, [values] (auto) { return LaneSwitches::allSetTo (values); });
        return true;
    }

    LaneSwitches& switches;
    Gesture gesture;
    LaneSwitches::Values before = 0, after = 0;
};

void PluginProcessor::editLaneSwitches (std::function<LaneSwitches::Decision (LaneSwitches::Values)> gesture)
{
    undoManager.beginNewTransaction();
    undoManager.perform (new LaneSwitchesEdit (laneSwitches, std::move (gesture)));
}

void PluginProcessor::toggleMute (int lane)
{
    if (lane < 0 || lane >= SequenceLimits::numLanes)
        return;

    editLaneSwitches (
        [lane] (LaneSwitches::Values switches)
        {
            LaneSwitches::Decision decision;
            const int mute = MuteSoloRule::muteSwitch (lane);
            decision.set (mute, ((switches >> mute) & 1u) == 0);

            for (int other = 0; other < SequenceLimits::numLanes; ++other)
                decision.set (MuteSoloRule::soloSwitch (other), false);

            return decision;
        });
}

void PluginProcessor::soloLane (int lane)
{
    if (lane < 0 || lane >= SequenceLimits::numLanes)
        return;

    editLaneSwitches (
        [lane] (LaneSwitches::Values)
        {
            LaneSwitches::Decision decision;

            for (int other = 0; other < SequenceLimits::numLanes; ++other)
            {
                decision.set (MuteSoloRule::muteSwitch (other), other != lane);
                decision.set (MuteSoloRule::soloSwitch (other), other == lane);
            }

            return decision;
        });
}

void PluginProcessor::clearMuteSolo()
{
    editLaneSwitches ([] (LaneSwitches::Values) { return LaneSwitches::allSetTo (0); });
}

void PluginProcessor::resetLaneSwitchesToDefault()
{
    laneSwitches.write (LaneSwitches::Write::reset,
                        [this] (LaneSwitches::Values) { return LaneSwitches::allSetTo (switchesOf ({})); });
}

void PluginProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The rows the main tree shows are those of patternInMainTree, which is not
    // always the pattern that plays: a switch reaches the tree only with the
    // pattern exchange that follows it. A property taken away reads as its
    // default, as a document without it does.
    if (routeTreeChangesToEngine && !isInsideSnapshots (tree))
        globalData.setValueFromId (property.toString(),
                                   tree.hasProperty (property) ? tree.getProperty (property).toString().getFloatValue()
                                                               : static_cast<float> (StateKeys::defaultOf (property)),
                                   patternInMainTree);
}

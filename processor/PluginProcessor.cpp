#include "PluginProcessor.h"

#include "FloatCompare.h"
#include "HostStartAlignment.h"
#include "ProductInfo.h"
#include "StateKeys.h"

namespace
{
constexpr int muteSoloGuardAfterStartMs = 3000;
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

int indexOf (const std::array<juce::String, 4>& ids, const juce::String& id) noexcept
{
    for (int lane = 0; lane < static_cast<int> (ids.size()); ++lane)
        if (ids[static_cast<size_t> (lane)] == id)
            return lane;

    return -1;
}
} // namespace

PluginProcessor::PluginProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      ZoParamBase (static_cast<juce::AudioProcessor&> (*this)),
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

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        laneSwitchParameterValues[static_cast<size_t> (switchNumber)] =
            parameters.getRawParameterValue (laneSwitchId (switchNumber));

    initParameterIds();
    loadSettings();

    mainEngine = std::make_unique<MainEngine> (globalData);
    mainEngine->barSync = hostNeedsStartAlignment (juce::PluginHostType().type);

    mainTree.addListener (this);
    loadDefaultPreset();

    startTimer (muteSoloGuardTimer, muteSoloGuardAfterStartMs);
    startTimer (editorUndoButtonsTimer, editorUndoButtonsDelayMs);
}

PluginProcessor::~PluginProcessor()
{
    for (const auto& id : parameterIds)
        parameters.removeParameterListener (id, this);

    mainTree.removeListener (this);
    mainTree.removeListener (&globalData.scaleData);
    globalData.patternSwitchValue.removeListener (this);

    for (const auto timerId : { drainMidiInputTimer, editorRebindTimer, editorRelayoutTimer, muteSoloGuardTimer,
                                editorUndoButtonsTimer, clearUndoHistoryTimer, midiPatternTimer })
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

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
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
        case muteSoloGuardTimer: muteSoloBusy = false; break;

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

    const int switchNumber = laneSwitchNumber (parameterId);

    if (switchNumber < 0)
        return;

    if (!LaneSwitchWrites::isWritingOnThisThread())
    {
        laneSwitchWrites.noteHostWrite();

        if (!muteSoloBusy.exchange (true))
            answerLaneSwitchChange (switchNumber, newValue > 0.5f);
    }

    routeLaneSwitchesToEngine();
}

// Written here, on the thread of the change and inside the host's call that
// brought it, which is where the host hears of it: a VST3 host in its edit
// controller call, or in the output of the process call whose input brought the
// change; a VST2 host in its parameter call.
void PluginProcessor::answerLaneSwitchChange (int changedSwitch, bool on)
{
    writeLaneSwitches (MuteSoloRule::answer (changedSwitch, on), LaneSwitchWrites::Kind::answer);
    deferredTimers.start (muteSoloGuardTimer, muteSoloGuardMs);
}

const juce::String& PluginProcessor::laneSwitchId (int switchNumber) const noexcept
{
    return switchNumber < MuteSoloRule::numLanes
               ? muteParameterIds[static_cast<size_t> (switchNumber)]
               : soloParameterIds[static_cast<size_t> (switchNumber - MuteSoloRule::numLanes)];
}

int PluginProcessor::laneSwitchNumber (const juce::String& parameterId) const noexcept
{
    if (const int soloLane = indexOf (soloParameterIds, parameterId); soloLane >= 0)
        return MuteSoloRule::soloSwitch (soloLane);

    return indexOf (muteParameterIds, parameterId);
}

bool PluginProcessor::laneSwitchIsOn (int switchNumber) const noexcept
{
    const auto* value = laneSwitchParameterValues[static_cast<size_t> (switchNumber)];
    return value != nullptr && value->load (std::memory_order_relaxed) > 0.5f;
}

void PluginProcessor::routeLaneSwitchesToEngine() noexcept
{
    const auto switches =
        laneSwitchWrites.switchesToPlay ([this] (int switchNumber) { return laneSwitchIsOn (switchNumber); });

    for (int lane = 0; lane < MuteSoloRule::numLanes; ++lane)
        globalData.laneMute[static_cast<size_t> (lane)] = ((switches >> MuteSoloRule::muteSwitch (lane)) & 1u) != 0;
}

// Each switch set is told as one edit of its own.
bool PluginProcessor::writeLaneSwitches (MuteSoloRule::Decision switches, LaneSwitchWrites::Kind kind)
{
    const LaneSwitchWrites::Write write (laneSwitchWrites, kind, switches);

    if (!write.isTaken())
        return false;

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        if (auto* parameter = parameters.getParameter (laneSwitchId (switchNumber));
            parameter != nullptr && switches.setsSwitch (switchNumber))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (switches.valueOf (switchNumber) ? 1.0f : 0.0f));
            parameter->endChangeGesture();
        }

    return true;
}

// Only the switches that differ are set, so the host hears of no edit of a
// switch that stays as it is.
void PluginProcessor::setLaneSwitchesAsUser (const LaneSwitchValues& values)
{
    MuteSoloRule::Decision switches;

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        if (const float value = values[static_cast<size_t> (switchNumber)];
            value >= 0.0f && (value > 0.5f) != laneSwitchIsOn (switchNumber))
            switches.set (switchNumber, value > 0.5f);

    muteSoloBusy = true;
    writeLaneSwitches (switches, LaneSwitchWrites::Kind::replacement);
    startTimer (muteSoloGuardTimer, muteSoloGuardMs);
}

PluginProcessor::LaneSwitchValues PluginProcessor::laneSwitchValues() const
{
    LaneSwitchValues values {};

    for (int switchNumber = 0; switchNumber < MuteSoloRule::numSwitches; ++switchNumber)
        values[static_cast<size_t> (switchNumber)] = laneSwitchIsOn (switchNumber) ? 1.0f : 0.0f;

    return values;
}

// One mute/solo gesture as an undo step: the eight switches before and after
// it, each set as the user sets them, so that the rule leaves them alone.
class PluginProcessor::LaneSwitchesEdit : public juce::UndoableAction
{
public:
    LaneSwitchesEdit (PluginProcessor& owner, const LaneSwitchValues& before, const LaneSwitchValues& after)
        : processor (owner), valuesBefore (before), valuesAfter (after)
    {
    }

    bool perform() override { return apply (valuesAfter); }
    bool undo() override { return apply (valuesBefore); }
    int getSizeInUnits() override { return MuteSoloRule::numSwitches; }

private:
    bool apply (const LaneSwitchValues& target)
    {
        processor.setLaneSwitchesAsUser (target);
        return true;
    }

    PluginProcessor& processor;
    const LaneSwitchValues valuesBefore, valuesAfter;
};

// The switches left below 0 keep their values.
void PluginProcessor::editLaneSwitches (const LaneSwitchValues& values)
{
    const auto before = laneSwitchValues();
    auto after = before;

    for (size_t i = 0; i < after.size(); ++i)
        if (values[i] >= 0.0f)
            after[i] = values[i];

    undoManager.beginNewTransaction();
    undoManager.perform (new LaneSwitchesEdit (*this, before, after));
}

void PluginProcessor::toggleMute (int lane)
{
    if (lane < 0 || lane >= SequenceLimits::numLanes)
        return;

    LaneSwitchValues values;
    values.fill (-1.0f);
    const auto* mute = parameters.getRawParameterValue (muteParameterIds[static_cast<size_t> (lane)]);
    values[static_cast<size_t> (MuteSoloRule::muteSwitch (lane))] =
        mute != nullptr && mute->load() > 0.5f ? 0.0f : 1.0f;

    for (int other = 0; other < SequenceLimits::numLanes; ++other)
        values[static_cast<size_t> (MuteSoloRule::soloSwitch (other))] = 0.0f;

    editLaneSwitches (values);
}

void PluginProcessor::soloLane (int lane)
{
    if (lane < 0 || lane >= SequenceLimits::numLanes)
        return;

    LaneSwitchValues values {};

    for (int other = 0; other < SequenceLimits::numLanes; ++other)
    {
        values[static_cast<size_t> (MuteSoloRule::muteSwitch (other))] = other == lane ? 0.0f : 1.0f;
        values[static_cast<size_t> (MuteSoloRule::soloSwitch (other))] = other == lane ? 1.0f : 0.0f;
    }

    editLaneSwitches (values);
}

void PluginProcessor::clearMuteSolo()
{
    editLaneSwitches ({});
}

void PluginProcessor::resetParametersToDefault()
{
    const LaneSwitchWrites::Write write (laneSwitchWrites, LaneSwitchWrites::Kind::replacement, switchesOf ({}));
    ZoParamBase::resetParametersToDefault();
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

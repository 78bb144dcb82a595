#pragma once

#include "DeferredTimerStarts.h"
#include "GlobalData.h"
#include "LaneSwitches.h"
#include "MainEngine.h"
#include "MidiFileGenerator.h"
#include "MidiInputQueue.h"
#include "MuteSoloRule.h"
#include "PlayheadWakeUp.h"
#include "PluginSettingState.h"
#include "PreparedStateLoad.h"
#include "RendererPreparation.h"
#include "RowKeys.h"
#include "SnapshotRows.h"
#include "StateLoadHandOver.h"
#include "TreeMirror.h"
#include "Vst2HostTransport.h"
#include "ZoParamBase.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>

// The object the host talks to: owns the sequence model and engine, the
// parameters, the state trees and the settings for the plug-in's whole life,
// turns incoming MIDI into transposition, pattern selection and lane triggers,
// and writes the engine's notes into the host's MIDI stream.
class PluginProcessor : public juce::AudioProcessor,
                        public ZoParamBase,
                        public PluginSettingState,
                        public juce::Value::Listener,
                        public juce::VSTCallbackHandler
{
public:
    // Ids of the processor's one multi-timer.
    enum TimerId
    {
        drainMidiInputTimer = 1,
        editorRebindTimer = 2,
        editorRelayoutTimer = 4,
        editorUndoButtonsTimer = 8,
        clearUndoHistoryTimer = 9,
        midiPatternTimer = 15
    };

    // Command messages for an open editor.
    enum EditorCommand
    {
        rebindCommand = 1000,
        relayoutCommand = 1002,
        undoButtonsCommand = 1004,
        playheadsMovedCommand = 1006
    };

    PluginProcessor();
    ~PluginProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // The editor lives in a library above this one, so whoever creates the
    // processor for a host (the plug-in's factory, or a test) hands in the
    // function that builds it, before any host asks. Without one the processor
    // has no editor.
    using EditorFactory = juce::AudioProcessorEditor* (*) (PluginProcessor&);
    void setEditorFactory (EditorFactory factory) noexcept { editorFactory = factory; }
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void timerCallback (int timerId) override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueChanged (juce::Value& value) override;

    void handleVstHostCallbackAvailable (std::function<VstHostCallbackType>&& callback) override;
    juce::pointer_sized_int handleVstManufacturerSpecific (juce::int32, juce::pointer_sized_int, void*, float) override;

    // The state document: what getStateInformation stores and preset files hold.
    // Writing and loading work on any thread; neither touches the main tree off
    // the message thread. A load from another thread restores the parameters and
    // the engine data at once and leaves the main tree to the message thread; a
    // state written meanwhile is the state that was loaded.
    void writeStateXml (juce::XmlElement& state);
    std::unique_ptr<juce::XmlElement> createPresetXml();
    // Who asked for a load: the host (its set state), which knows the values
    // it gave, or the plug-in itself (a preset the user loads, New preset, the
    // default preset), whose changed parameter values the host is then told,
    // without a change gesture.
    enum class LoadSource
    {
        host,
        plugIn
    };

    // Returns false, changing nothing, when the element is no state document of
    // this plug-in.
    bool loadStateFromXml (const juce::XmlElement* state, LoadSource source = LoadSource::host);
    // Loads the default preset if one is found; returns whether it loaded one.
    bool loadDefaultPreset();

    // Pattern snapshots (message thread). Slots and patterns outside 0..11 are
    // ignored.
    void applyCurrentSnapshot();
    void applySnapshotRow (const juce::ValueTree& snapshot, int rowType);
    void storeRowToSnapshot (juce::ValueTree snapshot, int pattern, int rowType);
    static void writeRowToTree (const RowData& row, juce::ValueTree& tree, int pattern, const RowKeys& keys);
    static void writeIntRowToTree (const RowData& row, juce::ValueTree& tree, int pattern, const RowKeys& keys);
    void clearSnapshot (int slot);
    // Copies one pattern onto another as one step of the undo manager: its undo
    // gives the target pattern back what it held, and the main tree's live rows
    // too when it is the pattern they show. A slot copied onto itself reloads
    // the pattern from its snapshot and records nothing.
    void copySnapshot (int sourceSlot, int targetSlot);
    // The pattern a slot's "Copy" chose, kept across pastes and while the
    // editor is closed; -1 until the first copy (message thread).
    int patternCopySource = -1;

    // Lane editing (message thread): section 0..4 (gate, pitch, length, hold,
    // velocity; clamped), lane 0..3 and step 0..15 (outside: ignored).
    void copyCell (int section, int lane, int step);
    void pasteCell (int section, int lane, int step);
    void copyColumn (int section, int step);
    void pasteColumn (int section, int step);
    void copyLane (int section, int lane);
    void pasteLane (int section, int lane);
    void setLengthForOtherLanes (int section, int lane, int lastStep);
    float getDefaultValue (int section, int lane) const;

    // The lane letters' mute and solo gestures (message thread): each tells the
    // host of every switch it changes, and the exclusivity rule keeps out of it.
    // toggleMute inverts a lane's mute and clears every solo; soloLane leaves
    // one lane sounding, soloed; clearMuteSolo unmutes and unsolos every lane.
    // Each is one undo step of its own, whose undo and redo set all eight
    // switches back to what they were, again without the rule.
    void toggleMute (int lane);
    void soloLane (int lane);
    void clearMuteSolo();

    // Declared before everything that keeps a reference to it.
    GlobalData globalData;
    MidiFileGenerator midiFileGenerator { globalData };
    std::unique_ptr<MainEngine> mainEngine;
    MidiInputQueue midiInputQueue;
    std::atomic<int> midiSelectedPattern { 0 };
    // Raised with midiSelectedPattern when a note switched the pattern; taken
    // by the timer that writes it into the main tree.
    StampedRequest midiPatternRequest;

    // Per row type: the step value of a snapshot key that is missing.
    const std::array<float, 5> rowDefaultValues = defaultStepValueOfRow;
    // Per section: the step value a copy reads for a key the main tree lacks.
    const std::array<float, 5> cellFallbackValues = defaultStepValueOfRow;

    // The editing clipboard; -1 marks a slot never filled. The lane clipboard
    // holds the step values, the step locks, the play mode and the last step.
    static constexpr int laneClipboardSize = 34;
    std::array<std::array<float, 4>, 5> columnClipboard { emptySlots<4>(), emptySlots<4>(), emptySlots<4>(),
                                                          emptySlots<4>(), emptySlots<4>() };
    std::array<float, 5> cellClipboard = emptySlots<5>();
    int laneClipboardSection = -1;
    std::array<float, laneClipboardSize> laneClipboard = emptySlots<laneClipboardSize>();

    const std::array<juce::String, 4> soloParameterIds { LaneSwitchIds::solo[0], LaneSwitchIds::solo[1],
                                                         LaneSwitchIds::solo[2], LaneSwitchIds::solo[3] };
    const std::array<juce::String, 4> muteParameterIds { LaneSwitchIds::mute[0], LaneSwitchIds::mute[1],
                                                         LaneSwitchIds::mute[2], LaneSwitchIds::mute[3] };

    // The mute and solo switches, with the exclusivity rule and its guard.
    LaneSwitches laneSwitches;

protected:
    void resetLaneSwitchesToDefault() override;

private:
    template <size_t size>
    static constexpr std::array<float, size> emptySlots()
    {
        std::array<float, size> slots {};

        for (auto& slot : slots)
            slot = -1.0f;

        return slots;
    }

    // The main tree to write, in the shape a loaded tree gets (the live tree
    // itself when it has that shape, on the message thread; otherwise a copy),
    // and, unless a load still waiting is written, the engine's rows of the
    // pattern it shows, which the tree's snapshot of that pattern lags behind.
    struct StateToWrite
    {
        juce::ValueTree mainTree;
        juce::String presetName;
        int shownPattern = 0;
        std::optional<RowKeyValues> shownRows;
    };

    void buildMainTree();
    StateToWrite stateToWrite();
    void fillStateXml (juce::XmlElement& state, StateToWrite written);
    juce::ValueTree readableMainTree() const;
    // The preset name, or the one a state load not yet installed brings.
    juce::String presetNameAsSet() const;
    void storeCurrentPatternRows (juce::ValueTree& tree);
    // Returns whether there was a load to install.
    bool installWaitingStateLoad();
    enum class EngineData
    {
        toLoadFromTree,
        alreadyLoaded
    };

    void installStateLoad (const MessageThreadStateLoad& load, EngineData engineData);
    void applyToEngineData (const juce::ValueTree& loadedTree, const GlobalData::PatternRows& patternRows,
                            const juce::ValueTree& previousTree);
    void applyEngineKeysOfLoad (const juce::ValueTree& loadedTree);
    void storeAllRowsToSnapshot (int pattern);
    void applyAllRowsOfSnapshot (const juce::ValueTree& snapshot);

    // What one pattern holds: its snapshot, brought up to date when the main
    // tree shows the pattern, and then also the live rows as the tree has them.
    struct PatternContent
    {
        juce::ValueTree snapshot;
        juce::ValueTree liveRows; // invalid unless the main tree showed the pattern
    };

    class PatternReplacement;
    PatternContent takePatternContent (int pattern);
    // Gives a pattern that content: the snapshot's properties, the engine data,
    // and, when the main tree shows the pattern, its live rows (those given,
    // or else the snapshot's).
    void replacePatternContent (int pattern, const PatternContent& content);
    float readRowKey (const juce::Identifier& key, float fallback) const;
    void writeRowKey (const juce::Identifier& key, float value, juce::UndoManager* undo);
    void handleMidiInput (const juce::MidiBuffer& incoming);
    void takeLaneMutes() noexcept;
    juce::Optional<juce::AudioPlayHead::PositionInfo> hostPosition() const;
    const juce::String& laneSwitchId (int switchNumber) const noexcept;
    LaneSwitches::Parameters laneSwitchParameters();
    class LaneSwitchesEdit;
    void editLaneSwitches (std::function<LaneSwitches::Decision (LaneSwitches::Values)> gesture);
    void restoreParameters (const std::optional<ParameterStateXml::PlainValues>& values, LoadSource source);
    LaneSwitches::Values switchesOf (const ParameterStateXml::PlainValues& values) const;
    void drainMidiInputQueue();
    void writeMidiSelectedPattern();
    void postToEditor (int command);
    bool retryWhileUndoing (int timerId, int retryIntervalMs);
    void mirrorInMainTree (const juce::Identifier& property, int value);

    EditorFactory editorFactory = nullptr;
    double lastSampleRate = 8000.0;
    int lastBlockSize = 16;
    std::atomic<bool> prepared { false };
    juce::MidiBuffer engineMidi; // sized by prepareToPlay, so the engine's notes never allocate
    RendererPreparation rendererPreparation { midiFileGenerator };
    // The pattern whose rows the main tree's live rows are (message thread).
    int patternInMainTree = 0;
    // Cleared while the main tree takes values the engine data already holds.
    bool routeTreeChangesToEngine = true;
    std::unique_ptr<TreeMirror> mainTreeMirror;
    StateLoadHandOver stateLoads;
    Vst2HostTransport vst2Transport;
    PlayheadWakeUp playheadWakeUp;
    DeferredTimerStarts deferredTimers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

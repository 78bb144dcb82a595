#pragma once

#include "DeferredTimerStarts.h"
#include "GlobalData.h"
#include "MainEngine.h"
#include "MidiFileGenerator.h"
#include "MidiInputQueue.h"
#include "PluginSettingState.h"
#include "RendererPreparation.h"
#include "ZoParamBase.h"

#include <array>
#include <atomic>
#include <memory>

// The object the host talks to: owns the sequence model and engine, the
// parameters, the state trees and the settings for the plug-in's whole life,
// turns incoming MIDI into transposition, pattern selection and lane triggers,
// and writes the engine's notes into the host's MIDI stream.
class PluginProcessor : public juce::AudioProcessor,
                        public ZoParamBase,
                        public PluginSettingState,
                        public juce::Value::Listener
{
public:
    // Ids of the processor's one multi-timer.
    enum TimerId
    {
        drainMidiInputTimer = 1,
        editorRebindTimer = 2,
        editorRelayoutTimer = 4,
        muteSoloGuardTimer = 5,
        undoTransactionTimer = 7,
        editorUndoButtonsTimer = 8,
        clearUndoHistoryTimer = 9,
        midiPatternTimer = 15
    };

    // Command messages for an open editor.
    enum EditorCommand
    {
        rebindCommand = 1000,
        relayoutCommand = 1002,
        undoButtonsCommand = 1004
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

    void writeStateXml (juce::XmlElement& state);
    void loadStateFromXml (const juce::XmlElement* state);

    // Declared before everything that keeps a reference to it.
    GlobalData globalData;
    MidiFileGenerator midiFileGenerator { globalData };
    std::unique_ptr<MainEngine> mainEngine;
    MidiInputQueue midiInputQueue;
    std::atomic<int> midiSelectedPattern { 0 };

    const std::array<juce::String, 4> soloParameterIds { "A_p", "A_q", "A_r", "A_s" };
    const std::array<juce::String, 4> muteParameterIds { "A_l", "A_m", "A_n", "A_o" };

private:
    void buildMainTree();
    void handleMidiInput (const juce::MidiBuffer& incoming);
    void applySoloRule (int lane, bool soloOn);
    void applyMuteRule();
    void drainMidiInputQueue();
    void writeMidiSelectedPattern();
    void postToEditor (int command);
    bool retryWhileUndoing (int timerId, int retryIntervalMs);
    void setMainTreeNumber (const juce::Identifier& property, int value);

    double lastSampleRate = 8000.0;
    int lastBlockSize = 16;
    std::atomic<bool> prepared { false };
    std::atomic<bool> muteSoloRuleRunning { false };
    juce::MidiBuffer engineMidi; // sized once, so the engine's notes never allocate
    RendererPreparation rendererPreparation { midiFileGenerator };
    DeferredTimerStarts deferredTimers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

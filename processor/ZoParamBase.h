#pragma once

#include "QuilSeq_ParamProfile.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Everything around the automatable parameters: the table, the host parameters
// with their value-tree state, the undo manager shared with the main tree and
// the editor, and the index-to-ID list. Its bases make it the processor's
// multi-timer, parameter listener and tree listener; the processor supplies the
// callbacks.
//
// The parameter state records nothing in the undo manager: it would record
// every change, host automation included, whenever it next copies the values
// into its tree. The editor records the user's own parameter edits instead.
class ZoParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    explicit ZoParamBase (juce::AudioProcessor& processor);
    ~ZoParamBase() override;

    void timerCallback (int) override { }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { }

    // Connects this object to every parameter and pushes every default through
    // parameterChanged, so the engine data starts from the table's defaults.
    void initParameterIds();
    // Sets a parameter by index to a plain value (clamped into its range) and
    // notifies host and listeners. Indices outside the table are ignored.
    void setParameterByIndex (int index, float value);
    // New preset: every parameter back to its default, the lane switches last
    // and as one.
    void resetParametersToDefault();

    static double parseVersionNumber (const juce::String& version);

    QuilSeq_ParamProfile profile;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;
    juce::ValueTree mainTree;
    juce::StringArray parameterIds;

    const juce::String productTag { "QUENDRIL" };
    const juce::String presetExtension { ".qdx" };
    const juce::String presetWildcard { "*.qdx" };
    const juce::String defaultPresetExtension { ".qdxtemp" };

    static constexpr int undoUnitLimit = 200;
    static constexpr int minimumUndoTransactions = 30;

protected:
    virtual void resetLaneSwitchesToDefault();

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout() const;

    juce::CriticalSection resetLock;
};

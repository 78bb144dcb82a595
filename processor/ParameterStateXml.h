#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

// The parameters in the state document: the element "mainparams" with one
// "PARAM" child per parameter holding its ID and plain value, in the order the
// framework writes a fresh parameter state (by ID). Built from the parameters'
// current values, which any thread may read, never from the parameter state's
// tree, which only the message thread may touch.
namespace ParameterStateXml
{
using PlainValues = std::vector<std::optional<float>>;

std::unique_ptr<juce::XmlElement> write (juce::AudioProcessorValueTreeState& parameters, const juce::StringArray& ids);

// One value per ID, from the last "PARAM" child naming it; nothing for an ID
// that no child names or whose value is not a finite number.
PlainValues read (const juce::XmlElement& parameterState, const juce::StringArray& ids);

// Sets each parameter to its value (limited to its range), or to its default
// where there is none, without telling the host: restoring a state is not an
// edit the host should record. The parameter state's listeners are told; the
// parameters' own listeners (the host's wrapper, the editor's controls) are
// not. Returns the parameters whose value changed.
std::vector<juce::RangedAudioParameter*> restore (juce::AudioProcessorValueTreeState& parameters,
                                                  const juce::StringArray& ids, const PlainValues& values);

// Tells the host and the parameters' listeners the current values of these
// parameters, as changes the plug-in made itself: no change gesture, so a host
// records no automation for them. Not for the audio thread.
void announce (const std::vector<juce::RangedAudioParameter*>& changed);
} // namespace ParameterStateXml

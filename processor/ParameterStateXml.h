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
// edit the host should record. Listeners of the parameters are told.
void restore (juce::AudioProcessorValueTreeState& parameters, const juce::StringArray& ids, const PlainValues& values);
} // namespace ParameterStateXml

#pragma once

#include "QuilSeq_ParamProfile.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ParameterIds
{
// The ID of the parameter at a fixed position of the processor's parameter
// list (ParameterIndex), read from the processor that defines it.
inline juce::String at (juce::AudioProcessorValueTreeState& parameters, int index)
{
    const auto& list = parameters.processor.getParameters();

    if (auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (list[index]))
        return parameter->paramID;

    jassertfalse;
    return {};
}
} // namespace ParameterIds

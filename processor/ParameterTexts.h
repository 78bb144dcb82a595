#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The six ways a parameter value is shown to the host. Products are formed in
// single precision and then rounded down, so 0.26 reads "26" and -0.37 "-37%".
namespace ParameterTexts
{
using ValueToText = std::function<juce::String (float value, int maximumLength)>;

juce::String wholeNumber (float value, int maximumLength);
juce::String signedPercent (float value, int maximumLength);
juce::String percentNumber (float value, int maximumLength);
juce::String midiNumber (float value, int maximumLength);
juce::String onOff (float value, int maximumLength);

// Returns a function that keeps its own copy of the mode names.
ValueToText advanceMode();
} // namespace ParameterTexts

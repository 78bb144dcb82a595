#pragma once

#include "FuzzInput.h"

#include <juce_core/juce_core.h>

#include <memory>

// State documents for the playing fuzz script, drawn from the fuzz input: one
// to three patterns whose lanes have gates, holds, pitches, lengths, velocities,
// last steps and play modes of the input's choosing, a scale, a root key, and
// MIDI pattern selection on or off. The rows a held note needs (a hold on a
// gate, the same pitch again) are as likely as any other.
namespace PlayingStates
{
std::unique_ptr<juce::XmlElement> fromInput (FuzzInput& input);

// The document as a state chunk in the framework's wrapper.
juce::MemoryBlock chunkOf (const juce::XmlElement& document);
} // namespace PlayingStates

#pragma once

#include "MidiEventText.h"
#include "ScriptedPlayHead.h"

#include <memory>
#include <vector>

// One hosted plug-in instance with its transport: renders a stretch of time in
// blocks of given sizes, delivers scripted MIDI input at its sample times and
// collects the MIDI the plug-in sends, with the sample times of the whole run.
class HostSession
{
public:
    HostSession (std::unique_ptr<juce::AudioPluginInstance> instance, double sampleRate, int maximumBlockSize,
                 double bpm = 120.0);
    ~HostSession();

    juce::AudioPluginInstance& plugin() noexcept { return *instance; }
    ScriptedPlayHead& transport() noexcept { return playHead; }
    double getSampleRate() const noexcept { return sampleRate; }
    juce::int64 getSamplePosition() const noexcept { return position; }

    // Renders numSamples, cycling through the block sizes (each at most the
    // maximum block size). Input events are delivered in the block that holds
    // their sample time.
    std::vector<TimedMidiEvent> render (juce::int64 numSamples, const std::vector<int>& blockSizes,
                                        const std::vector<TimedMidiEvent>& input = {});
    // One block of the given size, which may be 0.
    std::vector<TimedMidiEvent> renderBlock (int numSamples, const juce::MidiBuffer& input = {});
    // One block while the transport stands where it is: the next block starts
    // at the same position (a host's record pre-roll, say).
    std::vector<TimedMidiEvent> renderStandingBlock (int numSamples);

    // The largest output sample of everything rendered so far; the input
    // channels are fed a constant level, so anything passed through shows.
    float getPeakOutputLevel() const noexcept { return peakOutput; }

    static constexpr float inputLevel = 0.25f;

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    ScriptedPlayHead playHead;
    double sampleRate;
    int maximumBlockSize;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::int64 position = 0;
    float peakOutput = 0.0f;
};

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A transport that a script moves: a fixed tempo and sample rate, playing or
// stopped, with the position of the current block's first sample.
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    ScriptedPlayHead (double sampleRate, double bpm);

    juce::Optional<PositionInfo> getPosition() const override;

    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }
    void setRecording (bool shouldRecord) noexcept { recording = shouldRecord; }
    void setSamplePosition (juce::int64 sample) noexcept { samplePosition = sample; }
    void setStartPpq (double ppq) noexcept { startPpq = ppq; }

    double getSamplesPerBeat() const noexcept { return sampleRate * 60.0 / bpm; }

private:
    double sampleRate;
    double bpm;
    double startPpq = 0.0;
    bool playing = true;
    bool recording = false;
    juce::int64 samplePosition = 0;
};

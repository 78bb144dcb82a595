#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The host's transport as the playing fuzz script moves it: playing or stopped,
// recording, tempo, a position in quarter notes that may jump anywhere (also
// before zero, as in a count-in), a loop the host jumps back at, and blocks in
// which the host reports no position or no tempo at all.
class FuzzTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    // Moves the position past a block of the given length, jumping back to the
    // loop start at the loop end as hosts do.
    void advance (int numSamples, double sampleRate);
    // How many samples of the next block fit before the loop end: hosts that cut
    // blocks at the loop end ask for no more. 0 when no loop end lies ahead.
    int samplesToLoopEnd (double sampleRate) const;

    void jumpTo (double ppq);

    // Whether the plug-in's engine can follow this block: the host reports a
    // playing transport with a finite position.
    bool enginePlays() const;
    // Playing at or after zero: the engine starts or goes on.
    bool engineRuns() const { return enginePlays() && ppq >= 0.0; }

    bool playing = false;
    bool recording = false;
    bool reportsPosition = true;
    bool reportsPpq = true;
    bool reportsTempo = true;
    double bpm = 120.0;
    double ppq = 0.0;
    long long timeInSamples = 0;
    bool looping = false;
    double loopStart = 0.0;
    double loopEnd = 4.0;
};

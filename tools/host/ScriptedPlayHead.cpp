/*
 * Reports a fixed 4/4 transport, deriving seconds and quarter-note position from the sample
 * position.
 */
#include "ScriptedPlayHead.h"

ScriptedPlayHead::ScriptedPlayHead (double rate, double tempo) : sampleRate (rate), bpm (tempo) { }

juce::Optional<juce::AudioPlayHead::PositionInfo> ScriptedPlayHead::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (playing);
    info.setIsRecording (recording);
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds (static_cast<double> (samplePosition) / sampleRate);

    // At 120 bpm and 48000 Hz a beat is 24000 samples. So sample 48000 with startPpq 0 gives ppq
    // 2, and the last bar start is 0.
    const double ppq = startPpq + static_cast<double> (samplePosition) / getSamplesPerBeat();
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setIsLooping (false);
    return info;
}

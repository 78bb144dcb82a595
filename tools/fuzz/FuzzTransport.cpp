/*
 * Keeps the host transport that the fuzz script moves and reports it to the plug-in: getPosition
 * reads the fields, advance moves them past each played block, and samplesToLoopEnd lets the
 * caller cut a block at the loop end.
 */
#include "FuzzTransport.h"

#include <cmath>

juce::Optional<juce::AudioPlayHead::PositionInfo> FuzzTransport::getPosition() const
{
    // An empty optional stands for a host that reports no position at all.
    if (!reportsPosition)
        return {};

    PositionInfo info;
    info.setIsPlaying (playing);
    info.setIsRecording (recording);
    info.setTimeInSamples (timeInSamples);
    info.setIsLooping (looping);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });

    if (reportsPpq)
        info.setPpqPosition (ppq);

    if (reportsTempo)
        info.setBpm (bpm);

    return info;
}

bool FuzzTransport::enginePlays() const
{
    return reportsPosition && playing && reportsPpq && std::isfinite (ppq);
}

void FuzzTransport::advance (int numSamples, double sampleRate)
{
    if (!playing)
        return;

    timeInSamples += numSamples;

    if (!std::isfinite (ppq) || !std::isfinite (bpm))
        return;

    const double before = ppq;
    ppq += numSamples * bpm / (60.0 * sampleRate);

    // Wraps only when this block crossed the loop end from before it: with a loop of 0..4 at 120
    // BPM and 48 kHz, 24000 samples move ppq 3.5 to 4.5, which becomes 0.5.
    if (looping && loopEnd > loopStart && before < loopEnd && ppq >= loopEnd)
        ppq = loopStart + std::fmod (ppq - loopEnd, loopEnd - loopStart);
}

int FuzzTransport::samplesToLoopEnd (double sampleRate) const
{
    if (!playing || !looping || !(loopEnd > ppq) || !(bpm > 0.0) || !std::isfinite (bpm))
        return 0;

    const double samples = std::ceil ((loopEnd - ppq) * 60.0 * sampleRate / bpm);
    // Returns 0 rather than overflow an int when the end lies too far ahead.
    return samples < 1.0e9 ? static_cast<int> (samples) : 0;
}

void FuzzTransport::jumpTo (double position)
{
    ppq = position;
}

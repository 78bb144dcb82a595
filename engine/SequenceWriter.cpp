/*
 * Turns rendered MIDI blocks into a tick-stamped sequence. start fixes the tempo, bar count and
 * tick limits. Each addBlock converts its events' sample positions to ticks until the end tick is
 * reached. publish pairs note-ons with note-offs and swaps the result into the published sequence,
 * so calls run start, then addBlock repeatedly, then publish.
 */
#include "SequenceWriter.h"

#include "NotePairing.h"
#include "RenderLimits.h"

#include <cmath>

namespace
{
// Fractions of the final bar: no note starts after the first, the recording ends
// at the second, and notes still sounding then are ended ten ticks before it.
constexpr double noteOnLimitInBar = 0.9945;
constexpr double endInBar = 0.9997;
constexpr double closingTicksBeforeEnd = 10.0;

constexpr int maximumTempoMicroseconds = 0xffffff;

int microsecondsPerQuarterNote (double bpm) noexcept
{
    // At 120 bpm this gives 60000 / 120 * 1000 = 500000; the clamp keeps the value within
    // 1..0xffffff, the range of the three-byte MIDI tempo field.
    return juce::jlimit (1, maximumTempoMicroseconds, static_cast<int> (60000.0 / bpm * 1000.0));
}
} // namespace

void SequenceWriter::prepare (double newSampleRate) noexcept
{
    sampleRate = RenderLimits::sampleRate (newSampleRate);
}

void SequenceWriter::start (double bpm, int numBars)
{
    tempo = RenderLimits::tempo (bpm);
    bars = juce::jlimit (1, RenderLimits::maximumBars, numBars);
    // At 120 bpm and 48000 Hz a quarter note lasts 24000 samples, so 960 / 24000 = 0.04 ticks per
    // sample.
    ticksPerSample = ticksPerQuarterNote / (60.0 / tempo * sampleRate);

    samplePos = 0;
    workSequence.clear();
    publishedSequence.clear();
    workSequence.addEvent (juce::MidiMessage::tempoMetaEvent (microsecondsPerQuarterNote (tempo)), 0.0);

    // For two bars: lastBarStart 3840, noteOnLimit 7658.88, endTick 7678.848.
    const double lastBarStart = (bars - 1) * ticksPerBar;
    noteOnLimit = lastBarStart + noteOnLimitInBar * ticksPerBar;
    endTick = lastBarStart + endInBar * ticksPerBar;
    recording = true;
}

void SequenceWriter::addBlock (const juce::MidiBuffer& block, int numSamples)
{
    if (!recording)
        return;

    for (const auto metadata : block)
    {
        const double tick = static_cast<double> (samplePos + metadata.samplePosition) * ticksPerSample;

        // The first event at or past endTick stops the recording; the rest of this block and all
        // later blocks are dropped.
        if (tick >= endTick)
        {
            recording = false;
            return;
        }

        auto message = metadata.getMessage();

        if (message.isNoteOn() && tick >= noteOnLimit)
            continue;

        message.setTimeStamp (tick);
        workSequence.addEvent (message);
    }

    // Negative lengths never move the position back.
    samplePos += std::max (numSamples, 0);

    if (static_cast<double> (samplePos) * ticksPerSample >= endTick)
        recording = false;
}

void SequenceWriter::publish()
{
    recording = false;
    // Notes still open are closed at floor(endTick) - 10, for two bars 7668.
    auto paired = pairNoteMessages (workSequence, std::floor (endTick) - closingTicksBeforeEnd);
    workSequence.clear();

    // More than one event means something besides the tempo event was recorded.
    if (paired.getNumEvents() > 1)
        publishedSequence.swapWith (paired);
}

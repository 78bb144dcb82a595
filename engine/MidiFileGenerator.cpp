#include "MidiFileGenerator.h"

#include "RenderLimits.h"

namespace
{
constexpr int beatsPerBar = 4;
constexpr int midiBufferBytes = 8192;
constexpr double defaultSampleRate = 48000.0;
} // namespace

MidiFileGenerator::MidiFileGenerator (GlobalData& data) : globalData (data), core (data, timing, true)
{
    // A render before the host's preparation still has a clock and blocks to run.
    prepare (defaultSampleRate, RenderLimits::fallbackBlockSize);
}

void MidiFileGenerator::prepare (double sampleRate, int blockSize)
{
    const double rate = RenderLimits::sampleRate (sampleRate);
    core.prepare (rate, RenderLimits::blockSize (blockSize));
    writer.prepare (rate);
    blockMidi.ensureSize (midiBufferBytes);
    reset();
}

void MidiFileGenerator::reset()
{
    resetEngine();
    writer.restart();
}

void MidiFileGenerator::resetEngine() noexcept
{
    core.reset();
    core.sounding.clear();
}

void MidiFileGenerator::generateSequence (int bars)
{
    globalData.renderBusy = true;
    globalData.renderDone = false;

    // Every render starts from the first step of every row, whatever the live
    // engine plays; rows in random order draw a new order each time.
    resetEngine();
    const double tempo = RenderLimits::tempo (globalData.tempoBpm);
    writer.start (tempo, bars);

    if (bars > 0)
        render (std::min (bars, RenderLimits::maximumBars), tempo);

    writer.publish();

    globalData.renderBusy = false;
    globalData.renderDone = true;
}

void MidiFileGenerator::render (int bars, double tempo)
{
    const int blockSize = core.getMaximumBlockSize();
    const double samplesPerBeat = core.getSampleRate() * 60.0 / tempo;
    const double endBeat = static_cast<double> (beatsPerBar) * bars;

    // One block more than the bars, so that every note can end.
    const auto totalSamples = bars * static_cast<juce::int64> (samplesPerBeat) * beatsPerBar + blockSize;

    EngineCore::BlockSettings settings;
    settings.tempo = static_cast<float> (tempo);
    settings.inverseTempo = static_cast<float> (1.0 / tempo);
    settings.scale = &globalData.scaleData.messageTables();

    for (juce::int64 done = 0; done < totalSamples;)
    {
        const auto numSamples = static_cast<int> (std::min<juce::int64> (blockSize, totalSamples - done));
        done += numSamples;
        renderBlock (settings, numSamples, done >= totalSamples);

        // The clock never runs into the bar after the last one.
        const double blockBeats = numSamples / samplesPerBeat;
        settings.positionInBeats =
            std::max (0.0, std::min (settings.positionInBeats + blockBeats, endBeat - blockBeats));
    }
}

void MidiFileGenerator::renderBlock (const EngineCore::BlockSettings& settings, int numSamples, bool lastBlock)
{
    blockMidi.clear();
    const int lastChunk = core.playBlock (blockMidi, settings, numSamples, [] (int, int) {});

    // Every note still sounding ends within the last block.
    if (lastBlock)
    {
        MidiNoteWriter out (blockMidi, numSamples - lastChunk);
        core.sounding.flushNotes (out, lastChunk);
    }

    writer.addBlock (blockMidi, numSamples);
}

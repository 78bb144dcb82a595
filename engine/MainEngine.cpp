#include "MainEngine.h"

#include "FloatCompare.h"

#include <cmath>

namespace
{
constexpr float loopStartGuardBeats = 0.4f;
constexpr double firstAlignmentWindow = 0.09;
constexpr float alignmentWindow = 0.1f;
constexpr double loopEndGuardBeats = 0.05;
constexpr double loopStartWindowBeats = 0.5;
constexpr double minimumTempo = 10.0;
} // namespace

MainEngine::MainEngine (GlobalData& data) : globalData (data), core (data, data.timing, false) { }

void MainEngine::prepare (double sampleRate, int maximumBlockSize)
{
    core.prepare (sampleRate, maximumBlockSize);
    reset();
}

void MainEngine::reset() noexcept
{
    core.reset();
    wasStopped = false;
    loopEndPending = false;

    // Notes that sound now get their note-offs at the start of the next block.
    for (const auto& event : core.sounding.events())
        notesAwaitingRelease.add (event);

    core.sounding.clear();
}

void MainEngine::processBlock (juce::MidiBuffer& midi, const Position& position, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    const auto host = readHost (position);

    std::array<int, SequenceLimits::numLanes> triggerSamples {};

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        triggerSamples[lane] =
            globalData.laneTrigger[lane].exchange (false) ? globalData.laneTriggerSample[lane].get() : -1;

    // Blocks longer than prepared are played as several shorter ones.
    const int chunkSize = core.getMaximumBlockSize();
    const double beatsPerSample = std::max (globalData.tempoBpm.get(), minimumTempo) / (60.0 * core.getSampleRate());

    for (int offset = 0; offset < numSamples; offset += chunkSize)
    {
        const int length = std::min (chunkSize, numSamples - offset);
        auto chunkHost = host;
        chunkHost.ppq += offset * beatsPerSample;

        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            if (triggerSamples[lane] >= offset && triggerSamples[lane] < offset + length)
            {
                globalData.laneTriggerSample[lane] = triggerSamples[lane] - offset;
                globalData.laneTrigger[lane] = true;
            }
        }

        processChunk (midi, chunkHost, offset, length);
    }
}

MainEngine::HostState MainEngine::readHost (const Position& position) noexcept
{
    HostState host;

    if (!position.hasValue() || !position->getIsPlaying())
        return host;

    const auto ppq = position->getPpqPosition();

    if (!ppq.hasValue() || !std::isfinite (*ppq))
        return host;

    host.playing = true;
    host.ppq = *ppq;

    if (const auto tempo = position->getBpm(); tempo.hasValue() && std::isfinite (*tempo) && *tempo > 0.0)
    {
        if (!approximatelyEqualDefault (*tempo, globalData.tempoBpm.get()))
        {
            globalData.tempoBpm = *tempo;
            globalData.inverseBpm = 1.0 / std::max (*tempo, minimumTempo);
            core.setBpm (*tempo);
        }
    }

    if (const auto loop = position->getLoopPoints())
    {
        host.loopStart = loop->ppqStart;
        host.loopEnd = loop->ppqEnd;
        host.looping = position->getIsLooping() && host.ppq >= host.loopStart && host.ppq <= host.loopEnd;
    }

    return host;
}

bool MainEngine::decideStart (const HostState& host) noexcept
{
    const bool beforeLoopStart = barSync && host.ppq < host.loopStart
                                 && std::abs (host.ppq - host.loopStart) < static_cast<double> (loopStartGuardBeats);
    const double beatFraction = host.ppq - std::floor (host.ppq);
    bool started = false;

    if (host.ppq < 0.0 || beforeLoopStart)
        started = false;
    else if (!barSync)
        started = true;
    else if (waitForStart)
    {
        waitForStart = false;
        aligned = beatFraction < firstAlignmentWindow;
        started = aligned;
    }
    else if (aligned)
        started = true;
    else if (beatFraction < static_cast<double> (alignmentWindow))
    {
        aligned = true;
        started = true;
    }

    if (started && wasStopped)
        reset();

    return started;
}

void MainEngine::processChunk (juce::MidiBuffer& midi, const HostState& host, int offset, int numSamples) noexcept
{
    MidiNoteWriter out (midi, offset);
    const bool started = host.playing && decideStart (host);

    releaseNotesAwaitingRelease (out);
    globalData.running = started;

    if (started)
        runningChunk (out, host, numSamples);
    else
        stoppedChunk (out, host, numSamples);

    globalData.forcePatternReload = false;
}

void MainEngine::releaseNotesAwaitingRelease (MidiNoteWriter& out) noexcept
{
    for (const auto& event : notesAwaitingRelease)
        out.noteOff (event.channel, event.note, 0);

    notesAwaitingRelease.clear();
}

void MainEngine::runningChunk (MidiNoteWriter& out, const HostState& host, int numSamples) noexcept
{
    globalData.blockSize = numSamples;
    notesArmed = true;
    allNotesOffCountdown = allNotesOffDelay;

    watchLoop (host, numSamples);

    if (globalData.patternChanged.exchange (false))
        core.sounding.clearHolds();

    core.renderTicks (host.ppq, true, static_cast<float> (globalData.tempoBpm.get()),
                      static_cast<float> (globalData.inverseBpm.get()), numSamples);
    core.runLanes (loopEndPending, globalData.scaleData.audioTables(), numSamples);

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        if (globalData.laneMute[lane])
            core.sounding.clearHoldsOfLane (lane);

    core.sounding.emitNoteOns (core.newEvents, out, numSamples);
    core.sounding.emitNoteOffs (out, numSamples);

    if (flushRequested.exchange (false))
        core.sounding.flushNotes (out, numSamples);
}

void MainEngine::watchLoop (const HostState& host, int numSamples) noexcept
{
    // Without a loop nothing may keep the clock steps suppressed.
    if (!host.looping)
    {
        loopEndPending = false;
        return;
    }

    const double samplesPerBeat = core.getSampleRate() / (std::max (globalData.tempoBpm.get(), minimumTempo) / 60.0);

    if (host.loopEnd - (host.ppq + numSamples / samplesPerBeat) < loopEndGuardBeats)
        loopEndPending = true;

    if (loopEndPending
        && (approximatelyEqualDefault (host.ppq, host.loopStart) || host.ppq - host.loopStart < loopStartWindowBeats
            || lastPpq >= host.ppq))
        loopEndPending = false;

    lastPpq = host.ppq;
}

void MainEngine::stoppedChunk (MidiNoteWriter& out, const HostState& host, int numSamples) noexcept
{
    const bool countIn = host.playing && host.ppq < 0.0;

    if (!countIn)
    {
        wasStopped = true;
        waitForStart = true;
        core.sounding.releaseAllAt (out, std::max (numSamples - 1, 0));

        if (notesArmed)
        {
            allNotesOffCountdown -= numSamples;

            if (allNotesOffCountdown < 0)
            {
                for (int note = 0; note < 128; ++note)
                    out.noteOff (1, note, 0);

                notesArmed = false;
            }
        }
    }

    for (auto& trigger : globalData.laneTrigger)
        trigger = false;
}

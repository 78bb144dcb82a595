/*
 * Drives the EngineCore from the host's transport, one block at a time. processBlock reads
 * position, tempo and loop, takes the lane triggers, decides whether to play and first sends the
 * note-offs left over from a reset. It then runs runningBlock, which watches the loop, plays the
 * core and re-posts triggers chunk by chunk, or stoppedBlock, which ends sounding notes and later
 * sweeps every key. Flags carried between blocks (alignment, loop end, last position, countdown)
 * decide what the next block does.
 */
#include "MainEngine.h"

#include "FloatCompare.h"

#include <cmath>

namespace
{
// These windows are in beats, the same unit as the host's ppq, and are used by decideStart and
// watchLoop.
constexpr float loopStartGuardBeats = 0.4f;
constexpr double firstAlignmentWindow = 0.09;
constexpr float alignmentWindow = 0.1f;
constexpr double loopEndGuardBeats = 0.05;
constexpr double loopStartWindowBeats = 0.5;
constexpr double minimumTempo = EngineTiming::minimumTempo;
} // namespace

int MainEngine::midiBytesToReserve (double sampleRate, int blockSize) noexcept
{
    // The shortest step: a 128th note at the fastest tempo. A lane starts at
    // most one note per step, plus one carried over from the block before.
    constexpr double shortestStepInBeats = 4.0 / 128.0;
    const double shortestStep = std::max (sampleRate, 1.0) * 60.0 / EngineTiming::maximumTempo * shortestStepInBeats;
    // This counts the shortest steps that fit in the block, rounded up, plus one. If a shortest
    // step were 200 samples, a 512-sample block would give ceil(2.56) + 1 = 4 steps.
    const int steps = static_cast<int> (std::ceil (std::max (blockSize, 1) / std::max (shortestStep, 1.0))) + 1;
    const int noteOns = SequenceLimits::numLanes * (steps + 1);
    // Every note started, every note still sounding and every note waiting for
    // its release can end in one block, and a stopped engine sweeps all 128.
    const int noteOffs = noteOns + 2 * static_cast<int> (NoteEventList::capacity) + 128;
    // This is the space MidiBuffer keeps per short message: a 4-byte sample position, a 2-byte
    // size and 3 data bytes, 9 bytes in all.
    constexpr int bytesPerEvent = static_cast<int> (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;
    return (noteOns + noteOffs) * bytesPerEvent;
}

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

// forcePatternReload is cleared only after the whole block, so a forced reload is seen during
// exactly one block.
void MainEngine::processBlock (juce::MidiBuffer& midi, const Position& position, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    const auto host = readHost (position);
    takeLaneTriggers();

    const bool started = host.playing && decideStart (host);
    MidiNoteWriter out (midi, 0);
    // Leftover releases go out at offset 0, ahead of anything this block adds.
    releaseNotesAwaitingRelease (out);
    globalData.running = started;

    if (started)
        runningBlock (midi, host, numSamples);
    else
        stoppedBlock (out, host, numSamples);

    globalData.forcePatternReload = false;
}

// Every lane's trigger is consumed here, before anything runs. Each lane gets the trigger's sample
// (negatives raised to 0), or -1 for no trigger.
void MainEngine::takeLaneTriggers() noexcept
{
    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        triggerSamples[lane] =
            globalData.laneTrigger[lane].exchange (false) ? std::max (globalData.laneTriggerSample[lane].get(), 0) : -1;
}

// A trigger is re-posted only to the chunk that holds its sample, rebased to that chunk. For
// example, sample 300 with chunks [0,256) and [256,512) goes to the second chunk as 44. Samples
// past the block are never delivered.
void MainEngine::deliverLaneTriggers (int offset, int numSamples) noexcept
{
    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
    {
        const int sample = triggerSamples[lane];
        if (sample >= offset && sample < offset + numSamples)
        {
            globalData.laneTriggerSample[lane] = sample - offset;
            globalData.laneTrigger[lane] = true;
        }
    }
}

MainEngine::HostState MainEngine::readHost (const Position& position) noexcept
{
    HostState host;

    // Without playback or a finite ppq, the host counts as stopped. A missing tempo leaves the
    // previous one in place.
    if (!position.hasValue() || !position->getIsPlaying())
        return host;

    const auto ppq = position->getPpqPosition();

    if (!ppq.hasValue() || !std::isfinite (*ppq))
        return host;

    host.playing = true;
    host.ppq = *ppq;

    // Whatever tempo a host reports plays within the engine's limits: a negative
    // or zero one, or one that is not a number, at the slowest.
    if (const auto tempo = position->getBpm(); tempo.hasValue())
    {
        globalData.tempoBpm = EngineTiming::playableTempo (*tempo);
        globalData.inverseBpm = 1.0 / globalData.tempoBpm;
    }

    if (const auto loop = position->getLoopPoints())
    {
        host.loopStart = loop->ppqStart;
        host.loopEnd = loop->ppqEnd;
        // Looping only counts while the position lies between the loop points.
        host.looping = position->getIsLooping() && host.ppq >= host.loopStart && host.ppq <= host.loopEnd;
    }

    return host;
}

// With barSync off, any block at ppq 0 or later plays. With it on, the first playing block after a
// stop starts only within 0.09 beats after a beat; otherwise play begins at the first block less
// than 0.1 beats past a beat. Blocks within 0.4 beats before the loop start are always held back.
// For example, ppq 3.95 with the loop at 4.0 waits, and 4.05 starts.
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

    // The first started block after a stop resets the engine, which queues note-offs for anything
    // still sounding.
    if (started && wasStopped)
        reset();

    return started;
}

void MainEngine::releaseNotesAwaitingRelease (MidiNoteWriter& out) noexcept
{
    for (const auto& event : notesAwaitingRelease)
        out.noteOff (event.channel, event.note, 0);

    notesAwaitingRelease.clear();
}

void MainEngine::runningBlock (juce::MidiBuffer& midi, const HostState& host, int numSamples) noexcept
{
    globalData.blockSize = numSamples;
    // Each running block re-arms the all-notes-off sweep with a full countdown, so it only fires
    // after this many stopped samples in a row.
    notesArmed = true;
    allNotesOffCountdown = allNotesOffDelay;

    watchLoop (host, numSamples);

    if (globalData.patternChanged.exchange (false))
        core.sounding.clearHolds();

    EngineCore::BlockSettings settings;
    settings.positionInBeats = host.ppq;
    settings.tempo = static_cast<float> (globalData.tempoBpm.get());
    settings.inverseTempo = static_cast<float> (globalData.inverseBpm.get());
    settings.loopEndPending = loopEndPending;
    settings.scale = &globalData.scaleData.audioTables();

    // The callback runs once per chunk. Clearing the flag from the second chunk on means only the
    // first chunk reloads, and a muted lane loses its holds in every chunk.
    const int lastChunk = core.playBlock (midi, settings, numSamples,
                                          [this] (int offset, int length)
                                          {
                                              if (offset > 0)
                                                  globalData.forcePatternReload =
                                                      false; // reloads once, with the block's first chunk

                                              deliverLaneTriggers (offset, length);

                                              for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
                                                  if (globalData.laneMute[lane])
                                                      core.sounding.clearHoldsOfLane (lane);
                                          });

    if (flushRequested.exchange (false))
    {
        // The writer starts where the last chunk begins (numSamples minus its length), so the
        // flushed note-offs land inside that chunk.
        MidiNoteWriter out (midi, numSamples - lastChunk);
        core.sounding.flushNotes (out, lastChunk);
    }
}

void MainEngine::watchLoop (const HostState& host, int numSamples) noexcept
{
    // Without a loop nothing may keep the clock steps suppressed.
    if (!host.looping)
    {
        loopEndPending = false;
        return;
    }

    // For example, at 48000 Hz and 120 bpm, a beat is 24000 samples, so a 512-sample block spans
    // about 0.021 beats.
    const double samplesPerBeat = core.getSampleRate() / (std::max (globalData.tempoBpm.get(), minimumTempo) / 60.0);

    // This flags the loop end once the block's end falls within 0.05 beats of it. With the loop
    // ending at 8.0 and ppq at 7.96, the block ends near 7.981, which leaves 0.019 beats.
    if (host.loopEnd - (host.ppq + numSamples / samplesPerBeat) < loopEndGuardBeats)
        loopEndPending = true;

    // The flag clears once the position is back at, or less than half a beat after, the loop
    // start, or when ppq has not moved forward since the last block.
    if (loopEndPending
        && (approximatelyEqualDefault (host.ppq, host.loopStart) || host.ppq - host.loopStart < loopStartWindowBeats
            || lastPpq >= host.ppq))
        loopEndPending = false;

    lastPpq = host.ppq;
}

void MainEngine::stoppedBlock (MidiNoteWriter& out, const HostState& host, int numSamples) noexcept
{
    const bool countIn = host.playing && host.ppq < 0.0;

    // During a count-in (playing with a negative ppq), nothing is released and the start state is
    // kept.
    if (!countIn)
    {
        wasStopped = true;
        waitForStart = true;
        core.sounding.releaseAllAt (out, numSamples - 1);

        if (notesArmed)
        {
            // With 512-sample blocks, the 1024 countdown falls to 512, then 0, then -512, so the
            // sweep of all 128 keys on channel 1 goes out in the third stopped block, and only
            // once.
            allNotesOffCountdown -= numSamples;

            if (allNotesOffCountdown < 0)
            {
                for (int note = 0; note < 128; ++note)
                    out.noteOff (1, note, 0);

                notesArmed = false;
            }
        }
    }

    // Triggers taken in a block that does not run are dropped rather than carried to the next one.
    triggerSamples.fill (-1);
}

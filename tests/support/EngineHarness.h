/*
 * Drives a MainEngine over a GlobalData with a scripted transport and collects the notes it
 * writes. play splits a span into blocks, and playBlock turns each block's MIDI buffer into
 * PlayedEvents with absolute sample times. playBlockInto fills in the play-head position, runs the
 * engine, then advances the sample count and, while playing, the beat position, wrapping it inside
 * the loop. The setters build parameter IDs from a row prefix, lane letter and field, and write
 * them through GlobalData.
 */
#pragma once

#include "GlobalData.h"
#include "MainEngine.h"

#include <ostream>
#include <vector>

// One note message the engine wrote, at its absolute sample time.
struct PlayedEvent
{
    long long sample = 0;
    bool noteOn = false;
    int note = 0;
    int velocity = 0;
    int channel = 0;

    bool operator== (const PlayedEvent& other) const
    {
        return sample == other.sample && noteOn == other.noteOn && note == other.note && velocity == other.velocity
               && channel == other.channel;
    }
};

inline void PrintTo (const PlayedEvent& event, std::ostream* out)
{
    *out << (event.noteOn ? "on " : "off ") << event.note << " @" << event.sample << " v" << event.velocity << " ch"
         << event.channel;
}

// Drives a MainEngine headless with a scripted transport: the position of each
// block follows from the samples played so far, unless the test moves it.
class EngineHarness
{
public:
    explicit EngineHarness (double sampleRate = 48000.0, int maximumBlockSize = 512) : rate (sampleRate)
    {
        data.setValueFromId ("A_a", 7.0f);
        engine.prepare (sampleRate, maximumBlockSize);
        // Reserves MIDI buffer storage before any processing, so adding events during a block need
        // not allocate.
        midi.ensureSize (16384);
    }

    // Plays numSamples in blocks of blockSize; returns what the engine wrote.
    std::vector<PlayedEvent> play (long long numSamples, int blockSize)
    {
        std::vector<PlayedEvent> events;

        for (long long done = 0; done < numSamples; done += blockSize)
        {
            // The last block takes what remains: 1000 samples in blocks of 256 play as 256, 256,
            // 256 and 232.
            const int length = static_cast<int> (std::min<long long> (blockSize, numSamples - done));
            auto block = playBlock (length);
            events.insert (events.end(), block.begin(), block.end());
        }

        return events;
    }

    std::vector<PlayedEvent> playBlock (int numSamples)
    {
        // Taken before playBlockInto advances samplePosition, so each event's time is the block
        // start plus its offset within the block.
        const auto blockStart = samplePosition;
        playBlockInto (numSamples);

        std::vector<PlayedEvent> events;

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();
            events.push_back ({ blockStart + metadata.samplePosition, message.isNoteOn(), message.getNoteNumber(),
                                static_cast<int> (message.getVelocity()), message.getChannel() });
        }

        return events;
    }

    // Plays one block into `midi` without collecting anything (allocation free).
    void playBlockInto (int numSamples)
    {
        juce::AudioPlayHead::PositionInfo position;
        position.setIsPlaying (playing);
        position.setBpm (tempo);
        position.setPpqPosition (ppq);

        // Equal loop points, 0 and 0 by default, mean that no loop is reported.
        if (loopEnd > loopStart)
        {
            position.setIsLooping (true);
            position.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });
        }

        // Cleared for each block, so midi holds only the latest block's events.
        midi.clear();
        engine.processBlock (midi, position, numSamples);
        samplePosition += numSamples;

        if (playing)
        {
            // The engine was given the beat at the block's start. At 48000 Hz and 120 BPM, a
            // 256-sample block adds 256 / 24000 ≈ 0.0107 beats. Passing the loop end subtracts the
            // loop length once, so with a loop from 4 to 8 a position of 8.01 becomes 4.01.
            ppq += numSamples / samplesPerBeat();

            if (loopEnd > loopStart && ppq >= loopEnd)
                ppq -= loopEnd - loopStart;
        }
    }

    double samplesPerBeat() const { return rate * 60.0 / tempo; }

    void setStep (const char* rowPrefix, char lane, int step, float value)
    {
        // Steps 0 to 15 map to fields i10 to i25, so step 0 of lane A in the C_ row is C_A_i10.
        data.setValueFromId (
            juce::String (rowPrefix) + juce::String::charToString (lane) + "_i" + juce::String (step + 10), value);
    }

    void setRowField (const char* rowPrefix, char lane, char field, float value)
    {
        data.setValueFromId (juce::String (rowPrefix) + juce::String::charToString (lane) + "_"
                                 + juce::String::charToString (field),
                             value);
    }

    // A chromatic pitch value whose note is 24 + step, so the notes a lane plays
    // spell out the steps its pitch row took.
    static float pitchOfStep (int step) { return (static_cast<float> (step) + 0.5f) / 47.5f; }

    void spellPitchSteps (char lane)
    {
        for (int step = 0; step < 16; ++step)
            setStep ("C_", lane, step, pitchOfStep (step));
    }

    void setAllGates (char lane, bool on)
    {
        for (int step = 0; step < 16; ++step)
            setStep ("B_", lane, step, on ? 1.0f : 0.0f);
    }

    double rate;
    double tempo = 120.0;
    double ppq = 0.0;
    bool playing = true;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    long long samplePosition = 0;
    GlobalData data;
    // Declared after data so that data exists before the engine that is constructed with it.
    MainEngine engine { data };
    juce::MidiBuffer midi;
};

// Keeps only the sample times of note-ons, in the order they were played.
inline std::vector<long long> noteOnSamples (const std::vector<PlayedEvent>& events)
{
    std::vector<long long> samples;

    for (const auto& event : events)
        if (event.noteOn)
            samples.push_back (event.sample);

    return samples;
}

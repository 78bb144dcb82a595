#pragma once

#include "EngineHarness.h"
#include "MidiFileGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// One note message of a rendered sequence, at its tick.
struct TickEvent
{
    double tick = 0.0;
    bool noteOn = false;
    int note = 0;
    int velocity = 0;
    int channel = 0;
};

inline std::vector<TickEvent> noteEventsOf (const juce::MidiMessageSequence& sequence)
{
    std::vector<TickEvent> events;

    for (const auto* holder : sequence)
    {
        const auto& message = holder->message;

        if (message.isNoteOnOrOff())
            events.push_back ({ message.getTimeStamp(), message.isNoteOn(), message.getNoteNumber(),
                                static_cast<int> (message.getVelocity()), message.getChannel() });
    }

    return events;
}

inline std::vector<TickEvent> noteOnsOf (const juce::MidiMessageSequence& sequence)
{
    std::vector<TickEvent> noteOns;

    for (const auto& event : noteEventsOf (sequence))
        if (event.noteOn)
            noteOns.push_back (event);

    return noteOns;
}

// Live events at their ticks: samples times ticks per sample.
inline std::vector<TickEvent> liveEventsInTicks (const std::vector<PlayedEvent>& played, double ticksPerSample)
{
    std::vector<TickEvent> events;

    for (const auto& event : played)
        events.push_back ({ static_cast<double> (event.sample) * ticksPerSample, event.noteOn, event.note,
                            event.velocity, event.channel });

    return events;
}

// Every note-on is followed by a note-off of its channel and number before the
// same note starts again, and no note-off comes without a sounding note.
inline void expectEveryNoteOnHasItsNoteOff (const juce::MidiMessageSequence& sequence)
{
    std::map<std::pair<int, int>, double> sounding;

    for (const auto& event : noteEventsOf (sequence))
    {
        const auto key = std::make_pair (event.channel, event.note);
        const bool isSounding = sounding.count (key) > 0;

        if (event.noteOn)
        {
            EXPECT_FALSE (isSounding) << "note " << event.note << " struck again at tick " << event.tick
                                      << " without a note-off";
            sounding[key] = event.tick;
        }
        else
        {
            EXPECT_TRUE (isSounding) << "note-off of silent note " << event.note << " at tick " << event.tick;
            sounding.erase (key);
        }
    }

    for (const auto& [key, tick] : sounding)
        ADD_FAILURE() << "note " << key.second << " from tick " << tick << " has no note-off";
}

// A harness whose data also feeds an offline renderer, prepared like the live
// engine: 120 BPM at 48 kHz with the default division unless a test changes it.
struct RenderFixture
{
    explicit RenderFixture (double sampleRate = 48000.0, int blockSize = 512) : harness (sampleRate, blockSize)
    {
        harness.data.tempoBpm = harness.tempo;
        generator.prepare (sampleRate, blockSize);
    }

    const juce::MidiMessageSequence& render (int bars)
    {
        generator.generateSequence (bars);
        return generator.getPublishedSequence();
    }

    void setLaneStep (char lane, int step, bool gate, float pitch, float length = 0.5f)
    {
        harness.setStep ("B_", lane, step, gate ? 1.0f : 0.0f);
        harness.setStep ("C_", lane, step, pitch);
        harness.setStep ("D_", lane, step, length);
    }

    EngineHarness harness;
    MidiFileGenerator generator { harness.data };
};

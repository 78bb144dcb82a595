#include "SoundingNotes.h"

#include <algorithm>

namespace
{
int limitToBlock (int sample, int numSamples) noexcept
{
    return std::clamp (sample, 0, std::max (numSamples - 1, 0));
}

bool isSameKey (const NoteEvent& a, const NoteEvent& b) noexcept
{
    return a.note == b.note && a.channel == b.channel;
}

juce::uint8 velocityByte (float velocity) noexcept
{
    return static_cast<juce::uint8> (juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f)));
}
} // namespace

void MidiNoteWriter::noteOn (int channel, int note, float velocity, int sample)
{
    buffer.addEvent (juce::MidiMessage::noteOn (juce::jlimit (1, 16, channel), note & 0x7f, velocityByte (velocity)),
                     offset + sample);
}

void MidiNoteWriter::noteOff (int channel, int note, int sample)
{
    buffer.addEvent (juce::MidiMessage::noteOff (juce::jlimit (1, 16, channel), juce::jlimit (0, 127, note) & 0x7f,
                                                 juce::uint8 { 0 }),
                     offset + sample);
}

// Decides how a sounding note makes way for this block's new notes: a held note
// is released one sample before the next note of its lane (or of its number)
// starts; a note struck again by any lane ends right before it. Returns true
// when the note got its note-off here.
bool SoundingNotes::endBeforeNewNotes (NoteEvent& sounding, NoteEventList& newEvents, MidiNoteWriter& out,
                                       int numSamples)
{
    bool ended = false;

    for (auto& next : newEvents)
    {
        const bool sameNote = next.note == sounding.note;

        if (sounding.hold && (next.lane == sounding.lane || sameNote))
        {
            next.startSample = std::max (next.startSample, 1);
            sounding.releasePending = true;
            sounding.releaseAt = next.startSample - 1;

            if (next.lane != sounding.lane)
                break;
        }
        else if (!sounding.hold && sameNote)
        {
            next.startSample = std::max (next.startSample, 1);
            const int end = sounding.samplesLeft < 0 ? 0 : std::min (next.startSample - 1, sounding.samplesLeft);
            out.noteOff (sounding.channel, sounding.note, limitToBlock (end, numSamples));
            ended = true;
        }
    }

    return ended;
}

void SoundingNotes::startDeferredNotes (MidiNoteWriter& out)
{
    for (const auto& deferred : deferredStarts)
    {
        soundingEvents.removeIf ([&deferred] (const NoteEvent& event)
                                 { return event.restruckNextBlock && isSameKey (event, deferred); });

        if (soundingEvents.add (deferred))
            out.noteOn (deferred.channel, deferred.note, std::clamp (deferred.velocity, 0.0f, 1.0f), 0);
    }

    deferredStarts.clear();
}

void SoundingNotes::emitNoteOns (NoteEventList& newEvents, MidiNoteWriter& out, int numSamples)
{
    startDeferredNotes (out);

    for (std::size_t i = 0; i < soundingEvents.size();)
    {
        if (endBeforeNewNotes (soundingEvents[i], newEvents, out, numSamples))
            soundingEvents.removeAt (i);
        else
            ++i;
    }

    for (auto& sounding : soundingEvents)
    {
        if (sounding.releasePending)
        {
            sounding.releasePending = false;
            sounding.hold = false;
            sounding.samplesLeft = sounding.releaseAt;
        }
    }

    // A note struck again while it sounds is re-struck by the new note-on. When
    // that note-on is carried over to the next block, the sounding note keeps
    // the key until it goes out, so a stop or flush before then still ends it.
    soundingEvents.removeIf (
        [&newEvents, numSamples] (NoteEvent& event)
        {
            for (const auto& next : newEvents)
            {
                if (!isSameKey (event, next))
                    continue;

                if (next.startSample < numSamples)
                    return true;

                event.restruckNextBlock = true;
            }

            return false;
        });

    for (auto next : newEvents)
    {
        if (next.startSample >= numSamples)
        {
            next.startSample -= numSamples;
            next.samplesLeft -= numSamples;
            deferredStarts.add (next);
        }
        else if (soundingEvents.add (next))
        {
            out.noteOn (next.channel, next.note, std::clamp (next.velocity, 0.0f, 1.0f),
                        limitToBlock (next.startSample, numSamples));
        }
    }
}

void SoundingNotes::emitNoteOffs (MidiNoteWriter& out, int numSamples)
{
    soundingEvents.removeIf (
        [&out, numSamples] (NoteEvent& event)
        {
            if (event.hold || event.restruckNextBlock)
                return false;

            const int samplesBefore = event.samplesLeft;
            event.samplesLeft = samplesBefore - numSamples;

            // A note-off due on the next block's first sample waits for that block.
            if (event.samplesLeft >= 0)
                return false;

            out.noteOff (event.channel, event.note, limitToBlock (samplesBefore, numSamples));
            return true;
        });
}

void SoundingNotes::flushNotes (MidiNoteWriter& out, int numSamples)
{
    for (const auto& event : soundingEvents)
    {
        const bool endsInBlock = !event.hold && event.samplesLeft - numSamples < 0;
        out.noteOff (event.channel, event.note,
                     limitToBlock (endsInBlock ? event.samplesLeft : numSamples - 1, numSamples));
    }

    soundingEvents.clear();
    deferredStarts.clear();
}

void SoundingNotes::releaseAllAt (MidiNoteWriter& out, int sample)
{
    for (const auto& event : soundingEvents)
        out.noteOff (event.channel, event.note, std::max (sample, 0));

    clear();
}

void SoundingNotes::clear() noexcept
{
    soundingEvents.clear();
    deferredStarts.clear();
}

void SoundingNotes::clearHolds() noexcept
{
    for (auto& event : soundingEvents)
        event.hold = false;
}

void SoundingNotes::clearHoldsOfLane (int lane) noexcept
{
    for (auto& event : soundingEvents)
        if (event.lane == lane)
            event.hold = false;
}

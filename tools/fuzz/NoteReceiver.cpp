/*
 * Tracks which notes sound on each channel from the plug-in's MIDI output blocks. receive first
 * checks whether a block holds a full keyboard sweep of note-offs. It then applies each note
 * event, letting one sweep note-off per number pass without counting it as that note's own ending.
 * The static helpers compare and print note sets for failure messages.
 */
#include "NoteReceiver.h"

namespace
{
constexpr int sweepChannel = 1;

bool isSweepCandidate (const juce::MidiMessage& message, int samplePosition)
{
    return samplePosition == 0 && message.isNoteOff() && message.getChannel() == sweepChannel;
}

// The sweep: a note-off for every one of the 128 note numbers on channel 1 at
// the block's first sample.
bool holdsSweep (const juce::MidiBuffer& block)
{
    // One bit per note number, so duplicate note-offs set the same bit and only coverage of all
    // 128 counts.
    std::bitset<128> swept;

    for (const auto metadata : block)
    {
        const auto message = metadata.getMessage();

        if (isSweepCandidate (message, metadata.samplePosition))
            swept.set (static_cast<size_t> (message.getNoteNumber()));
    }

    return swept.all();
}
} // namespace

NoteReceiver::Notes NoteReceiver::receive (const juce::MidiBuffer& block)
{
    Notes ended;
    std::bitset<128> sweepLeft;

    if (holdsSweep (block))
        sweepLeft.set();

    for (const auto metadata : block)
    {
        const auto message = metadata.getMessage();

        if (!message.isNoteOnOrOff())
            continue;

        // MIDI channels 1..16 map to indices 0..15.
        const auto channel = static_cast<size_t> (message.getChannel() - 1);
        const auto note = static_cast<size_t> (message.getNoteNumber());

        // JUCE's isNoteOn is false for velocity 0, so such a note-on falls through to the note-off
        // path below.
        if (message.isNoteOn())
        {
            notes[channel].set (note);
            ++noteOns;
            continue;
        }

        // One note-off per number at the first sample belongs to the sweep;
        // which one does not matter, as nothing starts between them.
        if (isSweepCandidate (message, metadata.samplePosition) && sweepLeft.test (note))
        {
            sweepLeft.reset (note);
            continue;
        }

        // ended marks the number even when it was not sounding, so a repeated note-off still
        // counts as an ending.
        notes[channel].reset (note);
        ended[channel].set (note);
    }

    return ended;
}

bool NoteReceiver::silent() const noexcept
{
    return !any (notes);
}

bool NoteReceiver::any (const Notes& set) noexcept
{
    for (const auto& channel : set)
        if (channel.any())
            return true;

    return false;
}

juce::String NoteReceiver::describe (const Notes& set)
{
    juce::StringArray names;

    for (size_t channel = 0; channel < set.size(); ++channel)
        for (size_t note = 0; note < 128; ++note)
            if (set[channel].test (note))
                names.add ("ch " + juce::String (channel + 1) + " note " + juce::String (note));

    return names.joinIntoString (", ");
}

NoteReceiver::Notes NoteReceiver::without (const Notes& a, const Notes& b)
{
    Notes result;

    for (size_t channel = 0; channel < a.size(); ++channel)
        result[channel] = a[channel] & ~b[channel];

    return result;
}

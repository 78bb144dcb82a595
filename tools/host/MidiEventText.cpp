/*
 * Formats one timed MIDI event as a fixed-width text line: the sample count, the time in seconds,
 * and then either a note summary or the message's own description.
 */
#include "MidiEventText.h"

juce::String describeTimedEvent (const TimedMidiEvent& event, double sampleRate)
{
    const auto& message = event.message;
    // Seconds are shown to three decimals, so sample 24000 at 48000 Hz gives 0.500.
    const auto time = juce::String (static_cast<double> (event.sample) / sampleRate, 3);
    auto text = juce::String (event.sample).paddedLeft (' ', 9) + "  " + time.paddedLeft (' ', 8) + " s  ";

    if (message.isNoteOnOrOff())
    {
        const auto noteName = juce::MidiMessage::getMidiNoteName (message.getNoteNumber(), true, true, 3);
        text << (message.isNoteOn() ? "note on " : "note off") << "  ch " << message.getChannel() << "  "
             << noteName.paddedRight (' ', 4) << "(" << message.getNoteNumber() << ")";

        // Only note-ons get a velocity column.
        if (message.isNoteOn())
            text << "  vel " << message.getVelocity();

        return text;
    }

    return text + message.getDescription();
}

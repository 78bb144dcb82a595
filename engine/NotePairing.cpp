/*
 * Walks a recorded MIDI sequence once and copies it so that note-ons and note-offs pair up. For
 * each channel and note it keeps the tick of the note-on that is still sounding. Notes left
 * sounding get their note-offs after the walk, and then the pairs are linked.
 */
#include "NotePairing.h"

#include <array>

namespace
{
constexpr double notSounding = -1.0;
constexpr double minimumNoteTicks = 0.05;

// Tick of the note-on of every channel and note number that sounds.
class SoundingNoteTable
{
public:
    SoundingNoteTable() { onsets.fill (notSounding); }

    double& onsetOf (const juce::MidiMessage& message) noexcept
    {
        // Channels 1..16 and notes 0..127 get one slot each: channel 2, note 60 is slot 188.
        return onsets[static_cast<std::size_t> ((message.getChannel() - 1) * 128 + message.getNoteNumber())];
    }

    template <typename Callback>
    void forEachSounding (Callback&& callback) const
    {
        for (std::size_t i = 0; i < onsets.size(); ++i)
            if (onsets[i] != notSounding)
                callback (static_cast<int> (i / 128) + 1, static_cast<int> (i % 128), onsets[i]);
    }

private:
    std::array<double, 16 * 128> onsets {};
};
} // namespace

juce::MidiMessageSequence pairNoteMessages (const juce::MidiMessageSequence& recorded, double closingTick)
{
    juce::MidiMessageSequence paired;
    SoundingNoteTable sounding;

    for (const auto* holder : recorded)
    {
        const auto& message = holder->message;
        const double tick = message.getTimeStamp();

        // As in juce::MidiMessage, a note-on of velocity 0 is not a note-on here and is handled as
        // a note-off.
        if (message.isNoteOn())
        {
            auto& onset = sounding.onsetOf (message);

            // A repeated note-on first gets a note-off at its own tick, added before it, so the
            // earlier note ends where the new one starts.
            if (onset != notSounding)
                paired.addEvent (juce::MidiMessage::noteOff (message.getChannel(), message.getNoteNumber()), tick);

            onset = tick;
        }
        else if (message.isNoteOff())
        {
            auto& onset = sounding.onsetOf (message);

            // An unmatched note-off is skipped and never reaches the output.
            if (onset == notSounding)
                continue;

            onset = notSounding;
        }

        paired.addEvent (message);
    }

    sounding.forEachSounding (
        [&paired, closingTick] (int channel, int note, double onset) {
            // minimumNoteTicks keeps a closing note-off after its note-on even when closingTick
            // lies before that note-on.
            paired.addEvent (juce::MidiMessage::noteOff (channel, note),
                             std::max (closingTick, onset + minimumNoteTicks));
        });

    // Links each note-on with its note-off, so readers of the sequence find the note lengths.
    paired.updateMatchedPairs();
    return paired;
}

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <bitset>

// A MIDI receiver as a synthesiser behind the plug-in sees it: per channel, the
// note numbers that sound. A note-on makes a number sound (striking a sounding
// number again keeps it sounding), a note-off or a note-on with velocity 0
// silences it. The plug-in's keyboard-wide sweep of note-offs, which it sends a
// while after a stop as a safety net, is not counted: every note must have had
// its own note-off before.
class NoteReceiver
{
public:
    using Notes = std::array<std::bitset<128>, 16>;

    // Applies one block of the plug-in's output; returns the notes that got a
    // note-off in it.
    Notes receive (const juce::MidiBuffer& block);

    const Notes& sounding() const noexcept { return notes; }
    bool silent() const noexcept;
    // How many note-ons came in all.
    long long noteOnsReceived() const noexcept { return noteOns; }

    // "ch 1 note 47, ..." for the notes in the set.
    static juce::String describe (const Notes& set);
    static bool any (const Notes& set) noexcept;
    // The notes in `a` but not in `b`.
    static Notes without (const Notes& a, const Notes& b);

private:
    Notes notes;
    long long noteOns = 0;
};

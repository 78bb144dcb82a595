/*
 * Builds the 128 note names once, at construction, using an octave offset taken from the detected
 * host unless the caller supplies one. It then formats key ranges from that table.
 */
#include "NoteDispHandler.h"

namespace
{
constexpr std::array<const char*, 12> letters { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
} // namespace

NoteDispHandler::NoteDispHandler() : NoteDispHandler (octaveOffsetFor (juce::PluginHostType().type)) { }

NoteDispHandler::NoteDispHandler (int octaveOffset)
{
    for (int note = 0; note < numNotes; ++note)
    {
        // With offset -2, note 60 has octave 3 and becomes "C3". Note 0 has octave -2 and becomes
        // "-C2", because the minus sign goes before the letter.
        const int octave = note / 12 + octaveOffset;
        noteNames[static_cast<size_t> (note)] = juce::String (octave < 0 ? "-" : "")
                                                + letters[static_cast<size_t> (note % 12)]
                                                + juce::String (std::abs (octave));
    }
}

int NoteDispHandler::octaveOffsetFor (juce::PluginHostType::HostType host) noexcept
{
    using Host = juce::PluginHostType::HostType;

    switch (host)
    {
        case Host::CakewalkSonar8:
        case Host::CakewalkSonarGeneric:
        case Host::CakewalkByBandlab:
        case Host::FruityLoops: return 0;
        case Host::AvidProTools:
        case Host::Reaper: return -1;
        // Every host not listed above gets -2.
        default: return -2;
    }
}

juce::String NoteDispHandler::rangeText (int lowNote, int highNote) const
{
    // Out-of-range notes are clamped first, so note 200 is named as note 127.
    const auto name = [this] (int note) { return noteNames[static_cast<size_t> (juce::jlimit (0, 127, note))]; };
    return name (lowNote) + "~" + name (highNote);
}

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The names of the 128 MIDI notes in the octave numbering of the host the
// plug-in runs in ("C3" is note 60 in most hosts, "C4" in Reaper and Pro Tools,
// "C5" in Cakewalk and FL Studio). Shared process-wide while held; built once.
class NoteDispHandler
{
public:
    static constexpr int numNotes = 128;

    // For the host this process is.
    NoteDispHandler();
    // For a given octave offset (0, -1 or -2): the name of note n carries the
    // octave n / 12 + offset.
    explicit NoteDispHandler (int octaveOffset);

    static int octaveOffsetFor (juce::PluginHostType::HostType host) noexcept;

    // A key window as the panels label it: "C1~C3".
    juce::String rangeText (int lowNote, int highNote) const;

    std::array<juce::String, numNotes> noteNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDispHandler)
};

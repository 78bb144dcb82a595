#pragma once

#include "MidiBeforeLoadCases.h"
#include "ModuleFixture.h"

#include <algorithm>

// MIDI notes that a module handles just before its host sets a state: the
// documents and what the tests compare with a fresh instance given the same
// document.
namespace MidiBeforeLoad
{
constexpr double sampleRate = 48000.0;
constexpr int samplesPerBar = 16 * 6000; // sixteen steps at 120 BPM

// MIDI transposition ("A_e") on; pattern 1 selected; lane A plays every step
// of patterns 1, 3 and 6, each at a pitch of its own (exact in single
// precision, so that its text is the same whether it comes from the document
// or from the engine data); the main tree's other
// engine keys ("A_i", "A_j", "A_k", "Z_d", "Z_e", "Z_b") left out, so that they
// read as their defaults; MIDI pattern select ("Y_b") as asked.
inline StateDocument document (bool midiPatternSelect)
{
    StateDocument state;
    state.parameter ("A_e", 1.0).set ("Y_a", 0.0);

    if (midiPatternSelect)
        state.set ("Y_b", 1.0);

    state.laneWithAllGates (0, 'A', 0.25).laneWithAllGates (2, 'A', 0.625).laneWithAllGates (5, 'A', 0.875);

    std::map<juce::String, int> keys;

    for (const auto* key :
         { "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5", "Z_e6", "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" })
        keys[key] = 1;

    return state.scaleKeys (keys);
}

inline juce::MidiBuffer notesAt (const std::vector<int>& notes)
{
    juce::MidiBuffer buffer;

    for (const int note : notes)
        buffer.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (100)), 0);

    return buffer;
}

inline bool setState (HostSession& session, const StateDocument& state)
{
    return PluginStateChunk::write (session.plugin(), PluginStateChunk::fromXml (*state.toXml()));
}

// A state with MIDI pattern select on, the notes before, the loaded document,
// the note after: with no message loop in between.
inline bool handleNotesThenLoad (HostSession& session, const Case& scenario)
{
    const bool firstSet = setState (session, document (true));
    session.renderBlock (256, notesAt (scenario.notesBefore));
    const bool loadedSet = setState (session, document (scenario.midiPatternSelectLoaded));
    session.renderBlock (256, notesAt ({ scenario.noteAfter }));
    return firstSet && loadedSet;
}

// What a fresh instance does with the loaded document: the note after only.
inline bool loadAsAFreshInstance (HostSession& session, const Case& scenario)
{
    const bool set = setState (session, document (scenario.midiPatternSelectLoaded));
    session.renderBlock (256, notesAt ({ scenario.noteAfter }));
    return set;
}

// Whether the state shows the note after the load.
inline bool showsNoteAfter (juce::AudioPluginInstance& plugin, const Case& scenario)
{
    const auto value = mainTreeProperty (plugin, scenario.keyOfNoteAfter);
    return value.containsOnly ("0123456789.") && value.getIntValue() == scenario.valueOfNoteAfter;
}

// The notes started over one bar, by note number.
inline std::vector<int> notesOfOneBar (HostSession& session)
{
    session.transport().setPlaying (true);
    std::vector<int> notes;

    for (const auto& event : session.render (samplesPerBar, { 512 }))
        if (event.message.isNoteOn())
            notes.push_back (event.message.getNoteNumber());

    std::sort (notes.begin(), notes.end());
    return notes;
}
} // namespace MidiBeforeLoad

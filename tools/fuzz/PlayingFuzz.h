#pragma once

#include "PlayedPlugIn.h"

#include <cstddef>
#include <cstdint>

// Plays a plug-in as a host would, with every decision taken from the fuzz
// input: a state with patterns of the input's making, then transport (play,
// stop, jumps, loops, tempo, blocks of 0 to 4096 samples, no position at all),
// incoming MIDI, automation (mute and solo, clock division, advance mode and
// the rest), pattern switches, flushes, bypassed blocks, re-preparation, state
// saves and loads, edits and the plug-in's own message-thread work.
//
// After every block it checks what a host relies on: every event lies inside
// its block; the plug-in sends nothing but its own note-ons and note-offs on
// its channel, so no incoming event comes back; no note starts while the
// transport stops or the plug-in is bypassed; and, with the receiver modelled
// as the set of sounding note numbers per channel, nothing that sounded before
// still sounds after a stopped block, a bypassed block, the first block after
// a re-preparation or the block that carries out a flush. A note struck again
// before its note-off still sounds; the plug-in's keyboard-wide sweep of
// note-offs does not end anything. Whatever the target reports of the audio
// thread (allocation, locks) counts too.
namespace PlayingFuzz
{
struct Limits
{
    int maximumOperations = 256;
    long long maximumSamples = 400000;
    // A record pre-roll: the host reports recording while it does not play
    // yet. The framework's VST2 client reports that as playing.
    bool recordsWithoutPlaying = true;
    // Blocks for which the host's play head gives no position, or no position
    // in quarter notes. The framework's VST2 hosting then repeats the last one.
    bool omitsPosition = true;
};

// Empty when everything held; otherwise what did not, with the block. The
// note-ons the plug-in sent are added to noteOnsHeard when it is given: every
// check above holds for a session in which nothing sounds.
juce::String run (PlayedPlugIn& plugIn, const std::uint8_t* data, std::size_t size, const Limits& limits = {},
                  long long* noteOnsHeard = nullptr);
} // namespace PlayingFuzz

#pragma once

#include <cstdint>

// What the five rows of a lane write for one step.
struct StepNote
{
    int32_t startSample = 0;
    bool hold = false;
    float length = 0.0f;
    double velocity = 0.0;
    double pitch = 0.0;
    bool gate = false;
};

// One generated note, kept from its note-on until its note-off.
struct NoteEvent
{
    int32_t lane = 0;
    int32_t note = 0;
    int32_t samplesLeft = 0; // from the start of the current block to the note-off
    bool hold = false;
    int32_t startSample = 0;
    float velocity = 0.0f;
    int32_t channel = 1;
    bool releasePending = false;
    int32_t releaseAt = 0;
    // Struck again by a note-on carried over to the next block, which takes the
    // key over without a note-off; until then this note keeps it.
    bool restruckNextBlock = false;
};

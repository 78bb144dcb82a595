/*
 * Checks the MIDI sequence that a render produces. Each test builds a RenderFixture, sets lane
 * steps through its harness, renders a number of bars and reads the resulting
 * juce::MidiMessageSequence through noteEventsOf and noteOnsOf. The helpers below turn a bar count
 * into tick limits at 3840 ticks per bar, so every note must lie inside the recording on channel
 * 1. The tests cover the leading tempo event, note-offs forced before the end, re-struck held
 * notes, muting, empty renders, clearing the published sequence, repeatability, and the handling
 * of bad tempo, bar, sample rate and block size input.
 */
#include "RenderedEvents.h"

#include <climits>
#include <cmath>
#include <limits>
#include <set>

namespace
{
// Ticks per bar used by every expected tick below; the step grid checked later is 240 ticks, one
// sixteenth of this.
constexpr double ticksPerBar = 3840.0;

double noteOnLimit (int bars)
{
    return (bars - 1) * ticksPerBar + 0.9945 * ticksPerBar;
}

// Note-offs may come later than note-ons, up to 99.97% of the last bar: 3838.848 ticks for one bar
// and 7678.848 for two.
double endTick (int bars)
{
    return (bars - 1) * ticksPerBar + 0.9997 * ticksPerBar;
}

std::vector<juce::uint8> rawBytes (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}

// Returns the tick of the last matching note-off in the order noteEventsOf yields them, or -1 when
// the note never ends, which fails the exact checks that use it.
double lastNoteOffTick (const juce::MidiMessageSequence& sequence, int note)
{
    double tick = -1.0;

    for (const auto& event : noteEventsOf (sequence))
        if (!event.noteOn && event.note == note)
            tick = event.tick;

    return tick;
}

// Every note event must lie in [0, limit) on channel 1. Note-ons are held to the earlier
// noteOnLimit and note-offs to endTick.
void expectInsideTheBars (const juce::MidiMessageSequence& sequence, int bars)
{
    for (const auto& event : noteEventsOf (sequence))
    {
        EXPECT_GE (event.tick, 0.0);
        EXPECT_LT (event.tick, event.noteOn ? noteOnLimit (bars) : endTick (bars)) << "note " << event.note;
        EXPECT_EQ (event.channel, 1);
    }
}
} // namespace

TEST (MidiFileGenerator, OneBarAt120BpmStartsWithTheTempoAndKeepsToTheBar)
{
    RenderFixture fixture;
    fixture.harness.setAllGates ('A', true);
    fixture.setLaneStep ('B', 15, true, 0.7f, 1.0f); // sounds past the end of the bar

    const auto& sequence = fixture.render (1);

    ASSERT_GT (sequence.getNumEvents(), 1);
    const auto& tempo = sequence.getEventPointer (0)->message;
    EXPECT_EQ (tempo.getTimeStamp(), 0.0);
    // The first event must be the tempo meta event at tick 0, compared byte for byte.
    EXPECT_EQ (rawBytes (tempo), (std::vector<juce::uint8> { 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20 }));

    const auto noteOns = noteOnsOf (sequence);
    // Lane A's sixteen gated steps plus lane B's single note on step 15 give 17 note-ons.
    ASSERT_EQ (noteOns.size(), 17u);
    EXPECT_DOUBLE_EQ (noteOns.front().tick, 0.04); // sample 1

    // Ticks run at 3839.78 per cycle, so the steps begin a little after every 240 ticks.
    for (const auto& noteOn : noteOns)
        EXPECT_NEAR (std::fmod (noteOn.tick, 240.0), 0.15, 0.15) << "a step starts at tick " << noteOn.tick;

    // Lane B's note would sound past the bar, so passing these checks shows that its note-off was
    // pulled in before endTick (1).
    expectInsideTheBars (sequence, 1);
    expectEveryNoteOnHasItsNoteOff (sequence);
}

// Lane A's last note ends after the recording, lane B's inside it but later than
// A's note-on; lane C's held note never ends on its own.
TEST (MidiFileGenerator, NotesSoundingAtTheEndGetTheirNoteOffBeforeTheEndTick)
{
    constexpr int noteA = 52, noteB = 38, noteC = 66;

    for (const int bars : { 1, 2, 4 })
    {
        SCOPED_TRACE (bars);
        RenderFixture fixture;
        fixture.setLaneStep ('A', 15, true, 0.6f, 1.0f);
        fixture.setLaneStep ('B', 15, true, 0.3f, 0.5f);
        fixture.setLaneStep ('C', 12, true, 0.9f);
        fixture.harness.setStep ("E_", 'C', 12, 1.0f);

        const auto& sequence = fixture.render (bars);
        const double lastBar = (bars - 1) * ticksPerBar;
        // For one bar this is floor (3838.848) - 10 = 3828; for two bars it is 7668. Notes still
        // sounding at the end are closed on this tick.
        const double closingTick = std::floor (endTick (bars)) - 10.0;

        EXPECT_DOUBLE_EQ (lastNoteOffTick (sequence, noteA), closingTick);
        // Step 15 starts near tick 3600 of the last bar (15 × 240), and lane B's note ends half a
        // step later, near 3720, inside the bar.
        EXPECT_NEAR (lastNoteOffTick (sequence, noteB), lastBar + 3720.0, 0.3);
        EXPECT_DOUBLE_EQ (lastNoteOffTick (sequence, noteC), closingTick);
        // Lanes A, B and C each strike exactly once per bar.
        EXPECT_EQ (noteOnsOf (sequence).size(), 3u * bars);
        expectInsideTheBars (sequence, bars);
        expectEveryNoteOnHasItsNoteOff (sequence);
    }
}

// The live engine re-strikes a held note of the same number without a note-off;
// the file needs one right before the new note-on.
TEST (MidiFileGenerator, HeldNoteStruckAgainEndsAtTheNewNoteOn)
{
    RenderFixture fixture;

    for (int step = 0; step < 16; ++step)
    {
        fixture.setLaneStep ('A', step, true, 0.5f);
        fixture.harness.setStep ("E_", 'A', step, 1.0f);
    }

    const auto events = noteEventsOf (fixture.render (1));
    int restrikes = 0;

    for (std::size_t i = 1; i < events.size(); ++i)
    {
        // Every note-on after the first must directly follow a note-off at the same tick, the
        // note-off that the file inserts.
        if (events[i].noteOn && i > 1)
        {
            EXPECT_FALSE (events[i - 1].noteOn);
            EXPECT_EQ (events[i - 1].tick, events[i].tick);
            ++restrikes;
        }
    }

    // Sixteen held steps give one opening note-on and 15 re-strikes.
    EXPECT_EQ (restrikes, 15);
    expectEveryNoteOnHasItsNoteOff (fixture.render (1));
}

TEST (MidiFileGenerator, MutedLaneIsAbsent)
{
    RenderFixture fixture;
    fixture.harness.setAllGates ('A', true);
    fixture.harness.setAllGates ('B', true);

    for (int step = 0; step < 16; ++step)
    {
        fixture.harness.setStep ("C_", 'A', step, 0.2f);
        fixture.harness.setStep ("C_", 'B', step, 0.7f);
    }

    const auto notesOf = [] (const juce::MidiMessageSequence& sequence)
    {
        std::set<int> notes;

        for (const auto& event : noteEventsOf (sequence))
            notes.insert (event.note);

        return notes;
    };

    // Lanes A and B play different fixed pitch values, so together they yield two note numbers.
    EXPECT_EQ (notesOf (fixture.render (1)).size(), 2u);

    fixture.harness.data.setValueFromId ("A_m", 1.0f); // lane B
    const auto& muted = fixture.render (1);

    // After muting, only one note number remains, and the other lane's 16 note-ons are all still
    // there.
    EXPECT_EQ (notesOf (muted), (std::set<int> { noteEventsOf (muted).front().note }));
    EXPECT_EQ (noteOnsOf (muted).size(), 16u);
}

TEST (MidiFileGenerator, RenderWithoutNotesPublishesAnEmptySequence)
{
    RenderFixture fixture;
    fixture.harness.setAllGates ('A', true);
    ASSERT_GT (fixture.render (1).getNumEvents(), 1);

    fixture.harness.setAllGates ('A', false);
    // Cleared so that the check below proves this render set the flag again.
    fixture.harness.data.renderDone = false;

    // With no gates the published sequence holds no events at all, not even the tempo event.
    EXPECT_EQ (fixture.render (1).getNumEvents(), 0);
    EXPECT_TRUE (fixture.harness.data.renderDone);
    EXPECT_FALSE (fixture.harness.data.renderBusy);
}

TEST (MidiFileGenerator, PrepareAndResetEmptyThePublishedSequence)
{
    RenderFixture fixture;
    fixture.harness.setAllGates ('A', true);

    ASSERT_GT (fixture.render (1).getNumEvents(), 1);
    // prepare on its own clears the previously published sequence; reset below does the same.
    fixture.generator.prepare (44100.0, 256);
    EXPECT_EQ (fixture.generator.getPublishedSequence().getNumEvents(), 0);

    ASSERT_GT (fixture.render (1).getNumEvents(), 1);
    fixture.generator.reset();
    EXPECT_EQ (fixture.generator.getPublishedSequence().getNumEvents(), 0);
}

// A five-step row continues its count across bars, so a render that went on from
// the previous one would start on another step.
TEST (MidiFileGenerator, SamePatternRendersTheSameTwice)
{
    RenderFixture fixture;
    fixture.harness.setAllGates ('A', true);
    fixture.harness.setRowField ("C_", 'A', 'h', 4.0f);

    for (int step = 0; step < 5; ++step)
        fixture.harness.setStep ("C_", 'A', step, 0.1f * static_cast<float> (step + 1));

    // Over three bars a five-step row crosses each bar line at a different step, so any state
    // carried from the first render into the second would shift its notes.
    const auto first = noteEventsOf (fixture.render (3));
    const auto second = noteEventsOf (fixture.render (3));

    ASSERT_EQ (first.size(), 2u * 3u * 16u); // a note-on and its note-off on every step
    ASSERT_EQ (first.size(), second.size());

    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ (first[i].tick, second[i].tick);
        EXPECT_EQ (first[i].note, second[i].note);
        EXPECT_EQ (first[i].noteOn, second[i].noteOn);
    }
}

TEST (MidiFileGenerator, BadInputGivesADefinedResult)
{
    struct Case
    {
        const char* name;
        double tempo;
        int bars;
        double sampleRate;
        int blockSize;
        int renderedBars; // 0: nothing is rendered
        int tempoMicroseconds; // of the tempo event
    };

    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // Tempos of 0, 5, negative and NaN all yield 6000000 µs per quarter note, which is 60000000 /
    // 10. Likewise 500000 is 60000000 / 120, and 60060 is 60000000 / 999 ≈ 60060.06 in whole
    // microseconds. INT_MAX bars render as 1024 bars.
    const Case cases[] {
        { "tempo 0", 0.0, 1, 48000.0, 512, 1, 6000000 },
        { "tempo 5", 5.0, 1, 48000.0, 512, 1, 6000000 },
        { "negative tempo", -120.0, 1, 48000.0, 512, 1, 6000000 },
        { "tempo not a number", notANumber, 1, 48000.0, 512, 1, 6000000 },
        { "0 bars", 120.0, 0, 48000.0, 512, 0, 0 },
        { "negative bars", 120.0, -4, 48000.0, 512, 0, 0 },
        { "far too many bars", 999.0, INT_MAX, 48000.0, 512, 1024, 60060 },
        { "sample rate 0", 120.0, 1, 0.0, 512, 1, 500000 },
        { "sample rate not a number", 120.0, 1, notANumber, 512, 1, 500000 },
        { "block size 0", 120.0, 1, 48000.0, 0, 1, 500000 },
        { "negative block size", 120.0, 1, 48000.0, -512, 1, 500000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RenderFixture fixture;
        fixture.harness.setAllGates ('A', true);
        fixture.harness.data.tempoBpm = c.tempo;
        fixture.generator.prepare (c.sampleRate, c.blockSize);

        const auto& sequence = fixture.render (c.bars);

        EXPECT_TRUE (fixture.harness.data.renderDone);
        EXPECT_FALSE (fixture.harness.data.renderBusy);

        // Zero or negative bars yield an empty sequence, yet the render still completes with its
        // flags settled.
        if (c.renderedBars == 0)
        {
            EXPECT_EQ (sequence.getNumEvents(), 0);
            continue;
        }

        ASSERT_GT (sequence.getNumEvents(), 1);
        EXPECT_EQ (sequence.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(),
                   c.tempoMicroseconds / 1000000.0);
        // The last note-on must lie beyond noteOnLimit of one bar fewer, so the notes reach into
        // the final rendered bar. For one bar the bound is -21.12, which always holds.
        EXPECT_GE (noteOnsOf (sequence).back().tick, noteOnLimit (c.renderedBars) - ticksPerBar);
        expectInsideTheBars (sequence, c.renderedBars);
        expectEveryNoteOnHasItsNoteOff (sequence);
    }
}

TEST (MidiFileGenerator, MissingBlockSizeRendersWithTheCommonOne)
{
    // A block size of 0 must render tick for tick like a block size of 512.
    RenderFixture withoutSize (48000.0, 0);
    RenderFixture common (48000.0, 512);

    for (auto* fixture : { &withoutSize, &common })
        fixture->harness.setAllGates ('A', true);

    const auto expected = noteEventsOf (common.render (1));
    const auto events = noteEventsOf (withoutSize.render (1));

    ASSERT_EQ (expected.size(), 2u * 16u); // a note-on and its note-off on every step
    ASSERT_EQ (events.size(), expected.size());

    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ (events[i].tick, expected[i].tick);
}

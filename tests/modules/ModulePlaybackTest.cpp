// What the built modules play: the engine's notes at their sample offsets, and
// the incoming notes that transpose, select patterns and trigger lanes.
#include "ModuleFixture.h"

namespace
{
constexpr int midiTransposeIndex = 4;
constexpr int advanceModeIndex = 3;
constexpr int retriggerIndex = 94;

// The note numbers of the note-ons at the given sample times.
std::map<juce::int64, std::vector<int>> notesAt (const std::vector<TimedMidiEvent>& events)
{
    std::map<juce::int64, std::vector<int>> result;

    for (const auto& event : noteOns (events))
        result[event.sample].push_back (event.message.getNoteNumber());

    return result;
}

std::vector<juce::int64> onsetSamples (const std::vector<TimedMidiEvent>& events)
{
    std::vector<juce::int64> result;

    for (const auto& event : noteOns (events))
        result.push_back (event.sample);

    return result;
}

// The start of step n and a moment between steps n - 1 and n.
constexpr juce::int64 beforeStep (int step)
{
    return step * 6000 - 3000;
}
} // namespace

using ModulePlaybackTest = ModuleTest;
using Vst3ModulePlaybackTest = ModuleTest;

TEST_P (ModulePlaybackTest, PlaysTheEngineStepGridAtAnyBlockSize)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.5);
    loadState (state);

    const auto reference = play (96000, { 512 });
    const auto onsets = onsetSamples (reference);

    ASSERT_GE (onsets.size(), 16u);
    const std::vector<juce::int64> engineGrid { 1, 6000, 12000, 18001, 24001 };
    EXPECT_EQ (std::vector<juce::int64> (onsets.begin(), onsets.begin() + 5), engineGrid);

    for (const auto& blockSizes : std::vector<std::vector<int>> { { 64 }, { 4096 }, { 1, 7, 100, 33, 4000, 509, 2 } })
    {
        SetUp();
        loadState (state);
        EXPECT_TRUE (sameEvents (play (96000, blockSizes), reference)) << "first block size " << blockSizes.front();
    }
}

// A DAW recording with a pre-roll sends one block flagged recording but not
// playing, at the start position, then plays from that position (recording).
// What plays is what plays without recording: the same notes, every lane at the
// same step, whatever the host block size.
TEST_P (ModulePlaybackTest, ARecordPreRollChangesNothingThatPlays)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.3)
        .set ("B_A_h", 11)
        .laneWithAllGates (0, 'B', 0.5)
        .laneWithAllGates (0, 'C', 0.7);
    state.set ("D_B_i10", 1.0).set ("E_C_i10", 1.0);

    for (const int blockSize : { 512, 100, 1024 })
    {
        SCOPED_TRACE (blockSize);
        SetUp();
        loadState (state);
        const auto withoutRecording = play (32 * samplesPerStep, { blockSize });

        SetUp();
        loadState (state);
        session->transport().setRecording (true);
        session->transport().setPlaying (false);
        EXPECT_TRUE (session->renderStandingBlock (blockSize).empty());
        session->transport().setPlaying (true);
        const auto withRecording = play (32 * samplesPerStep, { blockSize });

        EXPECT_GT (noteOns (withoutRecording).size(), 60u);
        EXPECT_TRUE (sameEvents (withRecording, withoutRecording));
    }
}

// Record mode armed while the transport stands: nothing plays.
TEST_P (ModulePlaybackTest, RecordModeWithoutPlayingPlaysNothing)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.3);
    loadState (state);
    session->transport().setRecording (true);
    session->transport().setPlaying (false);

    EXPECT_TRUE (noteOns (play (8 * samplesPerStep, { 512 })).empty());

    session->transport().setPlaying (true);
    EXPECT_FALSE (noteOns (play (samplesPerStep, { 512 })).empty()) << "the same state plays once the transport runs";
}

TEST_P (ModulePlaybackTest, NeverEchoesIncomingMidi)
{
    std::vector<TimedMidiEvent> input;

    for (int channel = 1; channel <= 16; ++channel)
    {
        input.push_back (noteOnAt (100 * channel, 20 + channel, channel));
        input.push_back (noteOffAt (100 * channel + 50, 20 + channel, channel));
        input.push_back ({ 100 * channel + 60, juce::MidiMessage::controllerEvent (channel, 7, 100) });
        input.push_back ({ 100 * channel + 70, juce::MidiMessage::pitchWheel (channel, 9000) });
    }

    // The default state has every gate off: whatever comes out was echoed.
    EXPECT_TRUE (play (4096, { 256 }, input).empty());

    juce::MidiBuffer emptyBlockInput;
    emptyBlockInput.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 0);
    EXPECT_TRUE (session->renderBlock (0, emptyBlockInput).empty());
}

// Only VST3: the VST2 wrapper hands a MIDI effect no audio channels and copies
// the host's input to the output itself.
TEST_P (Vst3ModulePlaybackTest, OutputsSilentAudio)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.5);
    loadState (state);

    EXPECT_FALSE (noteOns (play (24000, { 512 })).empty());
    EXPECT_EQ (session->getPeakOutputLevel(), 0.0f);
}

// The VST3 wrapper's own bypass switch: notes that sound end, and none start
// until the switch is off again.
TEST_P (Vst3ModulePlaybackTest, BypassLeavesNoNoteHanging)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.5).setInPattern (0, "D_A_i10", 1.0);
    loadState (state);
    ASSERT_EQ (noteOns (play (1024, { 512 })).size(), 1u);

    auto* bypass = plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->setValue (1.0f);
    const auto bypassed = play (24000, { 512 }, { noteOnAt (25000, 60) });

    ASSERT_FALSE (bypassed.empty());
    EXPECT_TRUE (bypassed.front().message.isNoteOff());
    EXPECT_LT (bypassed.front().sample, 2048);
    EXPECT_TRUE (noteOns (bypassed).empty());

    bypass->setValue (0.0f);
    EXPECT_FALSE (noteOns (play (24000, { 512 })).empty());
}

TEST_P (ModulePlaybackTest, IncomingNotesTransposeInSemitones)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.0); // note 24 untransposed
    loadState (state);
    setParameter (midiTransposeIndex, 1.0f);

    const auto notes = notesAt (
        play (36000, { 512 },
              { noteOnAt (beforeStep (1), 50), noteOnAt (beforeStep (2), 36), noteOnAt (beforeStep (3), 60),
                noteOnAt (beforeStep (4), 61), noteOnAt (beforeStep (5), 35), noteOffAt (beforeStep (5) + 10, 48) }));

    EXPECT_EQ (notes.at (1), std::vector<int> { 24 });
    EXPECT_EQ (notes.at (6000), std::vector<int> { 26 }); // 50: up two
    EXPECT_EQ (notes.at (12000), std::vector<int> { 12 }); // 36: down an octave
    EXPECT_EQ (notes.at (18001), std::vector<int> { 36 }); // 60: up an octave
    EXPECT_EQ (notes.at (24001), std::vector<int> { 36 }); // 61: outside the window
    EXPECT_EQ (notes.at (30001), std::vector<int> { 36 }); // 35: outside the window
}

TEST_P (ModulePlaybackTest, IncomingNotesTransposeInScaleSteps)
{
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.0).set ("A_k", 1.0).set ("Z_d", 1.0);
    state.scaleKeys ({ { "Z_e1", 1 },
                       { "Z_e2", 1 },
                       { "Z_e3", 1 },
                       { "Z_e4", 1 },
                       { "Z_e5", 1 },
                       { "Z_e6", 1 },
                       { "Z_e7", 1 },
                       { "Z_f1", 0 },
                       { "Z_f2", 0 },
                       { "Z_f3", 0 },
                       { "Z_f4", 0 },
                       { "Z_f5", 0 } });
    loadState (state);
    setParameter (midiTransposeIndex, 1.0f);

    const auto notes = notesAt (play (30000, { 512 },
                                      { noteOnAt (beforeStep (1), 50), noteOnAt (beforeStep (2), 38),
                                        noteOnAt (beforeStep (3), 60), noteOnAt (beforeStep (4), 37) }));

    EXPECT_EQ (notes.at (1), std::vector<int> { 24 }); // C
    EXPECT_EQ (notes.at (6000), std::vector<int> { 26 }); // D: one scale step up
    EXPECT_EQ (notes.at (12000), std::vector<int> { 14 }); // D below: six scale steps down
    EXPECT_EQ (notes.at (18001), std::vector<int> { 36 }); // C above: seven steps up
    EXPECT_EQ (notes.at (24001), std::vector<int> { 36 }); // C sharp is not in the scale
}

TEST_P (ModulePlaybackTest, IncomingNotesSelectThePatternWithinTheBlock)
{
    StateDocument state;
    state.set ("Y_b", 1.0).laneWithAllGates (0, 'A', 0.0).laneWithAllGates (3, 'A', 1.0);
    loadState (state);

    // The selecting note and the next step fall into the same block.
    const auto notes = notesAt (play (12288, { 2048 }, { noteOnAt (5000, 27) }));

    EXPECT_EQ (notes.at (1), std::vector<int> { 24 });
    EXPECT_EQ (notes.at (6000), std::vector<int> { 71 });
}

TEST_P (ModulePlaybackTest, ReselectingThePatternRestartsItOnlyWithRetrig)
{
    StateDocument state;
    state.set ("Y_b", 1.0);

    for (int step = 0; step < 16; ++step)
    {
        state.setInPattern (0, "B_A_i" + juce::String (step + 10), 1.0);
        state.setInPattern (0, "C_A_i" + juce::String (step + 10), step / 16.0);
    }

    const auto fifthStepNote = [&] (bool retrigger)
    {
        SetUp();
        loadState (state);
        setParameter (retriggerIndex, retrigger ? 1.0f : 0.0f);
        return notesAt (play (30512, { 512 }, { noteOnAt (beforeStep (5), 24) }));
    };

    const auto continued = fifthStepNote (false);
    const auto restarted = fifthStepNote (true);

    ASSERT_EQ (continued.count (30001), 1u);
    ASSERT_EQ (restarted.count (30001), 1u);
    EXPECT_NE (continued.at (30001), continued.at (1));
    EXPECT_EQ (restarted.at (30001), restarted.at (1));
}

TEST_P (ModulePlaybackTest, TriggerNotesAdvanceLanesInMidiTrigMode)
{
    StateDocument state;
    state.setInPattern (0, "C_A_i10", 0.0).setInPattern (0, "C_B_i10", 0.25);
    state.setInPattern (0, "C_C_i10", 0.5).setInPattern (0, "C_D_i10", 0.75);
    loadState (state);
    setParameter (advanceModeIndex, 1.0f);

    const auto events = play (4096, { 512 },
                              { noteOnAt (37, 12), noteOnAt (700, 14), noteOffAt (1500, 14), noteOnAt (1700, 16),
                                noteOnAt (2100, 17), noteOnAt (2500, 13) });
    const auto notes = notesAt (events);

    ASSERT_EQ (notes.size(), 4u);
    EXPECT_EQ (notes.count (37), 1u);
    EXPECT_EQ (notes.count (700), 1u);
    EXPECT_EQ (notes.count (1700), 1u);
    EXPECT_EQ (notes.count (2100), 1u);

    // Lanes A to D, each with its own pitch.
    EXPECT_LT (notes.at (37).front(), notes.at (700).front());
    EXPECT_LT (notes.at (700).front(), notes.at (1700).front());
    EXPECT_LT (notes.at (1700).front(), notes.at (2100).front());
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModulePlaybackTest, testing::ValuesIn (builtModules()), formatName);
INSTANTIATE_TEST_SUITE_P (BuiltModules, Vst3ModulePlaybackTest, testing::ValuesIn (builtVst3Module()), formatName);

// The scale model: key toggles to scale sets, the hand-over to the audio thread,
// and the scale maths used by the pitch row and the panels.
#include "ScaleData.h"
#include "LatestValueMailbox.h"
#include "MessagePump.h"
#include "StateKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
// Time pumped to let any delayed rebuild fire before checking that none did.
constexpr int generousWaitMs = 300;

const std::vector<int> cMajor { 0, 2, 4, 5, 7, 9, 11 };
const std::vector<int> cMajorTriad { 0, 4, 7 };

// Copies only the first setSize entries of a root's set; entries past it are not part of the
// scale.
std::vector<int> setOf (const ScaleTables& tables, int root)
{
    return { tables.sets[root].begin(), tables.sets[root].begin() + tables.setSize };
}

// Copies the first scaleClassCount classes, which can include -1 when the map wraps below C, as in
// the only-B case.
std::vector<int> classesOf (const ScaleTables& tables)
{
    return { tables.scaleClasses.begin(), tables.scaleClasses.begin() + tables.scaleClassCount };
}

std::vector<int> noteMapOf (const ScaleTables& tables)
{
    return { tables.noteMap.begin(), tables.noteMap.end() };
}

std::vector<int> chromaticList()
{
    std::vector<int> list;

    for (int key = 0; key < 12; ++key)
        list.push_back (key);

    return list;
}

// A scale model attached to its own scale tree, rebuilt on request.
class ScaleModel : public testing::Test
{
protected:
    // Attaching builds from the still empty tree, and missing toggles count as on, so each test
    // starts chromatic; the fixture never listens to the tree, so changes take effect only through
    // the explicit rebuild in enableOnly.
    ScaleModel() { scale.attachScaleTree (tree); }

    // Writes all twelve toggles, so keys left on by an earlier call are switched off before
    // rebuilding.
    void enableOnly (const std::vector<int>& keys)
    {
        for (int key = 0; key < 12; ++key)
            tree.setProperty (StateKeys::keyTogglesBySemitone[key],
                              std::find (keys.begin(), keys.end(), key) != keys.end() ? 1 : 0, nullptr);

        scale.rebuildScales();
    }

    // The message thread's tables; the audio side changes only through exchangePendingSets.
    const ScaleTables& tables() const { return scale.messageTables(); }

    juce::ValueTree tree { "scaletree" };
    ScaleData scale;
};
} // namespace

TEST (ScaleDataConstruction, StartsChromaticEverywhere)
{
    const ScaleData scale;

    for (const auto* tables : { &scale.audioTables(), &scale.messageTables() })
    {
        EXPECT_EQ (tables->setSize, 12);
        EXPECT_EQ (noteMapOf (*tables), chromaticList());
        // Scale-step transposition works before the first rebuild too.
        EXPECT_EQ (classesOf (*tables), chromaticList());

        for (int root = 0; root < 12; ++root)
            EXPECT_EQ (setOf (*tables, root), chromaticList()) << root;
    }

    EXPECT_EQ (scale.scaleIndex, 0);
    EXPECT_FALSE (scale.scaleMode);
    EXPECT_EQ (scale.valueToNote (0.0), 0);
    // The range spans four octaves, so 1.0 reaches 47, which is B3.
    EXPECT_EQ (scale.valueToNote (1.0), 47);
}

TEST (ScaleDataConstruction, KeyIdsAndNoteNamesFollowTheKeyboard)
{
    // White keys are numbered e1 to e7 and black keys f1 to f5, in keyboard order from C.
    const char* const expectedIds[] = { "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4",
                                        "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7" };
    const char* const expectedNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    for (int key = 0; key < 12; ++key)
    {
        EXPECT_STREQ (StateKeys::keyTogglesBySemitone[key], expectedIds[key]);
        EXPECT_STREQ (ScaleData::noteNames[key], expectedNames[key]);
    }
}

TEST (ScaleDataConstruction, RebuildWithoutAScaleTreeDoesNothing)
{
    ScaleData scale;
    // With no tree attached the rebuild keeps the chromatic tables and leaves nothing pending.
    scale.rebuildScales();

    EXPECT_EQ (scale.messageTables().setSize, 12);
    EXPECT_FALSE (scale.exchangePendingSets());
}

TEST_F (ScaleModel, KeyToggleIsOnOnlyWhenItReadsAsTheIntegerOne)
{
    // The cases show the value read as an integer: 1.5 truncates to one and counts as on, while
    // 0.9 truncates to zero and 2, -1 and text are off.
    const std::pair<juce::var, bool> cases[] = {
        { juce::var (1), true },    { juce::var (1.0), true }, { juce::var ("1"), true },
        { juce::var (true), true }, { juce::var (1.5), true }, { juce::var (0), false },
        { juce::var (0.9), false }, { juce::var (2), false },  { juce::var ("abc"), false },
        { juce::var (""), false },  { juce::var (-1), false }, { juce::var (false), false },
    };

    for (const auto& [value, expected] : cases)
    {
        tree.setProperty ("Z_f3", value, nullptr); // F#
        EXPECT_EQ (scale.readKeyToggles()[6], expected) << value.toString();
    }

    // Missing toggles count as enabled.
    tree.removeAllProperties (nullptr);
    const auto flags = scale.readKeyToggles();
    EXPECT_TRUE (std::all_of (flags.begin(), flags.end(), [] (bool on) { return on; }));
}

// ---------------------------------------------------------------------------
// Rebuild: nearest-enabled map, pitch classes and one set per root.

struct ScaleCase
{
    const char* name;
    // Keys switched on for the case.
    std::vector<int> enabled;
    // Expected nearest enabled key for each semitone 0 to 11, which is -1 or 12 where the search
    // wraps.
    std::vector<int> noteMap;
    std::vector<int> classes;
    // Expected set of root 0; its size is also the expected setSize.
    std::vector<int> set0;
};

// Reuses the ScaleModel fixture with a parameter, so each case gets a fresh tree and scale.
class ScaleRebuild : public ScaleModel, public testing::WithParamInterface<ScaleCase>
{
};

// Each semitone maps to the closest enabled key, with ties going up: in the triad case D is two
// from both C and E and maps to 4, while A is two from G and three from the next C and maps to 7.
TEST_P (ScaleRebuild, MapsEverySemitoneToItsNearestEnabledKey)
{
    const auto& c = GetParam();
    enableOnly (c.enabled);

    EXPECT_EQ (noteMapOf (tables()), c.noteMap);
    EXPECT_EQ (classesOf (tables()), c.classes);
    EXPECT_EQ (setOf (tables(), 0), c.set0);
    EXPECT_EQ (tables().setSize, static_cast<int> (c.set0.size()));
}

// Root r's set must be set 0 moved up by r, taken modulo 12 and sorted, with the same size.
TEST_P (ScaleRebuild, EveryRootHoldsTheScaleMovedUpFoldedAndAscending)
{
    const auto& c = GetParam();
    enableOnly (c.enabled);

    for (int root = 0; root < 12; ++root)
    {
        const auto set = setOf (tables(), root);
        ASSERT_EQ (set.size(), c.set0.size()) << root;
        EXPECT_TRUE (std::is_sorted (set.begin(), set.end())) << root;

        for (const int pitchClass : c.set0)
            EXPECT_NE (std::find (set.begin(), set.end(), (pitchClass + root) % 12), set.end())
                << "root " << root << " class " << pitchClass;
    }
}

// The "none" case expects chromatic tables, so an empty scale falls back to all twelve keys.
INSTANTIATE_TEST_SUITE_P (
    ScaleData, ScaleRebuild,
    testing::Values (
        ScaleCase { "all", chromaticList(), chromaticList(), chromaticList(), chromaticList() },
        ScaleCase { "none", {}, chromaticList(), chromaticList(), chromaticList() },
        ScaleCase { "major", cMajor, { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 }, cMajor, cMajor },
        // Ties resolve upwards: D lies between C and E and goes to E.
        ScaleCase { "C and E", { 0, 4 }, { 0, 0, 4, 4, 4, 4, 4, 4, 12, 12, 12, 12 }, { 0, 4 }, { 0, 4 } },
        ScaleCase { "triad", cMajorTriad, { 0, 0, 4, 4, 4, 4, 7, 7, 7, 7, 12, 12 }, cMajorTriad, cMajorTriad },
        // Above the middle the search wraps to the next C.
        ScaleCase { "only C", { 0 }, { 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 }, { 0 }, { 0 } },
        // Below F the search wraps down to the B below.
        ScaleCase { "only B", { 11 }, { -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 }, { -1, 11 }, { 11 } },
        ScaleCase { "pentatonic",
                    { 1, 3, 6, 8, 10 },
                    { 1, 1, 3, 3, 3, 6, 6, 8, 8, 10, 10, 10 },
                    { 1, 3, 6, 8, 10 },
                    { 1, 3, 6, 8, 10 } }),
    [] (const testing::TestParamInfo<ScaleCase>& testCase)
    {
        // Test names may hold only letters, digits and underscores, so only letters are kept: "C
        // and E" becomes "CandE".
        auto name = juce::String (testCase.param.name)
                        .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        return name.toStdString();
    });

TEST_F (ScaleModel, RootMovesTheTriadAndFoldsItIntoOneOctave)
{
    enableOnly (cMajorTriad);

    EXPECT_EQ (setOf (tables(), 2), (std::vector<int> { 2, 6, 9 }));
    // Root 9 moves {0, 4, 7} to {9, 13, 16}, which fold to 9, 1 and 4 and sort to {1, 4, 9}.
    EXPECT_EQ (setOf (tables(), 9), (std::vector<int> { 1, 4, 9 }));
    EXPECT_EQ (setOf (tables(), 11), (std::vector<int> { 3, 6, 11 }));
}

// ---------------------------------------------------------------------------
// Hand-over between the message thread and the audio thread.

TEST_F (ScaleModel, AudioThreadTakesANewBuildOnlyThroughTheExchange)
{
    enableOnly (cMajor);

    EXPECT_EQ (scale.audioTables().setSize, 12);
    EXPECT_EQ (scale.messageTables().setSize, 7);

    // Returns true when a pending build was taken; afterwards both sides hold the same note map.
    EXPECT_TRUE (scale.exchangePendingSets());
    EXPECT_EQ (setOf (scale.audioTables(), 0), cMajor);
    EXPECT_EQ (noteMapOf (scale.audioTables()), noteMapOf (scale.messageTables()));

    // Nothing new pending: no second exchange.
    EXPECT_FALSE (scale.exchangePendingSets());
}

TEST_F (ScaleModel, TablesPublishedFromAnotherThreadReachTheAudioThreadAtOnce)
{
    // fromKeyToggles builds tables straight from twelve flags with no tree; joining before the
    // exchange makes the publish complete first.
    const auto cMajorTables =
        ScaleTables::fromKeyToggles ({ true, false, true, false, true, true, false, true, false, true, false, true });
    std::thread loader ([&] { scale.publishToAudioThread (cMajorTables); });
    loader.join();

    EXPECT_TRUE (scale.exchangePendingSets());
    EXPECT_EQ (setOf (scale.audioTables(), 0), cMajor);
    EXPECT_EQ (scale.messageTables().setSize, 12); // the message thread's copy follows its own tree
}

// Two threads hammer the hand-over: the reader only ever sees whole tables, in
// the order they were published.
TEST (ScaleTablesHandOver, ReaderSeesWholeTablesInPublishingOrder)
{
    // Every field holds the same number, so a table read while being overwritten would show mixed
    // numbers and clear whole.
    auto tablesNumbered = [] (int number)
    {
        ScaleTables tables;
        tables.setSize = number;

        for (auto& set : tables.sets)
            set.fill (number);

        tables.noteMap.fill (number);
        return tables;
    };

    LatestValueMailbox<ScaleTables> mailbox (tablesNumbered (0));
    // Many publishes give the writer and the reader many chances to overlap.
    constexpr int lastNumber = 200000;
    std::atomic<bool> done { false };

    std::thread writer (
        [&]
        {
            for (int number = 1; number <= lastNumber; ++number)
                mailbox.publish (tablesNumbered (number));

            done = true;
        });

    int lastSeen = 0;
    bool whole = true;

    // Once done is set every publish has happened, so the take in the condition catches a last
    // unread table and the loop ends having read lastNumber; the take in the body then finds
    // nothing new and current stays.
    while (!done || mailbox.take())
    {
        mailbox.take();
        const auto& tables = mailbox.current();
        const int number = tables.setSize;

        for (const auto& set : tables.sets)
            whole = whole && std::all_of (set.begin(), set.end(), [number] (int v) { return v == number; });

        whole = whole
                && std::all_of (tables.noteMap.begin(), tables.noteMap.end(), [number] (int v) { return v == number; });
        // Equal numbers are allowed because current is read again when nothing new has arrived;
        // only going backwards fails.
        EXPECT_GE (number, lastSeen);
        lastSeen = number;
    }

    writer.join();
    EXPECT_TRUE (whole);
    EXPECT_EQ (lastSeen, lastNumber);
}

TEST_F (ScaleModel, LaterBuildReplacesAnUnexchangedOne)
{
    enableOnly (cMajor);
    // The second build replaces the first before any exchange, so one exchange yields {0, 7} and
    // the audio side never receives the major build.
    enableOnly ({ 0, 7 });

    EXPECT_TRUE (scale.exchangePendingSets());
    EXPECT_EQ (setOf (scale.audioTables(), 0), (std::vector<int> { 0, 7 }));
}

// ---------------------------------------------------------------------------
// Rebuild timing: a build when attaching, then only key toggles trigger one.

TEST (ScaleDataTimer, KeyTogglesRebuildAfterAPauseOtherPropertiesDoNot)
{
    juce::ValueTree tree ("scaletree");
    // C# starts off, so attaching builds 11 keys.
    tree.setProperty (StateKeys::keyTogglesBySemitone[1], 0, nullptr);

    ScaleData scale;
    scale.attachScaleTree (tree);
    tree.addListener (&scale);

    EXPECT_EQ (scale.messageTables().setSize, 11); // attaching builds at once
    EXPECT_TRUE (scale.exchangePendingSets());

    // A burst of toggles: nothing changes at once, one build afterwards.
    tree.setProperty ("Z_f2", 0, nullptr);
    tree.setProperty ("Z_f3", 0, nullptr);
    tree.setProperty ("Z_f4", 0, nullptr);
    EXPECT_EQ (scale.messageTables().setSize, 11);
    // D#, F# and G# off leave 8 keys; the build happens only once the message loop runs, and a
    // single exchange takes it.
    EXPECT_TRUE (pumpUntil ([&] { return scale.messageTables().setSize == 8; }));
    EXPECT_TRUE (scale.exchangePendingSets());
    EXPECT_FALSE (scale.exchangePendingSets());

    // Change a toggle unseen, then touch properties that are not toggles.
    tree.removeListener (&scale);
    // Changed while not listening, so A# is off in the tree but still on in the tables.
    tree.setProperty ("Z_f5", 0, nullptr);
    tree.addListener (&scale);
    tree.setProperty ("Z_g", 1, nullptr);
    tree.setProperty ("sc_presetname", "Mine", nullptr);
    pumpMessages (generousWaitMs);
    // The other properties trigger no build: still 8 keys although the tree now has 7, and nothing
    // is pending.
    EXPECT_EQ (scale.messageTables().setSize, 8);
    EXPECT_FALSE (scale.exchangePendingSets());

    // The "Root Shift" switch shares the toggles' prefix and rebuilds too.
    tree.setProperty ("Z_e", 1, nullptr);
    // This build also picks up the unseen A# change: with C#, D#, F#, G# and A# off, set 0 is C
    // major.
    EXPECT_TRUE (pumpUntil ([&] { return setOf (scale.messageTables(), 0) == cMajor; }));
    tree.removeListener (&scale);
}

// ---------------------------------------------------------------------------
// Maths on set 0 over four octaves.

TEST_F (ScaleModel, ValueToNoteCoversFourOctavesOfTheScale)
{
    struct Case
    {
        std::vector<int> enabled;
        double value;
        int note;
    };

    // Values outside 0 to 1 clamp to the lowest and highest notes; for C major the 28 notes of
    // four octaves put 0.5 on the fourteenth, B1 (23).
    const Case cases[] = {
        { cMajor, 0.0, 0 },  { cMajor, 1.0, 47 },          { cMajor, 0.5, 23 },           { cMajor, -0.5, 0 },
        { cMajor, 3.0, 47 }, { chromaticList(), 1.0, 47 }, { chromaticList(), 0.26, 12 }, { { 11 }, 0.0, 11 },
        { { 11 }, 1.0, 47 }, { cMajorTriad, 0.2, 7 },
    };

    for (const auto& c : cases)
    {
        enableOnly (c.enabled);
        EXPECT_EQ (scale.valueToNote (c.value), c.note) << "value " << c.value << ", " << c.enabled.size() << " keys";
    }
}

TEST_F (ScaleModel, ValueToNoteWalksEveryScaleNoteInOrder)
{
    for (const auto& enabled : { cMajor, cMajorTriad, chromaticList(), std::vector<int> { 2, 9 } })
    {
        enableOnly (enabled);
        std::vector<int> visited;

        // Sweeping 10001 evenly spaced values and recording each change must visit every enabled
        // class in each of the four octaves in ascending order, none skipped or repeated.
        for (int i = 0; i <= 10000; ++i)
        {
            const int note = scale.valueToNote (i / 10000.0);

            if (visited.empty() || visited.back() != note)
                visited.push_back (note);
        }

        std::vector<int> expected;

        for (int octave = 0; octave < 4; ++octave)
            for (const int pitchClass : enabled)
                expected.push_back (pitchClass + 12 * octave);

        EXPECT_EQ (visited, expected) << enabled.size() << " keys";
    }
}

TEST_F (ScaleModel, ScaleNoteToValueInvertsValueToNote)
{
    enableOnly (cMajor);

    for (int note = 0; note < 48; ++note)
    {
        const bool inScale = std::find (cMajor.begin(), cMajor.end(), note % 12) != cMajor.end();
        // Notes outside the scale give 0.0, the same value as note 0.
        const double value = scaleNoteToValue (scale, note);

        if (inScale)
            EXPECT_EQ (scale.valueToNote (value), note) << note;
        else
            EXPECT_EQ (value, 0.0) << note;
    }

    EXPECT_EQ (scaleNoteToValue (scale, 0), 0.0);
    // Notes are limited to the four octaves first.
    EXPECT_EQ (scale.valueToNote (scaleNoteToValue (scale, 90)), 47);
    EXPECT_EQ (scaleNoteToValue (scale, -5), 0.0);
}

TEST_F (ScaleModel, DistanceInDegreesScalesSemitonesBySetSize)
{
    struct Case
    {
        std::vector<int> enabled;
        int a, b, degrees;
    };

    // The cases fit the semitone difference a minus b scaled by setSize/12 and rounded to the
    // nearest degree: C major 7 to 0 is about 4.08, giving 4, and the triad's 2 to 0 is 0.5,
    // giving 1.
    const Case cases[] = {
        { cMajor, 7, 0, 4 },
        { cMajor, 0, 7, -4 },
        { cMajor, 5, 5, 0 },
        { cMajor, 12, 0, 7 },
        { cMajor, 1, 0, 1 },
        { chromaticList(), 7, 0, 7 },
        { chromaticList(), 0, 19, -19 },
        { cMajorTriad, 24, 0, 6 },
        { cMajorTriad, 2, 0, 1 },
        { cMajorTriad, 1, 0, 0 },
    };

    for (const auto& c : cases)
    {
        enableOnly (c.enabled);
        EXPECT_EQ (noteDistanceInDegrees (scale, c.a, c.b), c.degrees)
            << c.a << " to " << c.b << ", " << c.enabled.size() << " keys";
    }
}

TEST_F (ScaleModel, TransposeByDegreesStepsThroughTheScaleAcrossOctaves)
{
    struct Case
    {
        std::vector<int> enabled;
        int note, degrees, result;
    };

    // Results may leave the four octaves, unlike valueToNote: 47 up one degree is 48 and 0 down
    // one is -1, the B below; 60 down seven degrees is 48, so down eight is 47.
    const Case cases[] = {
        { cMajor, 47, 1, 48 },
        { cMajor, 0, -1, -1 },
        { cMajor, 0, 7, 12 },
        { cMajor, 0, 14, 24 },
        { cMajor, 4, 0, 4 },
        { cMajor, 5, -2, 2 },
        { cMajor, 60, -8, 47 },
        { cMajor, 24, -15, -1 },
        { cMajor, 1, 1, 2 }, // C# is not in the scale: counts from C
        { cMajorTriad, 7, 1, 12 },
        { cMajorTriad, 12, -1, 7 },
        { chromaticList(), 30, -6, 24 },
    };

    for (const auto& c : cases)
    {
        enableOnly (c.enabled);
        EXPECT_EQ (transposeByDegrees (scale, c.note, c.degrees), c.result)
            << c.note << " by " << c.degrees << ", " << c.enabled.size() << " keys";
    }
}

TEST_F (ScaleModel, NoteTextShowsTheRootedNoteAndOctave)
{
    struct Case
    {
        std::vector<int> enabled;
        int root;
        bool rootShift;
        double value;
        const char* text;
    };

    // Without root shift, A major's classes {9, 11, 1, 2, 4, 6, 8} fold and sort to {1, 2, 4, 6,
    // 8, 9, 11}, so 0.0 shows C#0; with it, 1.0 is 47 + 9 = 56, G#4.
    const Case cases[] = {
        { cMajor, 0, false, 0.0, "C0" },
        { cMajor, 0, false, 1.0, "B3" },
        { cMajor, 0, false, 0.5, "B1" },
        { cMajor, 0, false, -1.0, "C0" },
        { cMajor, 0, false, 2.0, "B3" },
        { cMajor, 0, true, 1.0, "B3" },
        // Root shift: the scale's classes moved up by the root, into the next octave past B.
        { cMajor, 9, true, 1.0, "G#4" },
        { cMajor, 9, true, 0.0, "A0" },
        { cMajorTriad, 9, true, 0.1, "C#1" },
        // Without it: the rooted classes folded into C..B, lowest first.
        { cMajor, 9, false, 0.0, "C#0" },
        { cMajor, 9, false, 1.0, "B3" },
        { cMajorTriad, 2, false, 0.2, "A0" },
        { cMajorTriad, 9, false, 0.0, "C#0" },
    };

    for (const auto& c : cases)
    {
        enableOnly (c.enabled);
        scale.scaleIndex = c.root;
        scale.scaleMode = c.rootShift;
        EXPECT_EQ (scale.getNoteText (c.value), juce::String (c.text))
            << "root " << c.root << " shift " << c.rootShift << " value " << c.value;
    }
}

TEST (ScaleDataIds, LaneIndexComesFromTheThirdCharacter)
{
    // The third character 'A' to 'D' gives lanes 0 to 3; the cases show 'Z' giving 3, '0' giving
    // 0, and an id too short to have a third character giving 0.
    const std::pair<const char*, int> cases[] = {
        { "B_A_h", 0 }, { "C_B_i10", 1 }, { "D_C_g", 2 }, { "F_D_j25", 3 }, { "B_Z_h", 3 }, { "B_0_h", 0 }, { "B_", 0 },
    };

    for (const auto& [id, lane] : cases)
        EXPECT_EQ (laneIndexFromId (id), lane) << id;
}

// The processor outside its audio path: what it answers the host, the trees it
// builds, the mute/solo rule, the routing of parameters and tree properties
// into the engine data, its timers and its state.
#include "AfterlifeWatch.h"
#include "HostStartAlignment.h"
#include "ParameterContract.h"
#include "ProcessorHarness.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace
{
using Fingerprint = std::map<std::string, double>;

// Every engine input a parameter or tree property can reach.
Fingerprint fingerprintOf (const GlobalData& data)
{
    // Flattens the engine inputs into name-to-value pairs, converting booleans and integers to
    // double. That is 13 globals plus, for each of 4 lanes, one mute and 5 rows of 20 values,
    // giving 417 entries. Only index 0 of lastStep, playMode and stepValues is read.
    Fingerprint result {
        { "clockDivision", data.clockDivision },
        { "swingAmount", data.swingAmount },
        { "octave", data.octave },
        { "advanceMode", data.advanceMode },
        { "midiTransposeEnabled", data.midiTransposeEnabled },
        { "transpose", data.transpose },
        { "transposeBeforeScale", data.transposeBeforeScale },
        { "transposeMode", data.transposeMode },
        { "resetOnPatternChange", data.resetOnPatternChange },
        { "currentPattern", data.currentPattern },
        { "midiPatternSelectEnabled", data.midiPatternSelectEnabled },
        { "scaleIndex", data.scaleData.scaleIndex },
        { "scaleMode", data.scaleData.scaleMode },
    };

    for (int lane = 0; lane < 4; ++lane)
    {
        const auto laneName = std::to_string (lane);
        result["laneMute" + laneName] = data.laneMute[static_cast<size_t> (lane)];

        for (int kind = 0; kind < 5; ++kind)
        {
            const auto& row = data.row (kind, lane);
            const auto rowName = std::to_string (kind) + "/" + laneName;
            result["rangeA" + rowName] = row.rangeA;
            result["rangeB" + rowName] = row.rangeB;
            result["lastStep" + rowName] = row.lastStep[0];
            result["playMode" + rowName] = row.playMode[0];

            for (int step = 0; step < 16; ++step)
                result["step" + rowName + "/" + std::to_string (step)] = row.stepValues[0][static_cast<size_t> (step)];
        }
    }

    return result;
}

// The six timer ids the processor can run; the last test waits until none of them is running.
constexpr std::array<int, 6> allProcessorTimers {
    PluginProcessor::drainMidiInputTimer,   PluginProcessor::editorRebindTimer,
    PluginProcessor::editorRelayoutTimer,   PluginProcessor::editorUndoButtonsTimer,
    PluginProcessor::clearUndoHistoryTimer, PluginProcessor::midiPatternTimer,
};

// Returns the entries of after whose value differs from before, or an empty map when nothing
// changed. Both maps come from fingerprintOf and share the same keys, so at() finds every name.
Fingerprint changes (const Fingerprint& before, const Fingerprint& after)
{
    Fingerprint result;

    for (const auto& [name, value] : after)
        if (before.at (name) != value)
            result[name] = value;

    return result;
}

// Where a parameter lands in the engine data, and with which value.
Fingerprint expectedRouting (const std::string& id, float value)
{
    // Each of these ten ids moves exactly one field. The solo ids A_p to A_s are absent, so a solo
    // alone is expected to change nothing in the engine data.
    static const std::map<std::string, std::string> globals {
        { "A_a", "clockDivision" },
        { "A_b", "swingAmount" },
        { "A_c", "octave" },
        { "A_d", "advanceMode" },
        { "A_e", "midiTransposeEnabled" },
        { "A_l", "laneMute0" },
        { "A_m", "laneMute1" },
        { "A_n", "laneMute2" },
        { "A_o", "laneMute3" },
        { "A_t", "resetOnPatternChange" },
    };

    if (const auto found = globals.find (id); found != globals.end())
        return { { found->second, value } };

    // The minimum and maximum of the length and velocity rows; every other lane
    // parameter serves the editing operations only.
    const bool rangeEnd = id.size() == 5 && (id[4] == 'e' || id[4] == 'f');

    if (rangeEnd && (id[0] == 'D' || id[0] == 'F'))
    {
        const int kind = id[0] == 'D' ? 3 : 4;
        const auto rowName = std::to_string (kind) + "/" + std::to_string (id[2] - 'A');
        return { { (id[4] == 'e' ? "rangeA" : "rangeB") + rowName, value } };
    }

    // Any other id must leave every fingerprint entry unchanged.
    return {};
}

// Builds a layout with one input bus and one output bus.
juce::AudioProcessor::BusesLayout layout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout result;
    result.inputBuses.add (input);
    result.outputBuses.add (output);
    return result;
}

// Reads a parameter's current plain value through its raw atomic, as the host-facing parameters
// store it.
float plainValue (PluginProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Mute values of lanes 0 to 3, in lane order.
std::array<float, 4> mutes (PluginProcessor& processor)
{
    return { plainValue (processor, "A_l"), plainValue (processor, "A_m"), plainValue (processor, "A_n"),
             plainValue (processor, "A_o") };
}

// Solo values of lanes 0 to 3, in lane order.
std::array<float, 4> solos (PluginProcessor& processor)
{
    return { plainValue (processor, "A_p"), plainValue (processor, "A_q"), plainValue (processor, "A_r"),
             plainValue (processor, "A_s") };
}

// Counts the changes of one property of a tree.
struct PropertyWatcher : juce::ValueTree::Listener
{
    // The stored ValueTree refers to the same data as the tree it was copied from, so the listener
    // sees writes made through the processor's own tree.
    PropertyWatcher (juce::ValueTree treeToWatch, const juce::Identifier& propertyToWatch)
        : tree (std::move (treeToWatch)), property (propertyToWatch)
    {
        tree.addListener (this);
    }

    // Deregisters itself so the tree cannot call back into a destroyed watcher.
    ~PropertyWatcher() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override
    {
        // Counts only notifications for the watched property and ignores changes to other
        // properties.
        count += changed == property ? 1 : 0;
    }

    juce::ValueTree tree;
    juce::Identifier property;
    int count = 0;
};
} // namespace

TEST (ProcessorFrame, AnswersTheHostAsAMidiEffect)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;

    EXPECT_EQ (processor.getName(), "QUENDRIL");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_TRUE (processor.isMidiEffect());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Preset Sequence");
    processor.setPresetName ("Night Drive");
    EXPECT_EQ (processor.getProgramName (0), "Night Drive");
    EXPECT_FALSE (processor.hasEditor());
    // No editor is reported, and createEditor matches that by returning null.
    EXPECT_EQ (processor.createEditor(), nullptr);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}

TEST (ProcessorFrame, AcceptsOnlyEqualMonoOrStereoLayouts)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    using Set = juce::AudioChannelSet;

    // Only equal input and output layouts of mono or stereo are accepted. Mismatched, disabled,
    // LCR and quadraphonic layouts are refused.
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::disabled(), Set::stereo())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::disabled(), Set::disabled())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::createLCR(), Set::createLCR())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::quadraphonic(), Set::quadraphonic())));
}

TEST (ProcessorFrame, BuildsTheMainTreeWithSnapshotsAndScale)
{
    ProcessorHarness harness;
    const auto& tree = harness.processor.mainTree;

    ASSERT_TRUE (tree.hasType ("maintree"));
    // The main tree has exactly two children: snapmain first, then scaletree.
    ASSERT_EQ (tree.getNumChildren(), 2);
    const auto snapshots = tree.getChild (0);
    const auto scale = tree.getChild (1);

    ASSERT_TRUE (snapshots.hasType ("snapmain"));
    ASSERT_EQ (snapshots.getNumChildren(), 12);

    for (int pattern = 0; pattern < 12; ++pattern)
    {
        // Snapshot names count from 1, so index 0 is "snap1"; each starts without any property.
        EXPECT_TRUE (snapshots.getChild (pattern).hasType ("snap" + juce::String (pattern + 1)));
        EXPECT_EQ (snapshots.getChild (pattern).getNumProperties(), 0);
    }

    ASSERT_TRUE (scale.hasType ("scaletree"));

    for (const auto* key :
         { "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5", "Z_e6", "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" })
    {
        // The twelve scale flags start as integers equal to 1, and Z_g is stored as a double.
        EXPECT_TRUE (scale.getProperty (key).isInt()) << key;
        EXPECT_EQ (static_cast<int> (scale.getProperty (key)), 1) << key;
    }

    EXPECT_TRUE (scale.getProperty ("Z_g").isDouble());
}

TEST (ProcessorFrame, StartsWithEveryParameterDefaultInTheEngineData)
{
    ProcessorHarness harness;
    const auto& data = harness.processor.globalData;

    EXPECT_EQ (data.clockDivision, 7);
    EXPECT_EQ (data.octave, 2);
    EXPECT_EQ (data.advanceMode, 0);
    EXPECT_FALSE (data.midiTransposeEnabled);
    EXPECT_FALSE (data.resetOnPatternChange);
}

TEST (ProcessorFrame, RoutesEveryParameterToItsEngineField)
{
    // This test is about routing, not the mute/solo rule.
    ProcessorHarness harness (48000.0, 512, ProcessorHarness::StartUpGuard::kept);
    auto& processor = harness.processor;

    const auto contract = ParameterContract::all();

    for (size_t index = 0; index < contract.size(); ++index)
    {
        const auto& parameter = contract[index];
        // A stepped parameter takes the end of its range that differs from its default; a
        // continuous one takes its plain value at 0.3 of its range.
        const float value = parameter.stepped
                                ? (parameter.defaultValue > parameter.minimum ? parameter.minimum : parameter.maximum)
                                : parameter.plainValue (0.3f);
        // The fingerprint is taken before each parameter, so earlier parameters left at their new
        // values do not show as changes.
        const auto before = fingerprintOf (processor.globalData);
        processor.setParameterByIndex (static_cast<int> (index), value);

        // An exact match means the parameter moved its own field to this value and moved nothing
        // else.
        EXPECT_EQ (changes (before, fingerprintOf (processor.globalData)), expectedRouting (parameter.id, value))
            << parameter.id;
    }
}

TEST (ProcessorFrame, RoutesMainTreeAndScaleTreePropertiesButNotSnapshots)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    const auto& data = processor.globalData;

    harness.setTree ("A_i", 5.0);
    EXPECT_EQ (data.transpose, 5);

    // Writes inside a snapshot child do not reach the engine: transpose stays 5 and step 0 of the
    // gate row stays 0.
    processor.mainTree.getChildWithName ("snapmain").getChild (2).setProperty ("A_i", 9.0, nullptr);
    processor.mainTree.getChildWithName ("snapmain").getChild (2).setProperty ("B_A_i10", 1.0, nullptr);
    EXPECT_EQ (data.transpose, 5);
    EXPECT_EQ (data.row (gateStorage, 0).stepValues[0][0], 0.0f);

    // "B_A_i10" on the main tree lands in step 0 of lane 0's gate row.
    harness.setTree ("B_A_i10", 1.0);
    EXPECT_EQ (data.row (gateStorage, 0).stepValues[0][0], 1.0f);

    harness.setTree ("Z_d", 3.0);
    // The scale property is one-based: Z_d of 3 gives scaleIndex 2.
    EXPECT_EQ (data.scaleData.scaleIndex, 2);

    processor.mainTree.getChildWithName ("scaletree").setProperty ("Z_e", 1.0, nullptr);
    EXPECT_TRUE (data.scaleData.scaleMode);

    harness.setTree ("A_j", 0.0);
    EXPECT_FALSE (data.transposeBeforeScale);
    // The string "1" is read as true, just as the number 1 is.
    processor.mainTree.setProperty ("A_j", "1", nullptr);
    EXPECT_TRUE (data.transposeBeforeScale);

    processor.mainTree.removeProperty ("A_i", nullptr);
    EXPECT_EQ (data.transpose, 12) << "a property taken away reads as its default, no transposition";

    // Y_a sets the current pattern directly, here to 4.
    harness.setTree ("Y_a", 4.0);
    EXPECT_EQ (data.currentPattern, 4);
}

// The rule's switches reach the engine at once and the parameters, which the
// host sees, from the message thread.
void expectSwitches (PluginProcessor& processor, std::array<float, 4> expectedMutes, std::array<float, 4> expectedSolos)
{
    // The engine mutes must be set as soon as the call returns; a value above 0.5 counts as muted.
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ (processor.globalData.laneMute[lane].get(), expectedMutes[static_cast<size_t> (lane)] > 0.5f)
            << "engine mute of lane " << lane;

    // If the wait runs out, the two checks below report the values actually reached.
    EXPECT_TRUE (pumpUntil ([&] { return mutes (processor) == expectedMutes && solos (processor) == expectedSolos; }));
    EXPECT_EQ (mutes (processor), expectedMutes);
    EXPECT_EQ (solos (processor), expectedSolos);
}

TEST (ProcessorFrame, MuteSoloRuleWaitsForTheStartUpGuard)
{
    const PrivateHome home;
    const auto constructed = std::chrono::steady_clock::now();
    // Built without the harness, so the guard it starts is still running.
    PluginProcessor processor;

    // The guard of the first three seconds: changes go through unruled.
    EXPECT_TRUE (processor.laneSwitches.isBusy());
    // During the guard, soloing lane B mutes no other lane; setting the solo back to 0 leaves a
    // clean start for the check after the guard.
    processor.setParameterByIndex (ParameterIndex::firstSolo + 1, 1.0f);
    pumpMessages (50);
    EXPECT_EQ (mutes (processor), (std::array<float, 4> { 0, 0, 0, 0 }));
    processor.setParameterByIndex (ParameterIndex::firstSolo + 1, 0.0f);

    // Then it ends by itself, whatever the message thread did meanwhile.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
    EXPECT_GE (std::chrono::steady_clock::now() - constructed, std::chrono::seconds (3));

    // After the guard, the same solo mutes lanes A, C and D.
    processor.setParameterByIndex (ParameterIndex::firstSolo + 1, 1.0f);
    expectSwitches (processor, { 1, 0, 1, 1 }, { 0, 1, 0, 0 });
}

TEST (ProcessorFrame, SoloOnMutesTheOthersAndSoloOffUnmutesThem)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;

    const auto guardCleared = [&] { return pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }); };

    // Each change starts the guard again, so the test waits for it to clear before the next
    // change.
    processor.setParameterByIndex (ParameterIndex::firstMute + 1, 1.0f); // lane B muted by hand
    ASSERT_TRUE (guardCleared());
    processor.setParameterByIndex (ParameterIndex::firstSolo + 0, 1.0f);
    ASSERT_TRUE (guardCleared());
    processor.setParameterByIndex (ParameterIndex::firstSolo + 1, 1.0f);
    // Soloing B ends A's solo and unmutes B, even though B was muted by hand.
    expectSwitches (processor, { 1, 0, 1, 1 }, { 0, 1, 0, 0 });

    // The guard holds for a moment; then the solo goes off again.
    EXPECT_TRUE (processor.laneSwitches.isBusy());
    ASSERT_TRUE (guardCleared());

    processor.setParameterByIndex (ParameterIndex::firstSolo + 1, 0.0f);
    // Turning the solo off unmutes all lanes, including B's earlier hand mute.
    expectSwitches (processor, { 0, 0, 0, 0 }, { 0, 0, 0, 0 });
}

TEST (ProcessorFrame, AnyMuteChangeEndsEverySolo)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;

    // Soloing C mutes A, B and D; unmuting D then ends C's solo, while A and B stay muted.
    processor.setParameterByIndex (ParameterIndex::firstSolo + 2, 1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
    processor.setParameterByIndex (ParameterIndex::firstMute + 3, 0.0f); // unmute D

    expectSwitches (processor, { 1, 1, 0, 0 }, { 0, 0, 0, 0 });
}

// The lane letters' gestures set the switches themselves, each one heard by the
// host as an edit of its own, and keep the rule out.
TEST (ProcessorFrame, LaneLetterGesturesSetTheSwitchesAndKeepTheRuleOut)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));

    struct Step
    {
        std::function<void()> gesture;
        std::array<float, 4> mutes;
        std::array<float, 4> solos;
    };

    // Each step lists the mutes and solos expected after its gesture. toggleMute on a muted lane
    // unmutes it and ends the solo. toggleMute (7), outside lanes 0 to 3, changes nothing.
    const std::vector<Step> steps {
        { [&] { processor.soloLane (2); }, { 1, 1, 0, 1 }, { 0, 0, 1, 0 } },
        { [&] { processor.toggleMute (0); }, { 0, 1, 0, 1 }, { 0, 0, 0, 0 } },
        { [&] { processor.toggleMute (1); }, { 0, 0, 0, 1 }, { 0, 0, 0, 0 } },
        { [&] { processor.soloLane (3); }, { 1, 1, 1, 0 }, { 0, 0, 0, 1 } },
        { [&] { processor.clearMuteSolo(); }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        { [&] { processor.toggleMute (7); }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };

    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE (i);
        steps[i].gesture();
        // Set at once, on the message thread, before any rule could answer.
        EXPECT_EQ (mutes (processor), steps[i].mutes);
        EXPECT_EQ (solos (processor), steps[i].solos);
        pumpMessages (30);
        EXPECT_EQ (mutes (processor), steps[i].mutes);
        EXPECT_EQ (solos (processor), steps[i].solos);
    }
}

// Each lane-letter gesture is one undo step of its own, whose undo and redo set
// all eight switches back as they were, with the rule kept out.
TEST (ProcessorFrame, UndoesEachLaneLetterGestureWithAllEightSwitches)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto& undo = processor.undoManager;
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
    // Waits for the delayed history clearing to finish so it cannot erase the steps recorded
    // below.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));
    undo.clearUndoHistory();

    // Three undo steps are recorded in order: the solo of lane B, clearing all switches, and a
    // gate click in its own transaction.
    processor.soloLane (1);
    processor.clearMuteSolo();
    undo.beginNewTransaction();
    processor.mainTree.setProperty ("B_B_i13", 1, &undo); // a click on a gate cell

    const auto expectAfterTheGuard = [&] (std::array<float, 4> expectedMutes, std::array<float, 4> expectedSolos)
    {
        EXPECT_EQ (mutes (processor), expectedMutes);
        EXPECT_EQ (solos (processor), expectedSolos);
        ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
        pumpMessages (30);
        EXPECT_EQ (mutes (processor), expectedMutes) << "the rule changed nothing afterwards";
        EXPECT_EQ (solos (processor), expectedSolos);
    };

    // The first undo removes the gate click only; the switches stay at the cleared state.
    ASSERT_TRUE (undo.undo());
    EXPECT_FALSE (processor.mainTree.hasProperty ("B_B_i13"));
    expectAfterTheGuard ({ 0, 0, 0, 0 }, { 0, 0, 0, 0 });

    // Undoing the clear brings back the state of the solo on lane B.
    ASSERT_TRUE (undo.undo());
    expectAfterTheGuard ({ 1, 0, 1, 1 }, { 0, 1, 0, 0 });

    ASSERT_TRUE (undo.redo());
    expectAfterTheGuard ({ 0, 0, 0, 0 }, { 0, 0, 0, 0 });

    // Undoing the clear and then the solo leaves all switches off and nothing left to undo.
    ASSERT_TRUE (undo.undo());
    ASSERT_TRUE (undo.undo());
    expectAfterTheGuard ({ 0, 0, 0, 0 }, { 0, 0, 0, 0 });
    EXPECT_FALSE (undo.canUndo());
}

// The host's automation, and the rule's answers to it, are not the user's
// edits: none of them can be undone, however long after them the parameter
// state files its values.
TEST (ProcessorFrame, HostParameterChangesNeverEnterTheUndoHistory)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
    ASSERT_TRUE (pumpUntil ([&] { return !processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer); }));
    processor.undoManager.clearUndoHistory();

    // A swing change, a solo and the mutes the rule sets in answer to it.
    processor.setParameterByIndex (ParameterIndex::swing, 0.5f);
    processor.setParameterByIndex (ParameterIndex::firstSolo + 2, 1.0f);
    expectSwitches (processor, { 1, 1, 0, 1 }, { 0, 0, 1, 0 });
    // copyState makes the parameter state write its current values into its tree, and that write
    // is not recorded either.
    processor.parameters.copyState(); // the parameter state files its values in its tree

    EXPECT_FALSE (processor.undoManager.canUndo());
}

// Automation and the editor may change mute and solo at the same time from two
// threads; exactly one of them applies the rule, and neither waits for the other.
TEST (ProcessorFrame, MuteSoloChangesFromTwoThreadsNeverDeadlock)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    std::atomic<bool> stop { false };

    // Each thread works through lanes 0 to 3 (round % 4), alternating the value between 0 and 1
    // (round % 2), until stop is set.
    const auto toggle = [&] (int firstIndex)
    {
        for (int round = 0; !stop; ++round)
            processor.setParameterByIndex (firstIndex + round % 4, static_cast<float> (round % 2));
    };

    // The guard clears 100 ms after each rule, so both threads race for it again and again.
    std::thread automation (toggle, ParameterIndex::firstSolo);
    std::thread editor (toggle, ParameterIndex::firstMute);
    // Pumping the message thread for 700 ms lets the parameter updates handed to it run while both
    // threads keep writing.
    pumpMessages (700);
    stop = true;
    automation.join();
    editor.join();

    // Still answering: one more change applies the rule.
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
    // The solo is first set to 0 so that setting it to 1 is a change the rule answers by muting A,
    // B and C.
    processor.setParameterByIndex (ParameterIndex::firstSolo + 3, 0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return !processor.laneSwitches.isBusy(); }));
    processor.setParameterByIndex (ParameterIndex::firstSolo + 3, 1.0f);
    expectSwitches (processor, { 1, 1, 1, 0 }, { 0, 0, 0, 1 });
}

TEST (ProcessorFrame, DrainsMidiInputIntoTheMainTreeInOrder)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setParameter ("A_e", 1.0f);
    harness.setTree ("Y_b", 1.0);

    // Notes 40 and 45 at offsets 3 and 9: the engine takes the later one, 45 − 36 = 9, at once,
    // but the tree gets A_i only once messages are pumped.
    harness.playBlock (64, { noteOn (40), noteOn (45) }, { 3, 9 });
    EXPECT_EQ (processor.globalData.transpose, 9);
    EXPECT_FALSE (processor.mainTree.hasProperty ("A_i"));

    EXPECT_TRUE (pumpUntil ([&] { return processor.mainTree.hasProperty ("A_i"); }));
    EXPECT_EQ (static_cast<double> (processor.mainTree["A_i"]), 9.0);

    // Counts writes of Y_a so the test can tell one write from repeated writes.
    PropertyWatcher patternWrites (processor.mainTree, "Y_a");
    harness.playBlock (64, { noteOn (27) });
    EXPECT_EQ (processor.globalData.currentPattern, 3);
    EXPECT_TRUE (pumpUntil ([&] { return patternWrites.count > 0; }));
    // Extra pumping gives any further writes time to appear before the count is checked.
    pumpMessages (60);
    EXPECT_EQ (static_cast<double> (processor.mainTree["Y_a"]), 3.0);
    EXPECT_EQ (patternWrites.count, 1);

    // Selecting the pattern that is already current writes nothing.
    harness.playBlock (64, { noteOn (27) });
    pumpMessages (60);
    EXPECT_EQ (patternWrites.count, 1);
}

TEST (ProcessorFrame, DrainNeverMovesTheEngineBackToAnOlderValue)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setParameter ("A_e", 1.0f);

    // The note queues a transpose of 4 for the tree, and the edit to 20 lands before that queue is
    // drained.
    harness.playBlock (64, { noteOn (40) });
    harness.setTree ("A_i", 20.0); // an edit overtakes the queued transposition
    pumpMessages (60);

    // Both the engine and the tree keep 20, so the queued 4 was not applied over the newer edit.
    EXPECT_EQ (processor.globalData.transpose, 20);
    EXPECT_EQ (static_cast<double> (processor.mainTree["A_i"]), 20.0);
}

TEST (ProcessorFrame, QueueOverflowStillMirrorsTheLatestValues)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setParameter ("A_e", 1.0f);

    std::vector<juce::MidiMessage> flood;
    std::vector<int> offsets;

    // More notes than the queue holds, cycling through 36 to 55 at offsets 0 to 63.
    for (int i = 0; i < MidiInputQueue::capacity + 50; ++i)
    {
        flood.push_back (noteOn (36 + i % 20));
        offsets.push_back (i % 64);
    }

    // Note 59, added last at the final offset 63, is the latest note, giving 59 − 36 = 23.
    flood.push_back (noteOn (59));
    offsets.push_back (63);
    harness.playBlock (64, flood, offsets);
    EXPECT_TRUE (pumpUntil ([&] { return processor.mainTree.hasProperty ("A_i"); }));

    // Although some queued writes were lost to the overflow, the tree still receives the latest
    // value.
    EXPECT_EQ (processor.globalData.transpose, 23);
    EXPECT_EQ (static_cast<double> (processor.mainTree["A_i"]), 23.0);
}

TEST (ProcessorFrame, DecidesStartAlignmentFromTheHost)
{
    using Host = juce::PluginHostType;

    for (const auto host : { Host::AppleLogic, Host::SteinbergCubase4, Host::SteinbergCubase10_5,
                             Host::SteinbergNuendoGeneric, Host::SteinbergWavelabGeneric, Host::SteinbergTestHost })
        EXPECT_TRUE (hostNeedsStartAlignment (host)) << host;

    for (const auto host : { Host::UnknownHost, Host::Reaper, Host::AbletonLive10, Host::BitwigStudio, Host::Ardour })
        EXPECT_FALSE (hostNeedsStartAlignment (host)) << host;

    ProcessorHarness harness;
    EXPECT_FALSE (harness.processor.mainEngine->barSync);
}

TEST (ProcessorFrame, ReadsTheSettingsFileWhenConstructed)
{
    const PrivateHome home;
    const auto presets = juce::File (home.path()).getChildFile ("presets");
    ASSERT_TRUE (presets.createDirectory());

    // The settings file is written before construction, so only the constructor can have read it.
    juce::PropertiesFile file (PluginSettingState::settingsFileOptions());
    file.setValue ("presetLocation", presets.getFullPathName());
    file.setValue ("window_scalefactor", 1.75);
    ASSERT_TRUE (file.save());

    PluginProcessor processor;
    EXPECT_EQ (processor.presetLocation.toString(), presets.getFullPathName());
    // 1.75 is exact in float, so the comparison can be exact.
    EXPECT_EQ (processor.windowScale, 1.75f);
}

TEST (ProcessorFrame, StateRoundTripRestoresTreeAndParameters)
{
    ProcessorHarness source;
    source.setAllGates ('B', 0.7);
    source.setTree ("A_i", 14.0);
    // Snapshot 4 gets a value at step 2 of lane A's "C_" row and is loaded into engine slot 4.
    auto snapshot = source.processor.mainTree.getChildWithName ("snapmain").getChild (4);
    snapshot.setProperty ("C_A_i12", 0.9, nullptr);
    source.processor.globalData.loadSnapshot (snapshot, 4);
    source.processor.mainTree.getChildWithName ("scaletree").setProperty ("Z_e3", 0, nullptr);
    source.setParameter ("A_b", -0.5f);
    source.setParameter ("F_C_f", 0.25f);
    source.processor.setPresetName ("Round Trip");

    juce::MemoryBlock state;
    source.processor.getStateInformation (state);
    ASSERT_GT (state.getSize(), 8u);
    // The saved block begins with these four bytes, and getXmlFromBinary below reads the same
    // block.
    EXPECT_EQ (std::memcmp (state.getData(), "VC2!", 4), 0);

    ProcessorHarness target;
    target.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    const auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_NE (document, nullptr);
    // The restored main tree must match the "maintree" element stored in the saved XML.
    EXPECT_TRUE (
        target.processor.mainTree.isEquivalentTo (juce::ValueTree::fromXml (*document->getChildByName ("maintree"))));
    EXPECT_EQ (plainValue (target.processor, "A_b"), -0.5f);
    EXPECT_EQ (plainValue (target.processor, "F_C_f"), 0.25f);
    EXPECT_EQ (target.processor.getPresetName(), "Round Trip");
    EXPECT_EQ (target.processor.globalData.transpose, 14);
    EXPECT_EQ (target.processor.globalData.row (pitchStorage, 1).stepValues[0][3], 0.7f);
    // The stepValues index runs snapshot first, then step: "i12" is step 2 of slot 4.
    EXPECT_EQ (target.processor.globalData.row (pitchStorage, 0).stepValues[4][2], 0.9f);
    EXPECT_FALSE (target.processor.laneSwitches.isBusy());

    juce::MemoryBlock again;
    target.processor.getStateInformation (again);
    // Saving the restored processor again must give the identical bytes.
    EXPECT_EQ (again, state);
}

TEST (ProcessorFrame, IgnoresStateThatIsNotItsOwn)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    harness.setTree ("A_i", 3.0);
    const auto before = processor.mainTree.createCopy();

    juce::MemoryBlock foreign;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER"), foreign);
    // An empty block, blocks that begin like a state but are truncated or malformed, plain text,
    // and well-formed binary XML with another root element.
    const std::vector<juce::MemoryBlock> badStates {
        juce::MemoryBlock(),
        juce::MemoryBlock ("VC2!", 4),
        juce::MemoryBlock ("VC2!\0\0\0\0x", 9),
        juce::MemoryBlock ("VC2!\xff\xff\xff\xff<x/>", 12),
        juce::MemoryBlock ("not a state at all", 18),
        foreign,
    };

    for (const auto& state : badStates)
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    // A null pointer with size 0 is refused as well, leaving the tree and transpose at 3.
    processor.setStateInformation (nullptr, 0);
    EXPECT_TRUE (processor.mainTree.isEquivalentTo (before));
    EXPECT_EQ (processor.globalData.transpose, 3);
}

TEST (ProcessorFrame, ClearsTheUndoHistoryAfterAStateLoad)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // An undoable edit, a state load, and a further edit: right after the load, undo is still
    // possible.
    processor.mainTree.setProperty ("A_i", 4, &processor.undoManager);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    processor.mainTree.setProperty ("A_i", 6, &processor.undoManager);
    EXPECT_TRUE (processor.undoManager.canUndo());

    // The history is emptied later while messages are pumped, including the edit made after the
    // load.
    EXPECT_TRUE (pumpUntil ([&] { return !processor.undoManager.canUndo(); }));
}

// The host deletes the processor while work it handed to the message thread is
// still due: the MIDI input's tree writes, a pattern switch, a scale rebuild,
// the timers its construction started. None of it may run on the processor
// once it is gone: its storage traps every access from then on (AfterlifeWatch),
// so the test gets to its end only if nothing did. A processor given the same
// work after the first one has gone shows when all of that work has come due,
// and that it is work that runs.
TEST (ProcessorFrame, OutlivesItsPendingTimersAndHandOvers)
{
    constexpr int patternNote = 30;
    // Enables transposition and pattern selection, plays notes 40 and 30, changes a scale flag and
    // reprepares with a new rate, so tree writes, a pattern switch, a scale rebuild and timers are
    // all left due.
    const auto leaveWorkPending = [] (ProcessorHarness& harness)
    {
        harness.setParameter ("A_e", 1.0f);
        harness.setTree ("Y_b", 1.0);
        harness.playBlock (64, { noteOn (40), noteOn (patternNote) });
        harness.processor.mainTree.getChildWithName ("scaletree").setProperty ("Z_f2", 0, nullptr);
        harness.processor.prepareToPlay (44100.0, 1024);
    };

    AfterlifeWatch<ProcessorHarness> gone;
    auto& goneProcessor = gone.create().processor;
    // The pattern note minus the engine's pattern base gives the pattern the tree should
    // eventually hold.
    const int selectedPattern = patternNote - goneProcessor.globalData.midiPatternBase;
    leaveWorkPending (gone.object());
    ASSERT_EQ (goneProcessor.globalData.currentPattern, selectedPattern);
    EXPECT_NE (static_cast<int> (goneProcessor.mainTree["Y_a"]), selectedPattern) << "the tree follows later";
    // Destroyed while that work is still outstanding; any later access to its storage is trapped.
    gone.destroy();

    ProcessorHarness witness;
    leaveWorkPending (witness);
    auto& processor = witness.processor;
    // The witness, given the same work, shows when it has all come due: no timer running and no
    // posted message left.
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            return std::none_of (allProcessorTimers.begin(), allProcessorTimers.end(),
                                 [&] (int timerId) { return processor.isTimerRunning (timerId); });
        }));
    EXPECT_TRUE (deliverPostedMessages());
    // The tree mirrors the engine's transpose and the selected pattern, and dropping one scale
    // flag rebuilds the set from 12 to 11.
    EXPECT_NE (processor.globalData.transpose, 0);
    EXPECT_EQ (static_cast<int> (processor.mainTree["A_i"]), processor.globalData.transpose);
    EXPECT_EQ (static_cast<int> (processor.mainTree["Y_a"]), selectedPattern);
    EXPECT_EQ (processor.globalData.scaleData.messageTables().setSize, 11);
}

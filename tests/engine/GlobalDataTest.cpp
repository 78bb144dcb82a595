// The sequence record: defaults, the routing of parameter and main-tree IDs into
// its fields, the pattern switch and the snapshot loaders.
#include "GlobalData.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace
{
// Used to check that NaN input lands on a defined value.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Every field a routed ID can reach, flattened, so that a test can tell whether
// anything at all changed.
std::vector<double> fingerprint (const GlobalData& data)
{
    // Playheads, defaultStepValue and the timing fields are left out, so a fingerprint comparison
    // ignores them.
    std::vector<double> values {
        data.tempoBpm,
        data.inverseBpm,
        static_cast<double> (data.currentPattern),
        static_cast<double> (data.previousPattern),
        data.swingAmount,
        static_cast<double> (data.advanceMode),
        static_cast<double> (data.clockDivision),
        static_cast<double> (data.octave),
        static_cast<double> (data.transpose),
        static_cast<double> (data.midiTransposeEnabled),
        static_cast<double> (data.midiPatternSelectEnabled),
        static_cast<double> (data.resetOnPatternChange),
        static_cast<double> (data.transposeBeforeScale),
        static_cast<double> (data.transposeMode),
        static_cast<double> (data.patternChanged),
        static_cast<double> (data.scaleData.scaleIndex),
        static_cast<double> (data.scaleData.scaleMode),
    };

    for (const auto& mute : data.laneMute)
        values.push_back (mute);

    // Walks every storage kind and lane. For each pattern it collects the last step and play mode,
    // then every step value and lock.
    for (int kind = 0; kind < SequenceLimits::numRows; ++kind)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& row = data.row (kind, lane);
            values.push_back (row.rangeA);
            values.push_back (row.rangeB);

            for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
            {
                values.push_back (row.lastStep[pattern]);
                values.push_back (row.playMode[pattern]);

                for (int step = 0; step < SequenceLimits::numSteps; ++step)
                {
                    values.push_back (row.stepValues[pattern][step]);
                    values.push_back (row.stepLocks[pattern][step]);
                }
            }
        }
    }

    return values;
}

// Counts change notifications on the watched Value. It holds a reference and unregisters in its
// destructor, so it must be destroyed before the record that owns the Value. Each test declares it
// after the record for that reason.
class SwitchCounter : public juce::Value::Listener
{
public:
    explicit SwitchCounter (juce::Value& valueToWatch) : value (valueToWatch) { value.addListener (this); }
    ~SwitchCounter() override { value.removeListener (this); }

    // juce::Value notifies its listeners asynchronously, so the count only moves while messages
    // are pumped.
    void valueChanged (juce::Value&) override { ++count; }

    juce::Value& value;
    int count = 0;
};

// Extra pumping after the first notification, long enough for a second one to show if it were
// coming.
constexpr int generousWaitMs = 200;
} // namespace

TEST (GlobalDataDefaults, FreshRecordPlaysPatternZeroWithTheDocumentedDefaults)
{
    const GlobalData data;

    // Each expectation carries the field's name, so a failure says which default is wrong.
    const struct
    {
        const char* field;
        double value;
        double expected;
    } scalars[] = {
        { "currentPattern", static_cast<double> (data.currentPattern), 0 },
        { "previousPattern", static_cast<double> (data.previousPattern), -1 },
        { "tempoBpm", static_cast<double> (data.tempoBpm), 60.0 },
        { "inverseBpm", static_cast<double> (data.inverseBpm), 1.0 / 60.0 },
        { "clockDivision", static_cast<double> (data.clockDivision), 4 },
        { "octave", static_cast<double> (data.octave), 2 },
        { "transpose", static_cast<double> (data.transpose), 12 },
        { "transposeBeforeScale", static_cast<double> (data.transposeBeforeScale), 1 },
        { "transposeMode", static_cast<double> (data.transposeMode), 0 },
        { "advanceMode", static_cast<double> (data.advanceMode), 0 },
        { "swingAmount", static_cast<double> (data.swingAmount), 0.0 },
        { "swingFactor", static_cast<double> (data.timing.swingFactor), 1.0 },
        { "barCounter", static_cast<double> (data.timing.barCounter), 0 },
        { "midiTransposeBase", static_cast<double> (data.midiTransposeBase), 36 },
        { "midiPatternBase", static_cast<double> (data.midiPatternBase), 24 },
        { "midiTriggerBase", static_cast<double> (data.midiTriggerBase), 12 },
        { "patternChanged", static_cast<double> (data.patternChanged), 0 },
        { "patternSwitchValue", static_cast<double> (data.patternSwitchValue.getValue()), 0 },
    };

    for (const auto& scalar : scalars)
        EXPECT_DOUBLE_EQ (scalar.value, scalar.expected) << scalar.field;

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
    {
        EXPECT_FALSE (data.laneMute[lane]);
        EXPECT_FALSE (data.laneTrigger[lane]);
        // Pending trigger samples start at -1.
        EXPECT_EQ (data.laneTriggerSample[lane], -1);
    }

    // By storage kind: gate, pitch, hold, length, velocity.
    const float expectedDefaults[] = { 0.0f, 0.26f, 0.0f, 0.5f, 0.79f };

    // A last step of 15 means all sixteen steps play. The step values start at each kind's own
    // default.
    for (int kind = 0; kind < SequenceLimits::numRows; ++kind)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            SCOPED_TRACE (testing::Message() << "kind " << kind << " lane " << lane);
            const auto& row = data.row (kind, lane);
            EXPECT_FLOAT_EQ (row.defaultStepValue, expectedDefaults[kind]);
            EXPECT_FLOAT_EQ (row.rangeA, 0.0f);
            EXPECT_FLOAT_EQ (row.rangeB, 1.0f);
            // Every row starts with playheadChanged set.
            EXPECT_TRUE (row.playheadChanged);

            for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
            {
                EXPECT_EQ (row.lastStep[pattern], 15);
                EXPECT_EQ (row.playMode[pattern], 0);

                for (int step = 0; step < SequenceLimits::numSteps; ++step)
                {
                    EXPECT_FLOAT_EQ (row.stepValues[pattern][step], expectedDefaults[kind]);
                    EXPECT_EQ (row.stepLocks[pattern][step], 0);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Row IDs: which record, lane and step a key reaches.

struct RowIdCase
{
    const char* id;
    int storageKind;
    int lane;
    int step;
    // The value written through the ID.
    float value;
    // What the cell must hold afterwards.
    float stored;
};

class RowIdRouting : public testing::TestWithParam<RowIdCase>
{
};

TEST_P (RowIdRouting, ReachesExactlyOneCellOfTheCurrentPattern)
{
    const auto& c = GetParam();
    GlobalData data;
    // Pattern 4 is current, so a write that wrongly reached pattern 0 would be caught.
    data.switchPattern (4);
    auto expected = fingerprint (data);

    data.setValueFromId (c.id, c.value);

    EXPECT_FLOAT_EQ (data.row (c.storageKind, c.lane).stepValues[4][c.step], c.stored);

    // Nothing else moved: not another lane, step, pattern or record.
    auto& cell = data.row (c.storageKind, c.lane).stepValues[4][c.step];
    const float written = cell;
    // The cell held its default before the write. Putting the default back makes the fingerprint
    // equal the earlier one only if nothing else changed. The written value is then restored.
    cell = data.row (c.storageKind, c.lane).defaultStepValue;
    EXPECT_EQ (fingerprint (data), expected);
    cell = written;
}

// An ID is the row group letter, the lane letter and 'i' plus a two-digit step number. B..F select
// gate, pitch, length, hold and velocity.
INSTANTIATE_TEST_SUITE_P (
    GlobalData, RowIdRouting,
    testing::Values (
        // The hold and length rows are stored in each other's order position.
        RowIdCase { "B_A_i10", gateStorage, 0, 0, 1.0f, 1.0f }, RowIdCase { "C_B_i10", pitchStorage, 1, 0, 0.7f, 0.7f },
        RowIdCase { "D_C_i12", lengthStorage, 2, 2, 0.3f, 0.3f },
        RowIdCase { "E_D_i13", holdStorage, 3, 3, 1.0f, 1.0f },
        RowIdCase { "F_A_i14", velocityStorage, 0, 4, 0.1f, 0.1f },
        // Step numbers 10..25 are steps 0..15, clamped beyond.
        RowIdCase { "C_B_i25", pitchStorage, 1, 15, 0.7f, 0.7f },
        RowIdCase { "C_B_i09", pitchStorage, 1, 0, 0.7f, 0.7f },
        RowIdCase { "C_B_i30", pitchStorage, 1, 15, 0.7f, 0.7f },
        RowIdCase { "C_D_i17", pitchStorage, 3, 7, 0.7f, 0.7f },
        // Lane letters beyond D or below A are clamped.
        RowIdCase { "C_Z_i11", pitchStorage, 3, 1, 0.7f, 0.7f },
        RowIdCase { "C_0_i11", pitchStorage, 0, 1, 0.7f, 0.7f },
        // Gate and hold cells hold whole numbers: truncated, then limited to 0..1.
        RowIdCase { "E_A_i12", holdStorage, 0, 2, 0.9f, 0.0f }, RowIdCase { "B_A_i12", gateStorage, 0, 2, 1.0f, 1.0f },
        RowIdCase { "B_A_i12", gateStorage, 0, 2, 7.0f, 1.0f }, RowIdCase { "E_B_i12", holdStorage, 1, 2, 1.99f, 1.0f },
        // Float steps are limited to 0..1; NaN takes the low end.
        RowIdCase { "C_A_i20", pitchStorage, 0, 10, 2.0f, 1.0f },
        RowIdCase { "F_A_i20", velocityStorage, 0, 10, -1.0f, 0.0f },
        RowIdCase { "D_A_i20", lengthStorage, 0, 10, notANumber, 0.0f }));

TEST (GlobalDataRows, RemovedGateStepArrivingAsZeroClearsIt)
{
    GlobalData data;
    // "B_C_i15" reaches lane C (index 2) at step 5.
    data.setValueFromId ("B_C_i15", 1.0f);
    ASSERT_FLOAT_EQ (data.row (gateStorage, 2).stepValues[0][5], 1.0f);

    data.setValueFromId ("B_C_i15", 0.0f);
    EXPECT_FLOAT_EQ (data.row (gateStorage, 2).stepValues[0][5], 0.0f);
}

TEST (GlobalDataRows, RowOfTypeFollowsTheStorageOrder)
{
    GlobalData data;
    // Storage order is gate 0, pitch 1, hold 2, length 3, velocity 4, with hold and length swapped
    // against the row-type order.
    EXPECT_EQ (&data.rowOfType (gateRow, 1), &data.row (0, 1));
    EXPECT_EQ (&data.rowOfType (pitchRow, 1), &data.row (1, 1));
    EXPECT_EQ (&data.rowOfType (lengthRow, 1), &data.row (3, 1));
    EXPECT_EQ (&data.rowOfType (holdRow, 1), &data.row (2, 1));
    EXPECT_EQ (&data.rowOfType (velocityRow, 1), &data.row (4, 1));
}

// Row fields other than the steps, for a float row and an int row.
TEST (GlobalDataRows, FieldLettersSetRangePlayModeLastStepAndLocks)
{
    struct Case
    {
        const char* id;
        float value;
        int expected;
    };

    GlobalData data;
    // Pattern 7 is current, so every write below must land in pattern 7 alone.
    data.switchPattern (7);

    auto& length = data.row (lengthStorage, 0);
    auto& hold = data.row (holdStorage, 1);

    // Last steps are truncated, then clamped to 0..15: 7.9 gives 7, 20 gives 15, -1 gives 0.
    const Case lastStepCases[] = {
        { "D_A_h", 7.9f, 7 }, { "D_A_h", 20.0f, 15 }, { "D_A_h", -1.0f, 0 },
        { "D_A_h", 0.0f, 0 }, { "D_A_h", 15.0f, 15 },
    };

    for (const auto& c : lastStepCases)
    {
        data.setValueFromId (c.id, c.value);
        EXPECT_EQ (length.lastStep[7], c.expected) << c.id << " = " << c.value;
    }

    // Play modes are clamped to 0..5, so 6 becomes 5.
    const Case playModeCases[] = {
        { "E_B_g", 3.0f, 3 }, { "E_B_g", 5.9f, 5 }, { "E_B_g", 6.0f, 5 }, { "E_B_g", -2.0f, 0 }
    };

    for (const auto& c : playModeCases)
    {
        data.setValueFromId (c.id, c.value);
        EXPECT_EQ (hold.playMode[7], c.expected) << c.id << " = " << c.value;
    }

    // 'j' writes step locks. Step number 25 is step 15, and the value is truncated before it is
    // limited, so 0.99 clears the lock while 5 sets it.
    const Case lockCases[] = { { "E_B_j25", 1.0f, 1 }, { "E_B_j25", 0.99f, 0 }, { "E_B_j25", 5.0f, 1 } };

    for (const auto& c : lockCases)
    {
        data.setValueFromId (c.id, c.value);
        EXPECT_EQ (hold.stepLocks[7][15], c.expected) << c.id << " = " << c.value;
    }

    // Ranges belong to the row, not to a pattern; their ends may come in either order.
    data.setValueFromId ("D_A_e", 0.8f);
    // 'e' and 'f' set rangeA and rangeB. They are clamped to 0..1 but never swapped into order.
    data.setValueFromId ("D_A_f", 0.2f);
    EXPECT_FLOAT_EQ (length.rangeA, 0.8f);
    EXPECT_FLOAT_EQ (length.rangeB, 0.2f);
    data.setValueFromId ("D_A_e", 3.0f);
    data.setValueFromId ("D_A_f", -3.0f);
    EXPECT_FLOAT_EQ (length.rangeA, 1.0f);
    EXPECT_FLOAT_EQ (length.rangeB, 0.0f);

    // Other patterns were never touched.
    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
    {
        if (pattern == 7)
            continue;

        EXPECT_EQ (length.lastStep[pattern], 15);
        EXPECT_EQ (hold.playMode[pattern], 0);
        EXPECT_EQ (hold.stepLocks[pattern][15], 0);
    }
}

TEST (GlobalDataRows, WritesGoToThePatternCurrentAtTheTimeOfTheCall)
{
    GlobalData data;
    data.setValueFromId ("F_B_i10", 0.1f);
    // The write before the switch went to pattern 0, the one after it to pattern 3.
    data.switchPattern (3);
    data.setValueFromId ("F_B_i10", 0.2f);

    EXPECT_FLOAT_EQ (data.row (velocityStorage, 1).stepValues[0][0], 0.1f);
    EXPECT_FLOAT_EQ (data.row (velocityStorage, 1).stepValues[3][0], 0.2f);
}

// ---------------------------------------------------------------------------
// Global IDs.

TEST (GlobalDataGlobals, IntegerFieldsTruncateAndStayInTheirRanges)
{
    struct Case
    {
        const char* id;
        float value;
        int expected;
        // A member pointer lets one loop check fields of the same Relaxed<int> type.
        Relaxed<int> GlobalData::*field;
    };

    // The cases show these bounds: clock division 0..13, octave 0..4, advance mode up to 2,
    // transpose mode up to 1. Transpose is truncated, and negatives and NaN become 0.
    const Case cases[] = {
        { "A_a", 7.9f, 7, &GlobalData::clockDivision },     { "A_a", 13.0f, 13, &GlobalData::clockDivision },
        { "A_a", 99.0f, 13, &GlobalData::clockDivision },   { "A_a", -3.0f, 0, &GlobalData::clockDivision },
        { "A_a", 1.0e30f, 13, &GlobalData::clockDivision }, { "A_a", notANumber, 0, &GlobalData::clockDivision },
        { "A_c", 4.99f, 4, &GlobalData::octave },           { "A_c", 9.0f, 4, &GlobalData::octave },
        { "A_c", -1.0f, 0, &GlobalData::octave },           { "A_d", 1.5f, 1, &GlobalData::advanceMode },
        { "A_d", 3.0f, 2, &GlobalData::advanceMode },       { "A_i", 24.7f, 24, &GlobalData::transpose },
        { "A_i", 0.5f, 0, &GlobalData::transpose },         { "A_i", -2.0e9f, 0, &GlobalData::transpose },
        { "A_i", notANumber, 0, &GlobalData::transpose },   { "A_k", 1.9f, 1, &GlobalData::transposeMode },
        { "A_k", 2.0f, 1, &GlobalData::transposeMode },
    };

    for (const auto& c : cases)
    {
        GlobalData data;
        data.setValueFromId (c.id, c.value);
        EXPECT_EQ (data.*(c.field), c.expected) << c.id << " = " << c.value;
    }
}

TEST (GlobalDataGlobals, SwingIsLimitedToPlusMinusOne)
{
    const std::pair<float, float> cases[] = {
        { 0.3f, 0.3f }, { -0.75f, -0.75f }, { 2.0f, 1.0f }, { -5.0f, -1.0f }, { notANumber, -1.0f },
    };

    // A fresh record per case, so no earlier value can mask a missing write.
    for (const auto& [value, expected] : cases)
    {
        GlobalData data;
        // NaN becomes -1, the low end of the range.
        data.setValueFromId ("A_b", value);
        EXPECT_FLOAT_EQ (data.swingAmount, expected) << value;
    }
}

TEST (GlobalDataGlobals, FlagsNeedAValueStrictlyAboveOneHalf)
{
    struct Case
    {
        const char* id;
        // std::function lets one table hold readers of fields with different types.
        std::function<bool (const GlobalData&)> read;
    };

    const Case cases[] = {
        { "A_e", [] (const GlobalData& d) { return d.midiTransposeEnabled.get(); } },
        { "A_j", [] (const GlobalData& d) { return d.transposeBeforeScale.get(); } },
        { "A_l", [] (const GlobalData& d) { return d.laneMute[0].get(); } },
        { "A_m", [] (const GlobalData& d) { return d.laneMute[1].get(); } },
        { "A_n", [] (const GlobalData& d) { return d.laneMute[2].get(); } },
        { "A_o", [] (const GlobalData& d) { return d.laneMute[3].get(); } },
        { "A_t", [] (const GlobalData& d) { return d.resetOnPatternChange.get(); } },
        { "Y_b", [] (const GlobalData& d) { return d.midiPatternSelectEnabled.get(); } },
        { "Z_e", [] (const GlobalData& d) { return d.scaleData.scaleMode.get(); } },
    };

    for (const auto& c : cases)
    {
        GlobalData data;
        // Exactly 0.5 counts as off and 0.51 as on.
        data.setValueFromId (c.id, 0.51f);
        EXPECT_TRUE (c.read (data)) << c.id;
        data.setValueFromId (c.id, 0.5f);
        EXPECT_FALSE (c.read (data)) << c.id;
        data.setValueFromId (c.id, 1.0f);
        // Setting the flag first shows that NaN actively clears it.
        data.setValueFromId (c.id, notANumber);
        EXPECT_FALSE (c.read (data)) << c.id;
    }

    // Each mute flag reaches its own lane only.
    GlobalData data;
    data.setValueFromId ("A_n", 1.0f);
    EXPECT_FALSE (data.laneMute[0]);
    EXPECT_FALSE (data.laneMute[1]);
    EXPECT_TRUE (data.laneMute[2]);
    EXPECT_FALSE (data.laneMute[3]);
}

TEST (GlobalDataGlobals, RootKeyIsOneBasedAndClamped)
{
    // Key 1 is index 0 and key 12 is index 11. Zero, negatives and NaN give 0, and values above 12
    // give 11.
    const std::pair<float, int> cases[] = {
        { 0.0f, 0 },   { 1.0f, 0 },    { 2.0f, 1 },  { 3.9f, 2 },       { 12.0f, 11 },
        { 13.0f, 11 }, { 500.0f, 11 }, { -5.0f, 0 }, { notANumber, 0 },
    };

    for (const auto& [value, expected] : cases)
    {
        GlobalData data;
        // A non-zero start shows each write replaces the index.
        data.scaleData.scaleIndex = 5;
        data.setValueFromId ("Z_d", value);
        EXPECT_EQ (data.scaleData.scaleIndex, expected) << value;
    }
}

TEST (GlobalDataGlobals, IgnoredAndMalformedIdsChangeNothing)
{
    const char* const ids[] = { // Solo, the MIDI pattern parameter, letters without a field here.
                                "A_f", "A_p", "A_q", "A_r", "A_s", "A_g", "A_z",
                                // Randomising probability, initial value and random range of a row.
                                "C_A_a", "C_A_b", "C_A_c", "C_A_d", "B_A_x",
                                // Groups without fields here and lower-case group letters.
                                "G_a", "X_a", "X_abc", "a_a", "c_A_i10", "Y_c", "Z_b", "Z_g",
                                // Key toggles reach the entry point but belong to the scale.
                                "Z_e1", "Z_e7", "Z_f1", "Z_f5",
                                // Too short for the positions read, or a step number that is not one.
                                "", "A", "A_", "B", "C_A", "C_A_", "E_B", "Y", "Z_", "C_A_i", "C_A_i1", "C_A_i1x",
                                "C_A_ix1", "F_D_j", "F_D_j 5"
    };

    // The record is not rebuilt between IDs. Each ID is compared with the same starting
    // fingerprint, so any change fails at the first ID that causes it.
    for (const float value : { 0.7f, 1.0f, 3.0f })
    {
        GlobalData data;
        const auto before = fingerprint (data);

        for (const auto* id : ids)
        {
            data.setValueFromId (id, value);
            EXPECT_EQ (fingerprint (data), before) << '"' << id << "\" = " << value;
        }
    }
}

// ---------------------------------------------------------------------------
// Pattern switch.

TEST (GlobalDataPatternSwitch, SwitchAppliesAtOnceAndNotifiesOnceLater)
{
    GlobalData data;
    data.setValueFromId ("Y_a", 2.0f);
    // A first switch, followed by waiting for its notification and clearing the flag, leaves a
    // settled record before the counter attaches.
    ASSERT_TRUE (pumpUntil ([&] { return static_cast<int> (data.patternSwitchValue.getValue()) == 1; }));
    data.patternChanged = false;

    SwitchCounter counter (data.patternSwitchValue);
    const auto valueBefore = static_cast<int> (data.patternSwitchValue.getValue());

    data.setValueFromId ("Y_a", 5.0f);

    // The switch itself takes effect at once. Only its notification is deferred.
    EXPECT_EQ (data.currentPattern, 5);
    EXPECT_EQ (data.previousPattern, 2);
    EXPECT_TRUE (data.patternChanged);
    EXPECT_EQ (counter.count, 0); // the notification waits for the timer

    EXPECT_TRUE (pumpUntil ([&] { return counter.count >= 1; }));
    pumpMessages (generousWaitMs);
    EXPECT_EQ (counter.count, 1);
    // The notification flips the Value between 0 and 1. It does not carry the pattern number.
    EXPECT_EQ (static_cast<int> (data.patternSwitchValue.getValue()), 1 - valueBefore);

    // The same pattern again: nothing at all.
    data.patternChanged = false;
    // Switching to the current pattern changes neither previousPattern nor the flag, and sends
    // nothing.
    data.setValueFromId ("Y_a", 5.0f);
    pumpMessages (generousWaitMs);

    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (data.previousPattern, 2);
    EXPECT_FALSE (data.patternChanged);
}

TEST (GlobalDataPatternSwitch, PatternNumberIsTruncatedAndClamped)
{
    const std::pair<float, int> cases[] = {
        { 14.0f, 11 }, { 11.9f, 11 }, { 3.7f, 3 }, { -2.0f, 0 }, { notANumber, 0 },
    };

    for (const auto& [value, expected] : cases)
    {
        GlobalData data;
        data.switchPattern (6);
        // Pattern numbers are truncated and clamped to 0..11. previousPattern is 6 even when the
        // number was clamped.
        data.setValueFromId ("Y_a", value);
        EXPECT_EQ (data.currentPattern, expected) << value;
        EXPECT_EQ (data.previousPattern, 6) << value;
    }
}

TEST (GlobalDataPatternSwitch, SwitchesInQuickSuccessionEndInOneNotification)
{
    GlobalData data;
    SwitchCounter counter (data.patternSwitchValue);

    data.setValueFromId ("Y_a", 3.0f);
    data.setValueFromId ("Y_a", 7.0f);
    data.setValueFromId ("Y_a", 9.0f);

    EXPECT_EQ (data.currentPattern, 9);
    // previousPattern follows each switch in turn, so it is the pattern before the last one.
    EXPECT_EQ (data.previousPattern, 7);

    EXPECT_TRUE (pumpUntil ([&] { return counter.count >= 1; }));
    pumpMessages (generousWaitMs);
    // Three switches in a row end in a single notification, which leaves the Value at 1.
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (static_cast<int> (data.patternSwitchValue.getValue()), 1);

    // A later switch toggles the value back.
    data.setValueFromId ("Y_a", 0.0f);
    EXPECT_TRUE (pumpUntil ([&] { return counter.count >= 2; }));
    EXPECT_EQ (counter.count, 2);
    EXPECT_EQ (static_cast<int> (data.patternSwitchValue.getValue()), 0);
}

// A MIDI pattern note switches on the audio thread; the main tree's "Y_a" then
// follows with the same pattern, and the exchange must still know where it came from.
TEST (GlobalDataPatternSwitch, SwitchFromAnotherThreadWaitsForTheMessageThreadPoll)
{
    GlobalData data;
    data.switchPattern (2);
    ASSERT_TRUE (pumpUntil ([&] { return static_cast<int> (data.patternSwitchValue.getValue()) == 1; }));
    SwitchCounter counter (data.patternSwitchValue);

    // The thread is joined before the checks, so its writes are visible to them.
    std::thread audioThread ([&data] { data.switchPattern (5); });
    audioThread.join();

    EXPECT_EQ (data.currentPattern, 5);
    EXPECT_EQ (data.previousPattern, 2);

    pumpMessages (generousWaitMs);
    // Nothing is announced before the message thread polls.
    EXPECT_EQ (counter.count, 0);

    data.setValueFromId ("Y_a", 5.0f);
    // The echoed "Y_a" names the pattern already current. It is ignored, and previousPattern keeps
    // 2.
    EXPECT_EQ (data.previousPattern, 2);

    data.pollPatternSwitchRequest();
    EXPECT_TRUE (pumpUntil ([&] { return counter.count >= 1; }));
    EXPECT_EQ (counter.count, 1);

    // The request was consumed.
    data.pollPatternSwitchRequest();
    // A second poll finds no request left to announce.
    pumpMessages (generousWaitMs);
    EXPECT_EQ (counter.count, 1);
}

// A state load begun after a switch brings the pattern itself: the switch is
// not announced, whether it was made on the message thread (its timer already
// running) or on another one (its request not yet polled). A switch made after
// the load is.
TEST (GlobalDataPatternSwitch, ASwitchMadeBeforeALoadIsNotAnnounced)
{
    for (const bool onMessageThread : { true, false })
    {
        SCOPED_TRACE (onMessageThread ? "on the message thread" : "on another thread");
        GlobalData data;
        SwitchCounter counter (data.patternSwitchValue);

        if (onMessageThread)
            data.switchPattern (2);
        else
            std::thread ([&data] { data.switchPattern (2); }).join();

        // The load begins after the switch and ends before the final poll, which leaves the
        // switch's standing as replaced.
        data.loadEpoch.begin();
        data.pollPatternSwitchRequest();
        data.loadEpoch.end();
        data.pollPatternSwitchRequest();
        EXPECT_EQ (data.patternSwitchStanding(), LoadEpoch::Standing::replaced);

        // Due after the switch's announcement would be, which would then have
        // been delivered before it.
        bool later = false;
        juce::Timer::callAfterDelay (20, [&later] { later = true; });
        ASSERT_TRUE (pumpUntil ([&] { return later; }));
        EXPECT_EQ (counter.count, 0);

        // A switch made after the load has ended stands as current and is announced.
        data.switchPattern (4);
        EXPECT_EQ (data.patternSwitchStanding(), LoadEpoch::Standing::current);
        EXPECT_TRUE (pumpUntil ([&] { return counter.count == 1; }));
    }
}

// A switch made while a load runs on another thread is announced once the load
// has ended, not before: until then the load's tree and engine data may differ.
TEST (GlobalDataPatternSwitch, ASwitchMadeDuringALoadWaitsForItsEnd)
{
    GlobalData data;
    SwitchCounter counter (data.patternSwitchValue);

    data.loadEpoch.begin();
    std::thread ([&data] { data.switchPattern (3); }).join();
    data.pollPatternSwitchRequest();
    // While the load is under way, polling announces nothing.
    EXPECT_EQ (data.patternSwitchStanding(), LoadEpoch::Standing::loadUnderWay);

    bool later = false;
    juce::Timer::callAfterDelay (20, [&later] { later = true; });
    ASSERT_TRUE (pumpUntil ([&] { return later; }));
    EXPECT_EQ (counter.count, 0);

    data.loadEpoch.end();
    // Only a poll after end() releases the held announcement.
    data.pollPatternSwitchRequest();
    EXPECT_TRUE (pumpUntil ([&] { return counter.count == 1; }));
}

// ---------------------------------------------------------------------------
// Snapshots.

namespace
{
// A record in which every cell of every pattern differs from its default.
void fillWithNonDefaults (GlobalData& data)
{
    for (int kind = 0; kind < SequenceLimits::numRows; ++kind)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            auto& row = data.row (kind, lane);

            for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
            {
                row.lastStep[pattern] = 3;
                row.playMode[pattern] = 4;

                for (int step = 0; step < SequenceLimits::numSteps; ++step)
                {
                    // Gate and hold cells store whole numbers, so they get 1. The float rows get
                    // 0.123.
                    row.stepValues[pattern][step] = (kind == gateStorage || kind == holdStorage) ? 1.0f : 0.123f;
                    row.stepLocks[pattern][step] = 1;
                }
            }
        }
    }
}

bool patternHoldsDefaults (const GlobalData& data, int pattern)
{
    for (int kind = 0; kind < SequenceLimits::numRows; ++kind)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& row = data.row (kind, lane);

            // Comparisons are exact. Loaded defaults must equal each row's defaultStepValue bit
            // for bit.
            if (row.lastStep[pattern] != 15 || row.playMode[pattern] != 0)
                return false;

            for (int step = 0; step < SequenceLimits::numSteps; ++step)
                if (row.stepValues[pattern][step] != row.defaultStepValue || row.stepLocks[pattern][step] != 0)
                    return false;
        }
    }

    return true;
}

// Checks only one sentinel cell: pitch lane 2, step 9. That is enough to tell a filled pattern
// from a reloaded one.
bool patternUntouched (const GlobalData& data, int pattern)
{
    const auto& pitch = data.row (pitchStorage, 2);
    return pitch.lastStep[pattern] == 3 && pitch.playMode[pattern] == 4 && pitch.stepValues[pattern][9] == 0.123f
           && pitch.stepLocks[pattern][9] == 1;
}
} // namespace

TEST (GlobalDataSnapshots, MissingKeysTakeTheirDefaults)
{
    GlobalData data;
    fillWithNonDefaults (data);

    // The snapshot has no keys at all, yet every cell of pattern 3 returns to its default. The
    // pattern comes from the argument, not from the snapshot's name.
    data.loadSnapshot (juce::ValueTree ("snap4"), 3);

    EXPECT_TRUE (patternHoldsDefaults (data, 3));
    EXPECT_TRUE (patternUntouched (data, 2));
    EXPECT_TRUE (patternUntouched (data, 4));
}

TEST (GlobalDataSnapshots, KeysReachTheirRowsLanesAndSteps)
{
    GlobalData data;
    juce::ValueTree snapshot ("snap2");
    snapshot.setProperty ("B_C_h", 7.0, nullptr);
    // String values are parsed as numbers. "abc" reads as 0, so F_D gets a last step of 0.
    snapshot.setProperty ("C_A_h", "7.9", nullptr);
    snapshot.setProperty ("F_D_h", "abc", nullptr);
    // 40 is clamped to the last step, 15.
    snapshot.setProperty ("D_B_h", 40, nullptr);
    snapshot.setProperty ("C_B_g", 3, nullptr);
    // Play mode 9 is clamped to 5.
    snapshot.setProperty ("E_A_g", 9, nullptr);
    snapshot.setProperty ("C_A_i10", 0.7, nullptr);
    snapshot.setProperty ("C_A_i25", "0.25", nullptr);
    snapshot.setProperty ("D_A_i12", 0.9, nullptr); // length row: storage kind 3
    snapshot.setProperty ("E_A_i12", 1.0, nullptr); // hold row: storage kind 2
    snapshot.setProperty ("E_B_i11", 0.9, nullptr); // truncated to 0
    snapshot.setProperty ("B_D_i25", 1.0, nullptr);
    snapshot.setProperty ("B_D_i24", 3.0, nullptr); // whole numbers beyond 1 are limited
    snapshot.setProperty ("F_C_j13", 1.0, nullptr);
    snapshot.setProperty ("F_C_j14", 0.6, nullptr); // truncated to 0
    snapshot.setProperty ("F_C_i20", 1.5, nullptr); // limited to 1
    snapshot.setProperty ("F_C_i21", -0.5, nullptr); // limited to 0

    // The snapshot is loaded into pattern 1. Cells it does not name take their defaults, as D_B
    // and B_A show.
    data.loadSnapshot (snapshot, 1);

    EXPECT_EQ (data.row (gateStorage, 2).lastStep[1], 7); // 8 steps
    EXPECT_EQ (data.row (pitchStorage, 0).lastStep[1], 7);
    EXPECT_EQ (data.row (velocityStorage, 3).lastStep[1], 0);
    EXPECT_EQ (data.row (lengthStorage, 1).lastStep[1], 15);
    EXPECT_EQ (data.row (gateStorage, 0).lastStep[1], 15);
    EXPECT_EQ (data.row (pitchStorage, 1).playMode[1], 3);
    EXPECT_EQ (data.row (holdStorage, 0).playMode[1], 5);

    EXPECT_FLOAT_EQ (data.row (pitchStorage, 0).stepValues[1][0], 0.7f);
    EXPECT_FLOAT_EQ (data.row (pitchStorage, 0).stepValues[1][15], 0.25f);
    EXPECT_FLOAT_EQ (data.row (pitchStorage, 0).stepValues[1][1], 0.26f);
    EXPECT_FLOAT_EQ (data.row (lengthStorage, 0).stepValues[1][2], 0.9f);
    EXPECT_FLOAT_EQ (data.row (holdStorage, 0).stepValues[1][2], 1.0f);
    EXPECT_FLOAT_EQ (data.row (holdStorage, 1).stepValues[1][1], 0.0f);
    EXPECT_FLOAT_EQ (data.row (gateStorage, 3).stepValues[1][15], 1.0f);
    EXPECT_FLOAT_EQ (data.row (gateStorage, 3).stepValues[1][14], 1.0f);
    EXPECT_EQ (data.row (velocityStorage, 2).stepLocks[1][3], 1);
    EXPECT_EQ (data.row (velocityStorage, 2).stepLocks[1][4], 0);
    EXPECT_FLOAT_EQ (data.row (velocityStorage, 2).stepValues[1][10], 1.0f);
    EXPECT_FLOAT_EQ (data.row (velocityStorage, 2).stepValues[1][11], 0.0f);
    EXPECT_FLOAT_EQ (data.row (velocityStorage, 2).stepValues[1][0], 0.79f);

    // Loading pattern 1 left pattern 0 alone.
    EXPECT_TRUE (patternHoldsDefaults (data, 0));
}

TEST (GlobalDataSnapshots, LoadAllSnapshotsSkipsMissingChildren)
{
    GlobalData data;
    fillWithNonDefaults (data);

    juce::ValueTree mainTree ("maintree");
    juce::ValueTree snapshots ("snapmain");
    mainTree.appendChild (snapshots, nullptr);

    for (const int number : { 1, 3, 12 })
        snapshots.appendChild (juce::ValueTree ("snap" + juce::String (number)), nullptr);

    // Children "snapN" under "snapmain" load pattern N - 1. Here 1, 3 and 12 load patterns 0, 2
    // and 11, and the rest keep their contents.
    data.loadAllSnapshots (mainTree);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
    {
        const bool loaded = pattern == 0 || pattern == 2 || pattern == 11;
        EXPECT_EQ (patternHoldsDefaults (data, pattern), loaded) << pattern;
        EXPECT_EQ (patternUntouched (data, pattern), !loaded) << pattern;
    }

    // Without "snapmain" nothing changes.
    GlobalData other;
    fillWithNonDefaults (other);
    const auto before = fingerprint (other);
    // A main tree without a "snapmain" child changes nothing.
    other.loadAllSnapshots (juce::ValueTree ("maintree"));
    EXPECT_EQ (fingerprint (other), before);
}

TEST (GlobalDataSnapshots, SnapshotOfAnotherPatternLeavesTheCurrentPatternAlone)
{
    GlobalData data;
    juce::ValueTree snapshot ("snap6");
    snapshot.setProperty ("C_A_i10", 0.9, nullptr);

    data.loadSnapshot (snapshot, 5);

    EXPECT_FLOAT_EQ (data.row (pitchStorage, 0).stepValues[5][0], 0.9f);
    // Pattern 0 is current, yet loading pattern 5 leaves it at its default.
    EXPECT_FLOAT_EQ (data.row (pitchStorage, 0).stepValues[0][0], 0.26f);
}

TEST (GlobalDataSnapshots, RowReadersKeepOutOfRangePatternsInsideTheRecord)
{
    GlobalData data;
    juce::ValueTree snapshot ("snap");
    snapshot.setProperty ("C_A_h", 4, nullptr);
    snapshot.setProperty ("C_A_i10", 0.7, nullptr);
    snapshot.setProperty ("B_A_i10", 1, nullptr);

    // The reader is given pattern 12, which lands in pattern 11. The int reader is given -1, which
    // lands in pattern 0.
    data.readRowFromTree (data.row (pitchStorage, 0), snapshot, 12, RowKeys::of (pitchRow, 0));
    data.readIntRowFromTree (data.row (gateStorage, 0), snapshot, -1, RowKeys::of (gateRow, 0));

    EXPECT_EQ (data.row (pitchStorage, 0).lastStep[11], 4);
    EXPECT_FLOAT_EQ (data.row (pitchStorage, 0).stepValues[11][0], 0.7f);
    EXPECT_FLOAT_EQ (data.row (gateStorage, 0).stepValues[0][0], 1.0f);
    // The next lane's record is checked to show that no write ran past the end of the row.
    EXPECT_FLOAT_EQ (data.row (pitchStorage, 1).rangeA, 0.0f); // the neighbouring record is intact
}

#include "GlobalData.h"

#include "MessageThread.h"
#include "StateKeys.h"
#include "ValueClamp.h"

namespace
{
constexpr int patternSwitchTimer = 0;
constexpr int patternSwitchDelayMs = 10;

bool isOn (float value) noexcept
{
    return value > 0.5f;
}

// Row IDs read the lane at position 2, the field at position 4 and, for steps,
// a two-digit step number 10..25 at the end.
constexpr int rowIdMinimumLength = 5;
constexpr int stepIdLength = 7;

int storageKindOfRowLetter (juce::juce_wchar letter) noexcept
{
    return storageKindOfRow (static_cast<int> (letter - 'B'));
}

// The step of a step ID, or -1 when the ID carries no readable step number.
int stepFromId (const juce::String& id) noexcept
{
    if (id.length() < stepIdLength)
        return -1;

    const auto tens = id[id.length() - 2];
    const auto units = id[id.length() - 1];

    if (!juce::CharacterFunctions::isDigit (tens) || !juce::CharacterFunctions::isDigit (units))
        return -1;

    const int number = static_cast<int> ((tens - '0') * 10 + (units - '0'));
    return std::clamp (number - 10, 0, SequenceLimits::numSteps - 1);
}
} // namespace

GlobalData::GlobalData() : patternSwitchValue (juce::var (0))
{
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
            rowOfType (rowType, lane).initialise (defaultStepValueOfRow[static_cast<size_t> (rowType)]);
}

GlobalData::~GlobalData()
{
    stopTimer (patternSwitchTimer);
}

void GlobalData::setValueFromId (const juce::String& id, float value)
{
    setValueFromId (id, value, currentPattern);
}

void GlobalData::setValueFromId (const juce::String& id, float value, int rowPattern)
{
    if (id.length() < 3)
        return;

    const auto group = id[0];

    if (group >= 'B' && group <= 'F')
    {
        setRowFieldFromId (id, value, rowPattern);
        return;
    }

    const auto field = id[2];

    if (group == 'A')
        setGlobalField (field, value);
    else if (group == 'Y' && field == 'a')
        switchPattern (ValueClamp::truncateToRange (value, 0, SequenceLimits::numPatterns - 1));
    else if (group == 'Y' && field == 'b')
        midiPatternSelectEnabled = isOn (value);
    else if (group == 'Z' && field == 'd')
        scaleData.scaleIndex = std::clamp (ValueClamp::truncateToRange (value, -1, 13) - 1, 0, 11);
    else if (group == 'Z' && field == 'e' && id.length() == 3)
        scaleData.scaleMode = isOn (value);
}

void GlobalData::setGlobalField (juce::juce_wchar field, float value)
{
    using ValueClamp::truncateToRange;

    switch (field)
    {
        case 'a': clockDivision = truncateToRange (value, 0, SequenceLimits::numClockDivisions - 1); break;
        case 'b': swingAmount = ValueClamp::limit (value, -1.0f, 1.0f); break;
        case 'c': octave = truncateToRange (value, 0, SequenceLimits::maxOctave); break;
        case 'd': advanceMode = truncateToRange (value, 0, 2); break;
        case 'e': midiTransposeEnabled = isOn (value); break;
        case 'i': transpose = truncateToRange (value, 0, SequenceLimits::maxTranspose); break;
        case 'j': transposeBeforeScale = isOn (value); break;
        case 'k': transposeMode = truncateToRange (value, 0, 1); break;
        case 'l': laneMute[0] = isOn (value); break;
        case 'm': laneMute[1] = isOn (value); break;
        case 'n': laneMute[2] = isOn (value); break;
        case 'o': laneMute[3] = isOn (value); break;
        case 't': resetOnPatternChange = isOn (value); break;
        default: break;
    }
}

void GlobalData::setRowFieldFromId (const juce::String& id, float value, int pattern)
{
    if (id.length() < rowIdMinimumLength)
        return;

    const int kind = storageKindOfRowLetter (id[0]);
    const int lane = laneIndexFromId (id);
    const auto field = id[4];
    auto& target = rows[kind][lane];

    if (kind == gateStorage || kind == holdStorage)
        setIntRowField (target, id, field, value, pattern);
    else
        setRowField (target, id, field, value, pattern);
}

void GlobalData::setRowField (RowData& row, const juce::String& id, juce::juce_wchar field, float value, int pattern)
{
    pattern = std::clamp (pattern, 0, SequenceLimits::numPatterns - 1);

    switch (field)
    {
        case 'e': row.rangeA = ValueClamp::limit (value, 0.0f, 1.0f); break;
        case 'f': row.rangeB = ValueClamp::limit (value, 0.0f, 1.0f); break;
        case 'g':
            row.playMode[pattern] = ValueClamp::truncateToRange (value, 0, SequenceLimits::numPlayModes - 1);
            break;
        case 'h': row.lastStep[pattern] = ValueClamp::truncateToRange (value, 0, SequenceLimits::numSteps - 1); break;
        case 'i':
            if (const int step = stepFromId (id); step >= 0)
                row.stepValues[pattern][step] = ValueClamp::limit (value, 0.0f, 1.0f);
            break;
        case 'j':
            if (const int step = stepFromId (id); step >= 0)
                row.stepLocks[pattern][step] = ValueClamp::truncateToRange (value, 0, 1);
            break;
        default: break;
    }
}

void GlobalData::setIntRowField (RowData& row, const juce::String& id, juce::juce_wchar field, float value, int pattern)
{
    if (field == 'i')
    {
        if (const int step = stepFromId (id); step >= 0)
            row.stepValues[std::clamp (pattern, 0, SequenceLimits::numPatterns - 1)][step] =
                static_cast<float> (ValueClamp::truncateToRange (value, 0, 1));
        return;
    }

    setRowField (row, id, field, value, pattern);
}

void GlobalData::switchPattern (int pattern)
{
    pattern = std::clamp (pattern, 0, SequenceLimits::numPatterns - 1);

    if (pattern == currentPattern)
        return;

    patternChanged = true;
    previousPattern = currentPattern.get();
    currentPattern = pattern;

    if (isMessageThread())
        startTimer (patternSwitchTimer, patternSwitchDelayMs);
    else
        patternSwitchRequested = true;
}

void GlobalData::pollPatternSwitchRequest()
{
    if (patternSwitchRequested.exchange (false))
        startTimer (patternSwitchTimer, patternSwitchDelayMs);
}

void GlobalData::timerCallback (int timerId)
{
    if (timerId != patternSwitchTimer)
        return;

    stopTimer (patternSwitchTimer);
    const int toggled = 1 - patternSwitchValue.toString().getIntValue();
    patternSwitchValue = toggled;
}

void GlobalData::loadAllSnapshots (const juce::ValueTree& mainTree)
{
    const auto snapshots = mainTree.getChildWithName (StateKeys::snapshots);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        if (const auto snapshot = snapshots.getChildWithName (StateKeys::snapshotName (pattern)); snapshot.isValid())
            loadSnapshot (snapshot, pattern);
}

void GlobalData::loadSnapshot (const juce::ValueTree& snapshot, int pattern)
{
    if (pattern < 0 || pattern >= SequenceLimits::numPatterns)
        return;

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            auto& target = rowOfType (rowType, lane);

            if (isIntegerRow (rowType))
                readIntRowFromTree (target, snapshot, pattern, keys);
            else
                readRowFromTree (target, snapshot, pattern, keys);
        }
    }
}

namespace
{
int readIntegerText (const juce::ValueTree& tree, const juce::Identifier& key, int fallback)
{
    const auto* value = tree.getPropertyPointer (key);
    return value == nullptr ? fallback : value->toString().getIntValue();
}

double readNumber (const juce::ValueTree& tree, const juce::Identifier& key, double fallback)
{
    const auto* value = tree.getPropertyPointer (key);

    if (value == nullptr)
        return fallback;

    const double number = static_cast<double> (*value);
    return std::isfinite (number) ? number : fallback;
}

using StepValueConversion = float (*) (double);

void readRow (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys,
              StepValueConversion convertValue)
{
    pattern = std::clamp (pattern, 0, SequenceLimits::numPatterns - 1);
    row.lastStep[pattern] = std::clamp (readIntegerText (tree, keys.lastStep, 15), 0, SequenceLimits::numSteps - 1);
    row.playMode[pattern] = std::clamp (readIntegerText (tree, keys.playMode, 0), 0, SequenceLimits::numPlayModes - 1);

    std::array<float, SequenceLimits::numSteps> values {};
    std::array<int, SequenceLimits::numSteps> locks {};

    for (int step = 0; step < SequenceLimits::numSteps; ++step)
    {
        values[step] =
            convertValue (readNumber (tree, keys.stepValues[static_cast<size_t> (step)], row.defaultStepValue));
        locks[step] =
            ValueClamp::truncateToRange (readNumber (tree, keys.stepLocks[static_cast<size_t> (step)], 0.0), 0, 1);
    }

    for (int step = 0; step < SequenceLimits::numSteps; ++step)
    {
        row.stepValues[pattern][step] = values[step];
        row.stepLocks[pattern][step] = locks[step];
    }
}
} // namespace

void GlobalData::readRowFromTree (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys)
{
    readRow (row, tree, pattern, keys,
             [] (double value) { return ValueClamp::limit (static_cast<float> (value), 0.0f, 1.0f); });
}

void GlobalData::readIntRowFromTree (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys)
{
    readRow (row, tree, pattern, keys,
             [] (double value)
             { return static_cast<float> (ValueClamp::truncateToRange (static_cast<float> (value), 0, 1)); });
}

/*
 * Holds the sequencer's shared settings and the rows of every pattern, and routes each incoming ID
 * and value into them. setValueFromId dispatches on the ID's first letter: row groups go through
 * setRowFieldFromId to the float or integer row setter, and other letters go to the globals,
 * pattern switching and the scale. A pattern switch changes currentPattern at once and is
 * announced later by a timer that toggles patternSwitchValue. Each switch is stamped against
 * loadEpoch, so a state load begun in the meantime can delay or drop the announcement. The
 * snapshot readers fill a separate PatternRows from defaults and stored values, and
 * loadAllPatterns copies that over the live rows.
 */
#include "GlobalData.h"

#include "MessageThread.h"
#include "StateKeys.h"
#include "ValueClamp.h"
#include "VarNumber.h"

namespace
{
constexpr int patternSwitchTimer = 0;
constexpr int patternSwitchDelayMs = 10;
constexpr int loadUnderWayRetryMs = 2;

// The boundary counts as off: 0.5 gives false, and anything above it gives true.
bool isOn (float value) noexcept
{
    return value > 0.5f;
}

// Row IDs read the lane at position 2, the field at position 4 and, for steps,
// a two-digit step number 10..25 at the end.
constexpr int rowIdMinimumLength = 5;
constexpr int stepIdLength = 7;

// Group letters 'B' to 'F' become row types 0 to 4 before being mapped to storage kinds. Callers
// check the letter range first.
int storageKindOfRowLetter (juce::juce_wchar letter) noexcept
{
    return storageKindOfRow (static_cast<int> (letter - 'B'));
}

// The step of a step ID, or -1 when the ID carries no readable step number.
int stepFromId (const juce::String& id) noexcept
{
    // A shorter ID cannot hold both the field and a two-digit suffix.
    if (id.length() < stepIdLength)
        return -1;

    const auto tens = id[id.length() - 2];
    const auto units = id[id.length() - 1];

    if (!juce::CharacterFunctions::isDigit (tens) || !juce::CharacterFunctions::isDigit (units))
        return -1;

    // Example: a suffix of 17 gives step 7. Numbers below 10 clamp to step 0, and numbers past the
    // last step clamp to the last step.
    const int number = static_cast<int> ((tens - '0') * 10 + (units - '0'));
    return std::clamp (number - 10, 0, SequenceLimits::numSteps - 1);
}
} // namespace

GlobalData::GlobalData() : patternSwitchValue (juce::var (0))
{
    // Every row of every lane starts with the default step value of its row type.
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
            rowOfType (rowType, lane).initialise (defaultStepValueOfRow[static_cast<size_t> (rowType)]);
}

GlobalData::~GlobalData()
{
    // Stops the timer so that no announcement fires while the object is being destroyed.
    stopTimer (patternSwitchTimer);
}

void GlobalData::setValueFromId (const juce::String& id, float value)
{
    setValueFromId (id, value, currentPattern);
}

void GlobalData::setValueFromId (const juce::String& id, float value, int rowPattern)
{
    // IDs shorter than three characters cannot carry a field letter and are ignored.
    if (id.length() < 3)
        return;

    const auto group = id[0];

    // Row IDs are handled first, because their field sits at position 4 rather than 2.
    if (group >= 'B' && group <= 'F')
    {
        setRowFieldFromId (id, value, rowPattern);
        return;
    }

    const auto field = id[2];

    // 'A' sets a global field, and 'Y' selects a pattern or sets the MIDI pattern-select switch.
    // 'Z' sets the scale: a value of 1 picks scale 0, 0 also gives 0, and 13 is held at 11. Only
    // an ID of exactly three characters sets the scale mode.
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

    // An unknown field letter changes nothing.
    switch (field)
    {
        case 'a': clockDivision = truncateToRange (value, 0, SequenceLimits::numClockDivisions - 1); break;
        // Swing is the only continuous global, and it may be negative, from -1 to 1.
        case 'b': swingAmount = ValueClamp::limit (value, -1.0f, 1.0f); break;
        case 'c': octave = truncateToRange (value, 0, SequenceLimits::maxOctave); break;
        case 'd': advanceMode = truncateToRange (value, 0, 2); break;
        case 'e': midiTransposeEnabled = isOn (value); break;
        case 'i': transpose = truncateToRange (value, 0, SequenceLimits::maxTranspose); break;
        case 'j': transposeBeforeScale = isOn (value); break;
        case 'k': transposeMode = truncateToRange (value, 0, 1); break;
        // The letters 'l' to 'o' mute the four lanes in lane order.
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

    // Gate and hold rows store whole-number step values, so they take the integer path.
    if (kind == gateStorage || kind == holdStorage)
        setIntRowField (target, id, field, value, pattern);
    else
        setRowField (target, id, field, value, pattern);
}

void GlobalData::setRowField (RowData& row, const juce::String& id, juce::juce_wchar field, float value, int pattern)
{
    // An out-of-range pattern is clamped rather than ignored.
    pattern = std::clamp (pattern, 0, SequenceLimits::numPatterns - 1);

    switch (field)
    {
        // The two range fields belong to the row as a whole, not to one pattern, so the pattern
        // does not choose them.
        case 'e': row.rangeA = ValueClamp::limit (value, 0.0f, 1.0f); break;
        case 'f': row.rangeB = ValueClamp::limit (value, 0.0f, 1.0f); break;
        case 'g':
            row.playMode[pattern] = ValueClamp::truncateToRange (value, 0, SequenceLimits::numPlayModes - 1);
            break;
        case 'h': row.lastStep[pattern] = ValueClamp::truncateToRange (value, 0, SequenceLimits::numSteps - 1); break;
        case 'i':
            // A step field whose ID has no readable step number is dropped.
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
    // Only the step values differ for integer rows: they are truncated to 0 or 1 and stored as
    // floats. Every other field goes through setRowField.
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
    // Out-of-range requests are clamped. A request for the pattern already playing changes nothing
    // and announces nothing.
    pattern = std::clamp (pattern, 0, SequenceLimits::numPatterns - 1);

    if (pattern == currentPattern)
        return;

    // The engine sees the new pattern before any announcement, because the flags and
    // currentPattern change here, on whichever thread calls.
    patternChanged = true;
    previousPattern = currentPattern.get();
    currentPattern = pattern;
    // The stamp ties the announcement to the current load count, so a load that starts later makes
    // it stale.
    const auto stamp = loadEpoch.stamp();

    // Only the message thread starts the timer. Other threads leave a stamped request that
    // pollPatternSwitchRequest picks up.
    if (isMessageThread())
    {
        switchStamp = stamp;
        // Starting a running timer restarts its count, so several switches within 10 ms produce
        // one announcement, for the last one.
        startTimer (patternSwitchTimer, patternSwitchDelayMs);
    }
    else
        patternSwitchRequest.raise (stamp);
}

void GlobalData::pollPatternSwitchRequest()
{
    const auto request = patternSwitchRequest.take (loadEpoch);

    // A missing request, or one whose stamp a load has overtaken, starts nothing.
    if (!request.has_value() || request->standing != LoadEpoch::Standing::current)
        return;

    switchStamp = request->stamp;
    startTimer (patternSwitchTimer, patternSwitchDelayMs);
}

void GlobalData::announcePatternSwitchAgain()
{
    startTimer (patternSwitchTimer, loadUnderWayRetryMs);
}

void GlobalData::timerCallback (int timerId)
{
    if (timerId != patternSwitchTimer)
        return;

    // Stopping the timer here makes each switch fire it only once.
    stopTimer (patternSwitchTimer);

    // A load under way retries after 2 ms. Any other stale standing drops the announcement,
    // because the load brings the pattern.
    if (const auto standing = patternSwitchStanding(); standing != LoadEpoch::Standing::current)
    {
        if (standing == LoadEpoch::Standing::loadUnderWay)
            announcePatternSwitchAgain();

        return;
    }

    // The value flips between 0 and 1 so that it differs at every announcement; a juce::Value
    // notifies its listeners only when it changes.
    const int toggled = 1 - patternSwitchValue.toString().getIntValue();
    patternSwitchValue = toggled;
}

void GlobalData::loadAllSnapshots (const juce::ValueTree& mainTree)
{
    const auto snapshots = mainTree.getChildWithName (StateKeys::snapshots);

    // Patterns without a valid snapshot keep the rows they have, whereas readAllSnapshots gives
    // the defaults instead.
    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
        if (const auto snapshot = snapshots.getChildWithName (StateKeys::snapshotName (pattern)); snapshot.isValid())
            loadSnapshot (snapshot, pattern);
}

void GlobalData::loadSnapshot (const juce::ValueTree& snapshot, int pattern)
{
    // An out-of-range pattern is ignored here, while the row readers clamp it.
    if (pattern < 0 || pattern >= SequenceLimits::numPatterns)
        return;

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            auto& target = rowOfType (rowType, lane);

            // Integer rows read their step values as whole numbers, truncated to 0 or 1.
            if (isIntegerRow (rowType))
                readIntRowFromTree (target, snapshot, pattern, keys);
            else
                readRowFromTree (target, snapshot, pattern, keys);
        }
    }
}

namespace
{
// The conversions of stored row values, whether they come from a value tree or
// straight from a snapshot's XML attributes.
int readIntegerText (const juce::var* value, int fallback)
{
    // A missing value gives the fallback. Text that is not a number reads as 0 through
    // getIntValue, not as the fallback.
    return value == nullptr ? fallback : value->toString().getIntValue();
}

double readNumber (const juce::var* value, double fallback)
{
    if (value == nullptr)
        return fallback;

    const double number = VarNumber::toDouble (*value);
    // Infinite and NaN results fall back in the same way as missing values.
    return std::isfinite (number) ? number : fallback;
}

int readLastStep (const juce::var* value)
{
    // A missing last step means the last step of all. Stored values are clamped to the step range.
    return std::clamp (readIntegerText (value, SequenceLimits::numSteps - 1), 0, SequenceLimits::numSteps - 1);
}

int readPlayMode (const juce::var* value)
{
    return std::clamp (readIntegerText (value, 0), 0, SequenceLimits::numPlayModes - 1);
}

int readStepLock (const juce::var* value)
{
    // A missing lock reads as unlocked.
    return ValueClamp::truncateToRange (readNumber (value, 0.0), 0, 1);
}

float readStepValue (const juce::var* value, float fallback, bool wholeNumbers)
{
    const double number = readNumber (value, fallback);

    // Whole-number rows truncate to 0 or 1, and the others are limited to 0..1. A missing value
    // takes the row's default step value.
    if (wholeNumbers)
        return static_cast<float> (ValueClamp::truncateToRange (static_cast<float> (number), 0, 1));

    return ValueClamp::limit (static_cast<float> (number), 0.0f, 1.0f);
}

void readRow (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys, bool wholeNumbers)
{
    pattern = std::clamp (pattern, 0, SequenceLimits::numPatterns - 1);
    row.lastStep[pattern] = readLastStep (tree.getPropertyPointer (keys.lastStep));
    row.playMode[pattern] = readPlayMode (tree.getPropertyPointer (keys.playMode));

    // Every step is looked up into these locals before the first store, so the row's values and
    // locks are then written in a single pass.
    std::array<float, SequenceLimits::numSteps> values {};
    std::array<int, SequenceLimits::numSteps> locks {};

    for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
    {
        values[step] =
            readStepValue (tree.getPropertyPointer (keys.stepValues[step]), row.defaultStepValue, wholeNumbers);
        locks[step] = readStepLock (tree.getPropertyPointer (keys.stepLocks[step]));
    }

    for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
    {
        row.stepValues[pattern][step] = values[step];
        row.stepLocks[pattern][step] = locks[step];
    }
}

void readSnapshotAttributes (GlobalData::PatternRows& rows, const juce::XmlElement& snapshot, int pattern)
{
    // The framework's own one-pass reading of an element's attributes, the
    // reading its value-tree conversion does.
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (snapshot);

    for (int i = 0; i < attributes.size(); ++i)
    {
        // Attribute names that match no row slot are skipped.
        const auto slot = RowKeys::slotOf (attributes.getName (i).getCharPointer().getAddress());

        if (!slot.has_value())
            continue;

        // The slot's row type and lane choose the row, and its field letter chooses what is
        // stored.
        auto& row = rows[storageKindOfRow (slot->rowType)][static_cast<size_t> (slot->lane)];
        const auto* value = attributes.getVarPointerAt (i);

        switch (slot->field)
        {
            case 'h': row.lastStep[pattern] = readLastStep (value); break;
            case 'g': row.playMode[pattern] = readPlayMode (value); break;
            case 'i':
                row.stepValues[pattern][slot->step] =
                    readStepValue (value, row.defaultStepValue, isIntegerRow (slot->rowType));
                break;
            // Any field letter other than 'h', 'g' or 'i' is read as a step lock.
            default: row.stepLocks[pattern][slot->step] = readStepLock (value); break;
        }
    }
}
} // namespace

namespace
{
// The first child element of that exact name, as a value tree finds its
// children; the framework's own search of elements ignores case.
const juce::XmlElement* childNamed (const juce::XmlElement& parent, const juce::String& name)
{
    // The match is case-sensitive, and the first matching child wins.
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName() == name)
            return child;

    return nullptr;
}

std::unique_ptr<GlobalData::PatternRows> defaultPatternRows()
{
    auto rows = std::make_unique<GlobalData::PatternRows>();

    // Gives every lane of every row type its type's default step value, as the constructor does
    // for the live rows.
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        for (auto& row : (*rows)[storageKindOfRow (rowType)])
            row.initialise (defaultStepValueOfRow[static_cast<size_t> (rowType)]);

    return rows;
}
} // namespace

std::unique_ptr<GlobalData::PatternRows> GlobalData::readAllSnapshots (const juce::ValueTree& mainTree)
{
    auto rows = defaultPatternRows();
    const auto snapshots = mainTree.getChildWithName (StateKeys::snapshots);

    for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
    {
        // A missing snapshot is read like an empty one, so every field of that pattern takes its
        // fallback.
        const auto snapshot = snapshots.getChildWithName (StateKeys::snapshotName (pattern));

        for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        {
            for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
            {
                auto& row = (*rows)[storageKindOfRow (rowType)][static_cast<size_t> (lane)];
                readRow (row, snapshot, pattern, RowKeys::of (rowType, lane), isIntegerRow (rowType));
            }
        }
    }

    return rows;
}

std::unique_ptr<GlobalData::PatternRows> GlobalData::readAllSnapshots (const juce::XmlElement& mainTreeElement)
{
    auto rows = defaultPatternRows();

    // Without a snapshots element, every pattern keeps the defaults.
    if (const auto* snapshots = childNamed (mainTreeElement, StateKeys::snapshots))
        for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
            if (const auto* snapshot = childNamed (*snapshots, StateKeys::snapshotName (pattern)))
                readSnapshotAttributes (*rows, *snapshot, pattern);

    return rows;
}

void GlobalData::loadAllPatterns (const PatternRows& patternRows)
{
    // Copies only the per-pattern fields: last step, play mode, step values and locks. The ranges
    // and default step values of the live rows stay as they are.
    for (size_t kind = 0; kind < rows.size(); ++kind)
    {
        for (size_t lane = 0; lane < rows[kind].size(); ++lane)
        {
            const auto& source = patternRows[kind][lane];
            auto& target = rows[kind][lane];

            for (int pattern = 0; pattern < SequenceLimits::numPatterns; ++pattern)
            {
                target.lastStep[pattern] = source.lastStep[pattern].get();
                target.playMode[pattern] = source.playMode[pattern].get();

                for (int step = 0; step < SequenceLimits::numSteps; ++step)
                {
                    target.stepValues[pattern][step] = source.stepValues[pattern][step].get();
                    target.stepLocks[pattern][step] = source.stepLocks[pattern][step].get();
                }
            }
        }
    }
}

bool GlobalData::isPatternRowId (const juce::String& id) noexcept
{
    // Only row groups qualify, and the ID must be long enough to carry the field at position 4.
    if (id.length() < rowIdMinimumLength || id[0] < 'B' || id[0] > 'F')
        return false;

    const auto field = id[4];
    // The range fields 'e' and 'f' are excluded because they are not kept per pattern, so loading
    // patterns leaves them unchanged.
    return field == 'g' || field == 'h' || ((field == 'i' || field == 'j') && stepFromId (id) >= 0);
}

void GlobalData::readRowFromTree (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys)
{
    readRow (row, tree, pattern, keys, false);
}

void GlobalData::readIntRowFromTree (RowData& row, const juce::ValueTree& tree, int pattern, const RowKeys& keys)
{
    readRow (row, tree, pattern, keys, true);
}

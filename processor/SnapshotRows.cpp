/*
 * Moves row values between a pattern snapshot, the engine's RowData and the main tree's live row
 * keys, comparing them as the engine reads them, as floats. completeShownPattern rewrites the
 * shown pattern's snapshot so that every row key holds what the engine will hold, then makes the
 * live keys equal to it. One overload reads the rows back through RowData; the other takes rows
 * already read from the XML element. Where the resulting key set and order are known in advance,
 * the snapshot is built whole in one constructor call. Keys that already hold the same number are
 * left as written.
 */
#include "SnapshotRows.h"

#include "MainTreeShape.h"
#include "VarNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace
{
// The engine reads every row value as a single-precision number.
float asEngineNumber (const juce::var& value)
{
    // A non-finite value becomes NaN, which never equals itself, so it is always rewritten. Finite
    // values beyond float range are clamped first, so 1e40 reads as float max rather than
    // infinity.
    const auto number = VarNumber::toDouble (value);

    if (!std::isfinite (number))
        return std::numeric_limits<float>::quiet_NaN();

    return static_cast<float> (std::clamp (number, -static_cast<double> (std::numeric_limits<float>::max()),
                                           static_cast<double> (std::numeric_limits<float>::max())));
}

bool holdsSameNumber (const juce::ValueTree& tree, const juce::Identifier& key, const juce::var& value)
{
    const auto* existing = tree.getPropertyPointer (key);
    // A missing key never holds the same number, so it is always written.
    return existing != nullptr && asEngineNumber (*existing) == asEngineNumber (value);
}

void copyKey (const juce::ValueTree& snapshot, juce::ValueTree& target, const juce::Identifier& key,
              double defaultValue)
{
    const auto* stored = snapshot.getPropertyPointer (key);
    // A key missing from the snapshot takes the row default: last step numSteps - 1, play mode 0,
    // step lock 0.
    const juce::var value = stored != nullptr ? *stored : juce::var (defaultValue);

    if (!holdsSameNumber (target, key, value))
        target.setProperty (key, value, nullptr);
}
} // namespace

void copySnapshotRows (const juce::ValueTree& snapshot, juce::ValueTree& target, int rowType, float defaultStepValue)
{
    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
    {
        const auto& keys = RowKeys::of (rowType, lane);
        copyKey (snapshot, target, keys.lastStep, SequenceLimits::numSteps - 1);
        copyKey (snapshot, target, keys.playMode, 0.0);

        for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
        {
            copyKey (snapshot, target, keys.stepValues[step], static_cast<double> (defaultStepValue));
            copyKey (snapshot, target, keys.stepLocks[step], 0.0);
        }
    }
}

namespace
{
template <typename StepValue>
void writeRow (const RowData& row, juce::ValueTree& snapshot, int pattern, const RowKeys& keys)
{
    snapshot.setProperty (keys.lastStep, row.lastStep[pattern].get(), nullptr);
    snapshot.setProperty (keys.playMode, row.playMode[pattern].get(), nullptr);

    for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
    {
        // For whole-number rows the float is cast to int, which truncates toward zero, so 2.7 is
        // written as 2.
        const auto value = static_cast<StepValue> (row.stepValues[pattern][step].get());
        snapshot.setProperty (keys.stepValues[step], value, nullptr);
        snapshot.setProperty (keys.stepLocks[step], row.stepLocks[pattern][step].get(), nullptr);
    }
}

} // namespace

void writeRowToSnapshot (const RowData& row, juce::ValueTree& snapshot, int pattern, const RowKeys& keys,
                         bool wholeNumberSteps)
{
    // A pattern outside 0..numPatterns - 1 writes nothing instead of indexing the row arrays with
    // it.
    if (pattern < 0 || pattern >= SequenceLimits::numPatterns)
        return;

    if (wholeNumberSteps)
        writeRow<int> (row, snapshot, pattern, keys);
    else
        writeRow<double> (row, snapshot, pattern, keys);
}

void completeShownPattern (juce::ValueTree& mainTree, int pattern)
{
    auto snapshot = MainTreeShape::snapshot (mainTree, pattern);

    // When the pattern has no snapshot, the tree is left untouched.
    if (!snapshot.isValid())
        return;

    // One RowData serves every row type and lane; initialise is given that row's default before
    // each read.
    auto row = std::make_unique<RowData>();

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        const float defaultStepValue = defaultStepValueOfRow[static_cast<size_t> (rowType)];

        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            row->initialise (defaultStepValue);

            // Reading and writing back through RowData turns the snapshot into what the engine
            // will keep, with whole numbers for integer rows and doubles for the others.
            if (isIntegerRow (rowType))
                GlobalData::readIntRowFromTree (*row, snapshot, pattern, keys);
            else
                GlobalData::readRowFromTree (*row, snapshot, pattern, keys);

            writeRowToSnapshot (*row, snapshot, pattern, keys, isIntegerRow (rowType));
        }
    }

    // Then the live keys are made equal to the snapshot; keys already reading as the same float
    // keep their written form.
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        copySnapshotRows (snapshot, mainTree, rowType, defaultStepValueOfRow[static_cast<size_t> (rowType)]);
}

namespace
{
// The value a row key gets in a snapshot, as writeRowToSnapshot writes it.
juce::var snapshotValue (const RowData& row, int pattern, char field, int step, bool wholeNumberSteps)
{
    // 'h' is the last step, 'g' the play mode and 'j' a step lock. Any other field is the step
    // value, truncated to int on whole-number rows as writeRow does.
    switch (field)
    {
        case 'h': return row.lastStep[pattern].get();
        case 'g': return row.playMode[pattern].get();
        case 'j': return row.stepLocks[pattern][step].get();
        default: break;
    }

    const float value = row.stepValues[pattern][step].get();
    return wholeNumberSteps ? juce::var (static_cast<int> (value)) : juce::var (static_cast<double> (value));
}

constexpr int numRowKeys = RowKeys::count;

constexpr int indexOf (const RowKeys::Slot& slot) noexcept
{
    return RowKeys::indexOf (slot);
}

// Every row key, with the index of its slot, in one order.
struct KeyOrder
{
    std::array<juce::Identifier, numRowKeys> names;
    // slots[i] is the RowKeys index of names[i], so values can be looked up by slot whatever the
    // order of the names.
    std::array<size_t, numRowKeys> slots {};
};

// The order in which writeRowToSnapshot adds the keys to an empty snapshot.
KeyOrder makeWritingOrder()
{
    KeyOrder order;
    size_t next = 0;

    const auto add = [&] (const juce::Identifier& name, const RowKeys::Slot& slot)
    {
        order.names[next] = name;
        order.slots[next++] = static_cast<size_t> (indexOf (slot));
    };

    // This follows writeRowToSnapshot on an empty tree: for each row type and lane, the last step
    // and play mode come first, then each step's value and lock in turn.
    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& keys = RowKeys::of (rowType, lane);
            add (keys.lastStep, { rowType, lane, 'h', -1 });
            add (keys.playMode, { rowType, lane, 'g', -1 });

            for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
            {
                add (keys.stepValues[step], { rowType, lane, 'i', static_cast<int> (step) });
                add (keys.stepLocks[step], { rowType, lane, 'j', static_cast<int> (step) });
            }
        }
    }

    return order;
}

// The order of the names, in which a written state holds a snapshot's keys.
KeyOrder makeNameOrder()
{
    const auto writing = makeWritingOrder();
    std::array<size_t, numRowKeys> positions {};

    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;

    // Sorted by key text; a snapshot is recognised by rewrittenOrderOf only when its keys appear
    // in exactly this order.
    std::sort (positions.begin(), positions.end(),
               [&] (size_t a, size_t b) { return writing.names[a].toString() < writing.names[b].toString(); });

    KeyOrder order;

    for (size_t i = 0; i < positions.size(); ++i)
    {
        order.names[i] = writing.names[positions[i]];
        order.slots[i] = writing.slots[positions[i]];
    }

    return order;
}

const KeyOrder& writingOrder()
{
    // Built once on first use; C++ initialises a function-local static only once, even with
    // several threads.
    static const auto order = makeWritingOrder();
    return order;
}

const KeyOrder& nameOrder()
{
    static const auto order = makeNameOrder();
    return order;
}

using SlotValues = RowKeyValues;

// A snapshot holding every row key in the given order, made at once: a value
// tree's own properties can only be set one by one, each time searching all
// that are there.
template <size_t... position>
juce::ValueTree makeSnapshot (const juce::Identifier& type, const KeyOrder& order, const SlotValues& values,
                              std::index_sequence<position...>)
{
    // Each position expands to one NamedValue, so all numRowKeys properties are in place at once;
    // position i takes names[i] and the value at slots[i].
    return juce::ValueTree (
        type, { juce::NamedValueSet::NamedValue (order.names[position], values[order.slots[position]])... });
}

// The order of a snapshot's keys, when rewriting it with writeRowToSnapshot
// would give exactly the keys of one order: an empty snapshot, or one holding
// every row key in the order of the names.
const KeyOrder* rewrittenOrderOf (const juce::ValueTree& snapshot)
{
    // A snapshot with children, or with any other key count, is written key by key instead.
    if (snapshot.getNumChildren() != 0)
        return nullptr;

    // An empty snapshot would receive its keys in writing order, so that order is built directly.
    if (snapshot.getNumProperties() == 0)
        return &writingOrder();

    if (snapshot.getNumProperties() != numRowKeys)
        return nullptr;

    const auto& order = nameOrder();

    // With the same count and every name in its place, setProperty would only replace values where
    // they stand, so the name order would survive.
    for (int i = 0; i < numRowKeys; ++i)
        if (snapshot.getPropertyName (i) != order.names[static_cast<size_t> (i)])
            return nullptr;

    return &order;
}
} // namespace

RowKeyValues snapshotValues (const GlobalData::PatternRows& rows, int pattern)
{
    RowKeyValues values;

    for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
    {
        for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        {
            const auto& row = rows[storageKindOfRow (rowType)][static_cast<size_t> (lane)];
            const auto set = [&] (char field, int step)
            {
                values[static_cast<size_t> (indexOf ({ rowType, lane, field, step }))] =
                    snapshotValue (row, pattern, field, step, isIntegerRow (rowType));
            };

            set ('h', -1);
            set ('g', -1);

            for (int step = 0; step < SequenceLimits::numSteps; ++step)
            {
                set ('i', step);
                set ('j', step);
            }
        }
    }

    return values;
}

bool readsAsSameNumber (const juce::var& a, const juce::var& b)
{
    // Equality is tested after conversion to float, so 0.1 and 0.100000001 become the same float
    // and count as equal.
    return asEngineNumber (a) == asEngineNumber (b);
}

void completeShownPattern (juce::ValueTree& mainTree, const juce::XmlElement& mainTreeElement,
                           const GlobalData::PatternRows& rows, int pattern)
{
    auto snapshot = MainTreeShape::snapshot (mainTree, pattern);

    if (!snapshot.isValid())
        return;

    // The values are taken from the given rows, which already hold what the engine will hold.
    const auto values = snapshotValues (rows, pattern);

    if (const auto* order = rewrittenOrderOf (snapshot))
    {
        // The new snapshot goes in at the old one's index, so the order of patterns among the
        // snapshots is unchanged.
        auto snapshots = snapshot.getParent();
        const int index = snapshots.indexOf (snapshot);
        snapshots.removeChild (index, nullptr);
        snapshots.addChild (makeSnapshot (snapshot.getType(), *order, values, std::make_index_sequence<numRowKeys>()),
                            index, nullptr);
    }
    else
    {
        // Otherwise the keys are written one by one, which keeps any extra keys and the existing
        // order.
        for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
            for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
                writeRowToSnapshot (rows[storageKindOfRow (rowType)][static_cast<size_t> (lane)], snapshot, pattern,
                                    RowKeys::of (rowType, lane), isIntegerRow (rowType));
    }

    // The live rows as the element holds them; of a key named twice the last
    // value counts, as in the tree made from it. Those that already read as
    // the snapshot's values stay as they are.
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (mainTreeElement);
    std::array<const juce::var*, numRowKeys> liveValues {};

    // Attributes that are not row keys have no slot and are ignored; liveValues points into
    // attributes, which stays alive through the loop below.
    for (int i = 0; i < attributes.size(); ++i)
        if (const auto slot = RowKeys::slotOf (attributes.getName (i).getCharPointer().getAddress()))
            liveValues[static_cast<size_t> (indexOf (*slot))] = attributes.getVarPointerAt (i);

    const auto& order = writingOrder();

    // Keys are set in writing order, so keys missing from the tree are appended in the order a
    // fresh write would give.
    for (size_t i = 0; i < order.names.size(); ++i)
    {
        const auto& value = values[order.slots[i]];
        const auto* live = liveValues[order.slots[i]];

        // A live key that is absent, or that differs as a float, takes the snapshot's value.
        if (live == nullptr || !readsAsSameNumber (*live, value))
            mainTree.setProperty (order.names[i], value, nullptr);
    }
}

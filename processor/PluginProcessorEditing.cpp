/*
 * Copies and pastes sequence data held as properties of the main tree, at three sizes: one step of
 * one lane, one step across every lane, and a whole lane with its locks, play mode and last step.
 * Cell and column clipboards keep one slot per section, so copies in different sections do not
 * overwrite each other. The single lane clipboard remembers the section it came from and pastes
 * only there. Cell and column pastes write without undo, while lane pastes and spreading a lane's
 * length go through the undo manager.
 */
#include "PluginProcessor.h"

#include "RowKeys.h"

namespace
{
// Passed to ParameterIndex::ofLaneParameter to pick the lane parameter that getDefaultValue reads.
constexpr char initValueLetter = 'b';

// Lane clipboard layout: step values first, then locks, then play mode and last step; with 16
// steps, locks take slots 16 to 31, play mode 32 and last step 33.
constexpr size_t laneClipboardLocks = SequenceLimits::numSteps;
constexpr size_t laneClipboardPlayMode = 2 * SequenceLimits::numSteps;
constexpr size_t laneClipboardLastStep = laneClipboardPlayMode + 1;

// Clamps instead of rejecting, so -1 acts on section 0 and numRows acts on the last one.
int sectionInRange (int section) noexcept
{
    return juce::jlimit (0, SequenceLimits::numRows - 1, section);
}

bool isLane (int lane) noexcept
{
    return lane >= 0 && lane < SequenceLimits::numLanes;
}

bool isStep (int step) noexcept
{
    return step >= 0 && step < SequenceLimits::numSteps;
}
} // namespace

float PluginProcessor::readRowKey (const juce::Identifier& key, float fallback) const
{
    const auto* value = mainTree.getPropertyPointer (key);
    // A missing key yields the fallback, so a copy never leaves a clipboard slot unset.
    return value == nullptr ? fallback : value->toString().getFloatValue();
}

void PluginProcessor::writeRowKey (const juce::Identifier& key, float value, juce::UndoManager* undo)
{
    mainTree.setProperty (key, static_cast<double> (value), undo);
}

void PluginProcessor::copyCell (int section, int lane, int step)
{
    if (!isLane (lane) || !isStep (step))
        return;

    section = sectionInRange (section);
    const auto& key = RowKeys::of (section, lane).stepValues[static_cast<size_t> (step)];
    cellClipboard[static_cast<size_t> (section)] = readRowKey (key, cellFallbackValues[static_cast<size_t> (section)]);
}

void PluginProcessor::pasteCell (int section, int lane, int step)
{
    if (!isLane (lane) || !isStep (step))
        return;

    section = sectionInRange (section);

    // A clipboard value below zero writes nothing and leaves the cell as it is.
    if (const float value = cellClipboard[static_cast<size_t> (section)]; value >= 0.0f)
        writeRowKey (RowKeys::of (section, lane).stepValues[static_cast<size_t> (step)], value, nullptr);
}

void PluginProcessor::copyColumn (int section, int step)
{
    if (!isStep (step))
        return;

    section = sectionInRange (section);
    const float fallback = cellFallbackValues[static_cast<size_t> (section)];

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        columnClipboard[static_cast<size_t> (section)][static_cast<size_t> (lane)] =
            readRowKey (RowKeys::of (section, lane).stepValues[static_cast<size_t> (step)], fallback);
}

void PluginProcessor::pasteColumn (int section, int step)
{
    if (!isStep (step))
        return;

    section = sectionInRange (section);

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        if (const float value = columnClipboard[static_cast<size_t> (section)][static_cast<size_t> (lane)];
            value >= 0.0f)
            writeRowKey (RowKeys::of (section, lane).stepValues[static_cast<size_t> (step)], value, nullptr);
}

void PluginProcessor::copyLane (int section, int lane)
{
    if (!isLane (lane))
        return;

    section = sectionInRange (section);
    // Recorded so pasteLane can refuse a paste into another section, whose keys differ.
    laneClipboardSection = section;
    const auto& keys = RowKeys::of (section, lane);
    const float fallback = cellFallbackValues[static_cast<size_t> (section)];

    for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
    {
        laneClipboard[step] = readRowKey (keys.stepValues[step], fallback);
        laneClipboard[laneClipboardLocks + step] = readRowKey (keys.stepLocks[step], 0.0f);
    }

    laneClipboard[laneClipboardPlayMode] = readRowKey (keys.playMode, 0.0f);
    // A missing last step reads as the final step, the full lane length.
    laneClipboard[laneClipboardLastStep] =
        readRowKey (keys.lastStep, static_cast<float> (SequenceLimits::numSteps - 1));
}

// Undoable as one step with the other tree changes of the same transaction.
void PluginProcessor::pasteLane (int section, int lane)
{
    if (!isLane (lane) || sectionInRange (section) != laneClipboardSection)
        return;

    const auto& keys = RowKeys::of (laneClipboardSection, lane);

    for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
    {
        // Every slot is written, so keys absent at copy time become explicit fallback values.
        writeRowKey (keys.stepValues[step], laneClipboard[step], &undoManager);
        writeRowKey (keys.stepLocks[step], laneClipboard[laneClipboardLocks + step], &undoManager);
    }

    writeRowKey (keys.playMode, laneClipboard[laneClipboardPlayMode], &undoManager);
    writeRowKey (keys.lastStep, laneClipboard[laneClipboardLastStep], &undoManager);
}

// The user spreads one lane's length to the others: undone together with the
// length itself, as one step.
void PluginProcessor::setLengthForOtherLanes (int section, int lane, int lastStep)
{
    if (!isLane (lane))
        return;

    section = sectionInRange (section);

    // The given lane's own last step is left as it is.
    for (int other = 0; other < SequenceLimits::numLanes; ++other)
        if (other != lane)
            writeRowKey (RowKeys::of (section, other).lastStep, static_cast<float> (lastStep), &undoManager);
}

float PluginProcessor::getDefaultValue (int section, int lane) const
{
    // Unlike the edit methods, an out-of-range section gives 0 instead of being clamped.
    if (section < 0 || section >= SequenceLimits::numRows || !isLane (lane))
        return 0.0f;

    const int index = ParameterIndex::ofLaneParameter (section, lane, initValueLetter);

    // An identifier the parameter tree does not know also gives 0.
    if (const auto* value = parameters.getRawParameterValue (parameterIds[index]))
        return value->load();

    return 0.0f;
}

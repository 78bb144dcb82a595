#pragma once

#include <array>

// Fixed sizes of the sequence.
namespace SequenceLimits
{
constexpr int numLanes = 4;
constexpr int numRows = 5;
constexpr int numPatterns = 12;
constexpr int numSteps = 16;
constexpr int numPlayModes = 6;
constexpr int numClockDivisions = 14;
constexpr int maxOctave = 4;
constexpr int maxTranspose = 24;
} // namespace SequenceLimits

// The five rows of a lane in the order of their IDs ("B_".."F_"), engines and panels.
enum RowType
{
    gateRow = 0,
    pitchRow = 1,
    lengthRow = 2,
    holdRow = 3,
    velocityRow = 4
};

// Rows are stored in another order than RowType: hold before length.
enum StorageKind
{
    gateStorage = 0,
    pitchStorage = 1,
    holdStorage = 2,
    lengthStorage = 3,
    velocityStorage = 4
};

constexpr StorageKind storageKindOfRow (int rowType) noexcept
{
    switch (rowType)
    {
        case lengthRow: return lengthStorage;
        case holdRow: return holdStorage;
        default: return static_cast<StorageKind> (rowType);
    }
}

// The step value of each row type that nothing has set (gate and hold off,
// pitch 0.26, length 0.5, velocity 0.79); the "Init Value" parameters start
// from it too.
constexpr std::array<float, SequenceLimits::numRows> defaultStepValueOfRow { 0.0f, 0.26f, 0.5f, 0.0f, 0.79f };

constexpr bool isIntegerRow (int rowType) noexcept
{
    return rowType == gateRow || rowType == holdRow;
}

#include "RowEngines.h"

namespace
{
// Output of a range row: the step value scaled into the range, whose ends may
// come in either order.
float scaleIntoRange (const RowData& row, float value) noexcept
{
    const float lo = std::min (row.rangeA.get(), row.rangeB.get());
    const float hi = std::max (row.rangeA.get(), row.rangeB.get());
    return lo + (hi - lo) * value;
}
} // namespace

void StepOnOffRowEngine::writeStepValue (StepNote& note, int pattern) noexcept
{
    note.gate = stepValue (pattern) != 0.0f;
    note.startSample = getStepStartSample();
}

void PitchRowEngine::writeStepValue (StepNote& note, int pattern) noexcept
{
    note.pitch = stepValue (pattern);
}

void StepLengRowEngine::writeStepValue (StepNote& note, int pattern) noexcept
{
    note.length = scaleIntoRange (rowData(), stepValue (pattern));
}

void SlideRowEngine::writeStepValue (StepNote& note, int pattern) noexcept
{
    note.hold = stepValue (pattern) != 0.0f;
}

void VeloRowEngine::writeStepValue (StepNote& note, int pattern) noexcept
{
    note.velocity = scaleIntoRange (rowData(), stepValue (pattern));
}

#pragma once

#include <array>

// Bends the clock ramp inside every pair of steps so that the even step of a
// pair lasts `factor` step lengths and the odd one 2 - `factor`.
class SwingWarp
{
public:
    static constexpr int numPoints = 512;
    static constexpr int numSteps = 16;
    static constexpr float minFactor = 0.51f;
    static constexpr float maxFactor = 1.49f;

    // Swing control -1..1; rebuilds the table when the factor changes.
    void setSwing (float swing) noexcept;
    void apply (float* block, int numSamples) const noexcept;

    float getFactor() const noexcept { return factor; }
    const std::array<float, numPoints + 1>& getTable() const noexcept { return table; }

private:
    void buildTable() noexcept;

    float factor = 1.0f;
    float lastFactor = 0.0f;
    std::array<float, numPoints + 1> table {};
};

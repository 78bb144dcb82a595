#pragma once

#include "ParameterTexts.h"

#include <array>
#include <vector>

// Fixed positions in the parameter list that other code addresses by number.
namespace ParameterIndex
{
constexpr int count = 95;
constexpr int firstLaneBlock = 6;
constexpr int laneBlockSize = 20;
constexpr int firstMute = 86;
constexpr int firstSolo = 90;
constexpr int retrigger = 94;

constexpr int laneBlockStart (int lane) noexcept
{
    return firstLaneBlock + laneBlockSize * lane;
}
} // namespace ParameterIndex

// The table of the 95 automatable parameters: ID, name, range, default, text
// and version hint of every parameter index.
struct QuilSeq_ParamProfile
{
    static constexpr int numParameters = ParameterIndex::count;

    std::array<juce::String, numParameters> ids;
    std::array<juce::String, numParameters> names;
    std::array<juce::NormalisableRange<float>, numParameters> ranges;
    std::array<float, numParameters> defaults {};
    std::vector<ParameterTexts::ValueToText> valueToText;
    std::vector<int> nonAutomatable;
    std::vector<int> steppedIndices;
    std::array<int, numParameters> versionHints {};

    // Fills the whole table; calling it again rebuilds the same table.
    void makeMyParamProfiles();

    bool isStepped (int index) const;
    bool isAutomatable (int index) const;

private:
    void fillRow (int index, const juce::String& id, const juce::String& name, juce::NormalisableRange<float> range,
                  float defaultValue, ParameterTexts::ValueToText text);
    void fillGlobalRows();
    void fillLaneBlock (int lane, const juce::String& lanePrefix);
    void fillMuteSoloAndRetrigger();
};

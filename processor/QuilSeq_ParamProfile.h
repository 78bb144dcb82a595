#pragma once

#include "ParameterTexts.h"
#include "SequenceLimits.h"

#include <array>
#include <vector>

// Fixed positions in the parameter list that other code addresses by number.
namespace ParameterIndex
{
constexpr int count = 95;
constexpr int clockDivision = 0; // "A_a"
constexpr int swing = 1; // "A_b"
constexpr int octave = 2; // "A_c"
constexpr int advanceMode = 3; // "A_d"
constexpr int midiTranspose = 4; // "A_e"
constexpr int firstLaneBlock = 6;
constexpr int laneBlockSize = 20;
constexpr int firstMute = 86;
constexpr int firstSolo = 90;
constexpr int numLaneSwitches = 8; // the mutes, then the solos
constexpr int retrigger = 94;

constexpr bool isLaneSwitch (int index) noexcept
{
    return index >= firstMute && index < firstMute + numLaneSwitches;
}

constexpr int laneBlockStart (int lane) noexcept
{
    return firstLaneBlock + laneBlockSize * lane;
}

// The index of a lane parameter: row type 0..4, lane 0..3 and the ID's last
// letter ('b' is a row's "Init Value"); -1 when there is no such parameter.
int ofLaneParameter (int rowType, int lane, char letter) noexcept;
} // namespace ParameterIndex

// The mute and solo parameters of lanes A..D.
namespace LaneSwitchIds
{
constexpr std::array<const char*, 4> mute { "A_l", "A_m", "A_n", "A_o" };
constexpr std::array<const char*, 4> solo { "A_p", "A_q", "A_r", "A_s" };
} // namespace LaneSwitchIds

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

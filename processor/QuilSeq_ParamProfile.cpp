/*
 * Builds the parameter table. makeMyParamProfiles first resets every array and list, then fills
 * indices 0..5 with the global parameters, one block of 20 per lane from index 6 using the
 * laneRows template, and then the mutes, solos and retrigger from 86 to 94. Every entry goes
 * through fillRow, which also marks a parameter as stepped when its range has a non-zero interval.
 * ParameterIndex::ofLaneParameter finds lane indices by searching the same template, so lookups
 * follow the order the table is filled in.
 */
#include "QuilSeq_ParamProfile.h"

#include "RowKeys.h"

#include <algorithm>
#include <string_view>

namespace
{
// As a range interval, 0 is continuous; fillRow treats any interval above 0 as stepped.
constexpr float continuous = 0.0f;
constexpr float stepped = 1.0f;

// A whole-step range from 0 to end; steppedRange (13.0f) gives Master Clock its values 0..13.
juce::NormalisableRange<float> steppedRange (float end)
{
    return { 0.0f, end, stepped };
}

struct LaneRow
{
    const char* rowPrefix;
    char letter;
    const char* name;
    float step;
    float defaultValue;
    // A function that returns the text function; fillLaneBlock calls it once for each lane and
    // row.
    ParameterTexts::ValueToText (*makeText)();
};

// Wraps a text function in a function taking no arguments, so every laneRows entry can hold one as
// makeText.
template <juce::String (*text) (float, int)>
ParameterTexts::ValueToText textOf()
{
    return text;
}

// The 20 parameters of one lane, in index order; every range is 0..1.
const std::array<LaneRow, ParameterIndex::laneBlockSize> laneRows { {
    { "B_", 'a', "Gate Row Rnd Prob", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "B_", 'b', "Gate Row Init Value", stepped, defaultStepValueOfRow[gateRow], textOf<ParameterTexts::onOff> },
    { "C_", 'a', "Pitch A Row Rnd Prob", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "C_", 'b', "Pitch A Row Init Value", continuous, defaultStepValueOfRow[pitchRow],
      textOf<ParameterTexts::percentNumber> },
    { "C_", 'c', "Pitch A Row Rnd Lo", continuous, 0.0f, textOf<ParameterTexts::percentNumber> },
    { "C_", 'd', "Pitch A Row Rnd Hi", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "D_", 'a', "Step Leng Row Rnd Prob", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "D_", 'b', "Step Leng Row Init Value", continuous, defaultStepValueOfRow[lengthRow],
      textOf<ParameterTexts::percentNumber> },
    { "D_", 'c', "Step Leng Row Rnd Lo", continuous, 0.0f, textOf<ParameterTexts::percentNumber> },
    { "D_", 'd', "Step Leng Row Rnd Hi", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "D_", 'e', "Step Leng Row Min", continuous, 0.0f, textOf<ParameterTexts::percentNumber> },
    { "D_", 'f', "Step Leng Row Max", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "E_", 'a', "Slide Row Rnd Prob", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "E_", 'b', "Slide Row Init Value", stepped, defaultStepValueOfRow[holdRow], textOf<ParameterTexts::onOff> },
    { "F_", 'a', "Velo Row Rnd Prob", continuous, 1.0f, textOf<ParameterTexts::percentNumber> },
    { "F_", 'b', "Velo Row Init Value", continuous, defaultStepValueOfRow[velocityRow],
      textOf<ParameterTexts::midiNumber> },
    { "F_", 'c', "Velo Row Rnd Lo", continuous, 0.0f, textOf<ParameterTexts::midiNumber> },
    { "F_", 'd', "Velo Row Rnd Hi", continuous, 1.0f, textOf<ParameterTexts::midiNumber> },
    { "F_", 'e', "Velo Row Min", continuous, 0.0f, textOf<ParameterTexts::midiNumber> },
    { "F_", 'f', "Velo Row Max", continuous, 1.0f, textOf<ParameterTexts::midiNumber> },
} };

} // namespace

int ParameterIndex::ofLaneParameter (int rowType, int lane, char letter) noexcept
{
    // An out-of-range row type or lane gives -1 before rowPrefixes is indexed with it.
    if (rowType < 0 || rowType >= SequenceLimits::numRows || lane < 0 || lane >= SequenceLimits::numLanes)
        return -1;

    for (int offset = 0; offset < laneBlockSize; ++offset)
    {
        const auto& row = laneRows[static_cast<size_t> (offset)];

        // A match needs both the letter and the row prefix. For a row type whose prefix is "C_"
        // and letter 'b', the offset is 3, so lane 1 gives 6 + 20 + 3 = 29.
        if (row.letter == letter
            && std::string_view (row.rowPrefix) == RowKeys::rowPrefixes[static_cast<size_t> (rowType)])
            return laneBlockStart (lane) + offset;
    }

    return -1;
}

void QuilSeq_ParamProfile::makeMyParamProfiles()
{
    // Everything is reset first, so a second call rebuilds the table rather than pushing stepped
    // indices twice.
    ids.fill ({});
    names.fill ({});
    ranges.fill (juce::NormalisableRange<float> (0.0f, 1.0f));
    defaults.fill (0.0f);
    versionHints.fill (1);
    nonAutomatable.clear();
    steppedIndices.clear();
    // valueToText is sized here because fillRow writes it by index.
    valueToText.assign (numParameters, nullptr);

    fillGlobalRows();

    for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
        fillLaneBlock (lane, RowKeys::lanePrefixes[static_cast<size_t> (lane)]);

    fillMuteSoloAndRetrigger();
}

bool QuilSeq_ParamProfile::isStepped (int index) const
{
    // A linear search of the indices that fillRow recorded.
    return std::find (steppedIndices.begin(), steppedIndices.end(), index) != steppedIndices.end();
}

bool QuilSeq_ParamProfile::isAutomatable (int index) const
{
    // An index is automatable unless it is listed in nonAutomatable, which makeMyParamProfiles
    // leaves empty.
    return std::find (nonAutomatable.begin(), nonAutomatable.end(), index) == nonAutomatable.end();
}

void QuilSeq_ParamProfile::fillRow (int index, const juce::String& id, const juce::String& name,
                                    juce::NormalisableRange<float> range, float defaultValue,
                                    ParameterTexts::ValueToText text)
{
    ids[index] = id;
    names[index] = name;
    ranges[index] = range;
    defaults[index] = defaultValue;

    // Steppedness is read from the range itself, which covers the lane rows with step 1 and every
    // steppedRange.
    if (range.interval > 0.0f)
        steppedIndices.push_back (index);

    valueToText[index] = std::move (text);
}

void QuilSeq_ParamProfile::fillGlobalRows()
{
    using namespace ParameterTexts;

    // The globals take indices 0..5 in ID order A_a..A_f, just before the first lane block at 6.
    fillRow (0, "A_a", "Master Clock", steppedRange (13.0f), 7.0f, wholeNumber);
    fillRow (1, "A_b", "Swing", { -1.0f, 1.0f, continuous }, 0.0f, signedPercent);
    fillRow (2, "A_c", "Global Octave", steppedRange (4.0f), 2.0f, wholeNumber);
    fillRow (3, "A_d", "ADV Mode", steppedRange (2.0f), 0.0f, advanceMode());
    fillRow (4, "A_e", "Midi TP", steppedRange (1.0f), 0.0f, onOff);
    fillRow (5, "A_f", "Midi Pattern", steppedRange (1.0f), 0.0f, wholeNumber);
}

void QuilSeq_ParamProfile::fillLaneBlock (int lane, const juce::String& lanePrefix)
{
    for (int offset = 0; offset < ParameterIndex::laneBlockSize; ++offset)
    {
        const auto& row = laneRows[offset];
        // Each ID joins the row prefix, the lane prefix and the letter; the name is the same for
        // every lane.
        fillRow (ParameterIndex::laneBlockStart (lane) + offset,
                 juce::String (row.rowPrefix) + lanePrefix + juce::String::charToString (row.letter), row.name,
                 { 0.0f, 1.0f, row.step }, row.defaultValue, row.makeText());
    }
}

void QuilSeq_ParamProfile::fillMuteSoloAndRetrigger()
{
    // Mutes fill 86..89, then solos fill 90..93, then retrigger fills 94. These loops use four
    // lanes, matching the four IDs in each LaneSwitchIds array.
    for (int lane = 0; lane < 4; ++lane)
    {
        // 'A' + lane gives the names Mute A to Mute D.
        const auto laneLetter = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + lane));
        fillRow (ParameterIndex::firstMute + lane, LaneSwitchIds::mute[static_cast<size_t> (lane)],
                 "Mute " + laneLetter, steppedRange (1.0f), 0.0f, ParameterTexts::onOff);
    }

    for (int lane = 0; lane < 4; ++lane)
    {
        const auto laneLetter = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + lane));
        fillRow (ParameterIndex::firstSolo + lane, LaneSwitchIds::solo[static_cast<size_t> (lane)],
                 "Solo " + laneLetter, steppedRange (1.0f), 0.0f, ParameterTexts::onOff);
    }

    fillRow (ParameterIndex::retrigger, "A_t", "Retrig", steppedRange (1.0f), 0.0f, ParameterTexts::onOff);
}

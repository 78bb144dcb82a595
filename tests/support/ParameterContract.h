/*
 * Lists the 95 automatable parameters with their IDs, names, plain ranges, steppedness, defaults
 * and display kinds, together with the texts that should be shown for plain values. all() builds
 * six globals, then each lane's twenty rows, then mutes, solos and retrigger, so a parameter's
 * position in the list is its index. text() formats a plain value according to its TextKind, and
 * textCases() pairs indices with expected texts.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

// The 95 automatable parameters as hosts must see them, written down once for
// the tests that check the table, the parameter base and the built modules.
namespace ParameterContract
{
enum class TextKind
{
    wholeNumber,
    signedPercent,
    percentNumber,
    midiNumber,
    onOff,
    advanceMode
};

struct Parameter
{
    std::string id;
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    bool stepped = false;
    float defaultValue = 0.0f;
    TextKind text = TextKind::percentNumber;

    // Maps the default into 0 to 1 and back: Swing's 0 in -1 to 1 gives 0.5, and Master Clock's 7
    // in 0 to 13 gives about 0.538.
    float normalisedDefault() const { return (defaultValue - minimum) / (maximum - minimum); }
    float plainValue (float normalised) const { return minimum + (maximum - minimum) * normalised; }
};

inline std::vector<Parameter> all()
{
    using T = TextKind;
    // These six globals take indices 0 to 5.
    std::vector<Parameter> parameters {
        { "A_a", "Master Clock", 0.0f, 13.0f, true, 7.0f, T::wholeNumber },
        { "A_b", "Swing", -1.0f, 1.0f, false, 0.0f, T::signedPercent },
        { "A_c", "Global Octave", 0.0f, 4.0f, true, 2.0f, T::wholeNumber },
        { "A_d", "ADV Mode", 0.0f, 2.0f, true, 0.0f, T::advanceMode },
        { "A_e", "Midi TP", 0.0f, 1.0f, true, 0.0f, T::onOff },
        { "A_f", "Midi Pattern", 0.0f, 1.0f, true, 0.0f, T::wholeNumber },
    };

    struct LaneRow
    {
        const char* prefix;
        const char* letter;
        const char* name;
        bool stepped;
        float defaultValue;
        TextKind text;
    };

    const LaneRow laneRows[] {
        { "B_", "a", "Gate Row Rnd Prob", false, 1.0f, T::percentNumber },
        { "B_", "b", "Gate Row Init Value", true, 0.0f, T::onOff },
        { "C_", "a", "Pitch A Row Rnd Prob", false, 1.0f, T::percentNumber },
        { "C_", "b", "Pitch A Row Init Value", false, 0.26f, T::percentNumber },
        { "C_", "c", "Pitch A Row Rnd Lo", false, 0.0f, T::percentNumber },
        { "C_", "d", "Pitch A Row Rnd Hi", false, 1.0f, T::percentNumber },
        { "D_", "a", "Step Leng Row Rnd Prob", false, 1.0f, T::percentNumber },
        { "D_", "b", "Step Leng Row Init Value", false, 0.5f, T::percentNumber },
        { "D_", "c", "Step Leng Row Rnd Lo", false, 0.0f, T::percentNumber },
        { "D_", "d", "Step Leng Row Rnd Hi", false, 1.0f, T::percentNumber },
        { "D_", "e", "Step Leng Row Min", false, 0.0f, T::percentNumber },
        { "D_", "f", "Step Leng Row Max", false, 1.0f, T::percentNumber },
        { "E_", "a", "Slide Row Rnd Prob", false, 1.0f, T::percentNumber },
        { "E_", "b", "Slide Row Init Value", true, 0.0f, T::onOff },
        { "F_", "a", "Velo Row Rnd Prob", false, 1.0f, T::percentNumber },
        { "F_", "b", "Velo Row Init Value", false, 0.79f, T::midiNumber },
        { "F_", "c", "Velo Row Rnd Lo", false, 0.0f, T::midiNumber },
        { "F_", "d", "Velo Row Rnd Hi", false, 1.0f, T::midiNumber },
        { "F_", "e", "Velo Row Min", false, 0.0f, T::midiNumber },
        { "F_", "f", "Velo Row Max", false, 1.0f, T::midiNumber },
    };

    // Lanes come one after another, each getting all twenty rows, so the index is 6 + 20 × lane +
    // row. The ID joins prefix, lane and letter, so F_ + A_ + b gives F_A_b at index 21.
    for (const char* lane : { "A_", "B_", "C_", "D_" })
        for (const auto& row : laneRows)
            parameters.push_back ({ std::string (row.prefix) + lane + row.letter, row.name, 0.0f, 1.0f, row.stepped,
                                    row.defaultValue, row.text });

    const char* laneLetters[] { "A", "B", "C", "D" };
    const char* muteIds[] { "A_l", "A_m", "A_n", "A_o" };
    const char* soloIds[] { "A_p", "A_q", "A_r", "A_s" };

    // Mutes take indices 86 to 89, solos 90 to 93, and retrigger 94.
    for (int lane = 0; lane < 4; ++lane)
        parameters.push_back (
            { muteIds[lane], std::string ("Mute ") + laneLetters[lane], 0.0f, 1.0f, true, 0.0f, T::onOff });

    for (int lane = 0; lane < 4; ++lane)
        parameters.push_back (
            { soloIds[lane], std::string ("Solo ") + laneLetters[lane], 0.0f, 1.0f, true, 0.0f, T::onOff });

    parameters.push_back ({ "A_t", "Retrig", 0.0f, 1.0f, true, 0.0f, T::onOff });
    return parameters;
}

// The text of a plain value: products in single precision, then rounded down.
inline std::string text (TextKind kind, float value)
{
    // Floors rather than truncates, so a negative product such as -36.5 gives -37, not -36.
    const auto floored = [] (float product) { return std::to_string (static_cast<int> (std::floor (product))); };

    switch (kind)
    {
        case TextKind::wholeNumber: return floored (value);
        case TextKind::signedPercent: return floored (value * 100.0f) + "%";
        case TextKind::percentNumber: return floored (value * 100.0f);
        case TextKind::midiNumber: return floored (value * 127.0f);
        // A value of exactly 0.5 reads OFF.
        case TextKind::onOff: return value > 0.5f ? "ON" : "OFF";
        case TextKind::advanceMode:
        {
            const char* modes[] { "Clock", "Gate", "Midi Trig" };
            // The value is truncated and then clamped to 0..2, so 1.9 reads Gate and anything
            // above 2 reads Midi Trig.
            return modes[std::max (0, std::min (2, static_cast<int> (value)))];
        }
    }

    // Reached only for a kind outside the enumeration.
    return {};
}

// Texts where double precision, or a careless rounding, would read otherwise.
struct TextCase
{
    // A position in the list from all().
    int index;
    float plainValue;
    std::string expected;
};

inline std::vector<TextCase> textCases()
{
    // For example, index 21 is lane A's Velo Row Init Value: 0.79 × 127 ≈ 100.33 is shown as 100.
    // Index 8 at 0.333 gives 33.3, shown as 33.
    return {
        { 1, -1.0f, "-100%" }, { 1, -0.37f, "-37%" }, { 1, 0.0f, "0%" },   { 1, 1.0f, "100%" },
        { 0, 7.0f, "7" },      { 2, 2.0f, "2" },      { 2, 4.0f, "4" },    { 21, 0.79f, "100" },
        { 21, 1.0f, "127" },   { 9, 0.26f, "26" },    { 8, 0.333f, "33" }, { 3, 2.0f, "Midi Trig" },
        { 3, 0.0f, "Clock" },  { 3, 1.0f, "Gate" },   { 94, 1.0f, "ON" },  { 94, 0.0f, "OFF" },
    };
}
} // namespace ParameterContract

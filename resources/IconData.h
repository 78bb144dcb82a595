#pragma once

#include <array>
#include <cstddef>

// The interface's icons, stored as outlines in the framework's binary path
// format (what juce::Path::writePathToStream writes) and decoded at each paint.
// The data is generated at build time by tools/resgen from the designs there.
enum class Icon
{
    comboArrow, // downward wedge of the combo boxes; stroked open it is the small chevron
    subMenuArrow, // the same pointing right; stroked open it is the right chevron
    leftChevron,
    tick,
    upDownChevrons,
    upChevron,
    downChevron,
    playForward, // play modes 0..5, in play-mode order
    playBackward,
    playPendulum,
    playPendulumRepeat,
    playRandom,
    playRandomNoRepeat,
    holdArrow,
    dice,
    menuDots,
    pen,
    close,
    padlockA,
    padlockB,
    power,
    floppyDisk,
    heart,
    undoArrow,
    redoArrow,
    regenerate,
    information,
    count
};

constexpr int numIcons = static_cast<int> (Icon::count);

// The box an icon is designed in. Every consumer fits an icon into its target
// by its bounds, so only the proportions of this box matter.
struct IconDesignBox
{
    float x, y, width, height;
};

struct IconDescription
{
    const char* name;
    IconDesignBox box;
};

constexpr std::array<IconDescription, numIcons> iconDescriptions { {
    { "comboArrow", { 1.0f, 1.0f, 14.0f, 6.0f } },
    { "subMenuArrow", { 1.0f, 1.0f, 6.0f, 14.0f } },
    { "leftChevron", { 0.586f, 0.5f, 6.0f, 14.0f } },
    { "tick", { 0.0f, 0.0f, 14.0f, 10.0f } },
    { "upDownChevrons", { 5.0f, 3.0f, 10.0f, 14.0f } },
    { "upChevron", { 0.5f, 0.0f, 10.0f, 5.0f } },
    { "downChevron", { 0.5f, 1.0f, 10.0f, 5.0f } },
    { "playForward", { 1.0f, 1.0f, 20.0f, 16.0f } },
    { "playBackward", { 0.0f, 1.0f, 20.0f, 16.0f } },
    { "playPendulum", { 1.5f, 1.0f, 17.0f, 18.0f } },
    { "playPendulumRepeat", { 0.77f, 1.0f, 22.46f, 18.0f } },
    { "playRandom", { 0.0f, 0.0f, 11.7f, 15.0f } },
    { "playRandomNoRepeat", { 0.0f, 0.0f, 13.3f, 15.0f } },
    { "holdArrow", { 1.0f, 1.0f, 20.0f, 16.0f } },
    { "dice", { 0.0f, 0.0f, 14.0f, 14.0f } },
    { "menuDots", { 0.0f, 0.0f, 2.0f, 12.0f } },
    { "pen", { 0.0f, 0.0f, 16.6f, 15.5f } },
    { "close", { 0.0f, 0.0f, 10.2f, 10.2f } },
    { "padlockA", { 0.0f, 0.0f, 14.0f, 16.0f } },
    { "padlockB", { 0.0f, 0.0f, 14.0f, 16.0f } },
    { "power", { 0.0f, 0.0f, 18.1f, 18.2f } },
    { "floppyDisk", { 0.0f, 0.0f, 32.0f, 32.0f } },
    { "heart", { 0.0f, 0.0f, 36.0f, 31.0f } },
    { "undoArrow", { 0.0f, 0.0f, 18.2f, 14.9f } },
    { "redoArrow", { 0.0f, 0.0f, 18.2f, 14.9f } },
    { "regenerate", { 2.0f, 1.5f, 16.0f, 17.0f } },
    { "information", { 0.0f, 0.0f, 924.0f, 922.7f } },
} };

constexpr const IconDescription& describe (Icon icon) noexcept
{
    return iconDescriptions[static_cast<size_t> (icon)];
}

struct PathBytes
{
    const unsigned char* data;
    size_t size;
};

PathBytes iconBytes (Icon icon) noexcept;

// Outlines of the numerals "1" to "16" set in the light face, about 13 units
// high: the step numbers of the gate cells and of the step-size box.
constexpr int numNumerals = 16;
PathBytes numeralBytes (int numeral) noexcept; // 1..16, clamped

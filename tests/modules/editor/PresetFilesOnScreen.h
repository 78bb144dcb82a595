#pragma once

#include "HostedEditor.h"

#include <optional>

// The preset files of the hosted editor's tests and the message that tells a
// failed file operation, as the screen shows it.
namespace PresetFilesOnScreen
{
// The top bar: "<", ">", the preset name, then the menu of preset commands.
const juce::Point<float> nextPresetButton { 391.0f + 32.0f + 16.0f, 24.0f };
const juce::Point<float> presetNameButton { 391.0f + 72.0f + 104.0f, 24.0f };
const juce::Point<float> presetCommandsButton { 391.0f + 64.0f + 8.0f + 209.0f + 8.0f + 16.0f, 24.0f };

inline juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Quendril/Quendril Presets");
}

// The preset name that the instance's state holds.
inline juce::String presetName (HostedEditor& editor)
{
    const auto state = PluginStateChunk::toXml (PluginStateChunk::read (editor.plugin()));
    return state != nullptr ? state->getStringAttribute ("pname") : juce::String();
}

// A preset named after its file, with the first pitch of lane A.
inline juce::File writePreset (const juce::File& file, double pitch)
{
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (StateDocument()
                     .named (file.getFileNameWithoutExtension())
                     .setInPattern (0, "C_A_i10", pitch)
                     .toXml()
                     ->writeTo (file));
    return file;
}

// The message window lies centred in the editor: its black panel fills the
// margin left of the text, and the OK button sits on the middle column below.
struct ShownMessage
{
    juce::Rectangle<int> panel; // in the picture's pixels
    juce::Point<int> okButton;
};

inline std::optional<ShownMessage> findMessage (const juce::Image& shown)
{
    const juce::Colour messagePanel (0xff000000);
    const juce::Colour messageOkButton (0xff4d5159);
    const int middle = shown.getWidth() / 2;
    const int row = shown.getHeight() / 2;
    const auto isPanel = [&] (int x, int y) { return shown.getPixelAt (x, y) == messagePanel; };

    if (!isPanel (middle, row))
    {
        // The middle may be text; the panel's margin is not.
        const float scale = static_cast<float> (shown.getWidth()) / ExpectedLayout::width;

        if (!isPanel (middle - juce::roundToInt (176.0f * scale), row))
            return std::nullopt;
    }

    const int probe =
        middle - juce::roundToInt (176.0f * static_cast<float> (shown.getWidth()) / ExpectedLayout::width);
    int top = row, bottom = row, left = probe, right = middle;

    while (top > 0 && isPanel (probe, top - 1))
        --top;

    while (bottom < shown.getHeight() - 1 && isPanel (probe, bottom + 1))
        ++bottom;

    while (left > 0 && isPanel (left - 1, row))
        --left;

    right = middle + (middle - left);

    for (int y = bottom; y > row; --y)
        if (shown.getPixelAt (middle, y) == messageOkButton)
            return ShownMessage { { left, top, right - left, bottom - top + 1 }, { middle, y - 3 } };

    return std::nullopt;
}
} // namespace PresetFilesOnScreen

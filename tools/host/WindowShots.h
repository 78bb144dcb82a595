#pragma once

#include "EditorWindow.h"
#include "ScreenCapture.h"

#include <optional>

// Pictures of a host window as the screen shows it.
namespace WindowShots
{
juce::Image toImage (const ScreenCapture::Pixels& pixels);

// What the window shows now; nothing while it is not on screen.
std::optional<juce::Image> capture (const EditorWindow& window);

// Runs the message loop until the window has shown the same picture for a few
// captures in a row (the editor has finished setting itself up and painting),
// and returns that picture; nothing when it never settles within the timeout.
std::optional<juce::Image> captureWhenSettled (const EditorWindow& window, int timeoutMs = 20000);

bool writePng (const juce::Image& image, const juce::File& file);
} // namespace WindowShots

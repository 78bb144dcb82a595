#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PluginEditor;

// Shows a lane menu in a call-out box over the editor: a modal child of the
// editor that owns the menu and deletes it when dismissed, pointing at the
// upper half of the button that opened it, scaled like the editor's content,
// with an invisible bubble. The click that dismisses it ends on the editor
// (PopupClickGuard). The menu must not rely on its opener still being
// there when it is deleted: closing the editor dismisses the box later.
namespace CallOutPopup
{
constexpr float arrowPerScale = 10.0f;
constexpr float minimumArrow = 9.0f;

// The area the box points at, in the editor's coordinates.
juce::Rectangle<int> targetArea (juce::Component& button, juce::Component& editor, float scale);

juce::CallOutBox& launch (std::unique_ptr<juce::Component> content, juce::Component& button, PluginEditor& editor);
} // namespace CallOutPopup

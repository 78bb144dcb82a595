#pragma once

#include "OwnedMenus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The question before a save or a rename replaces another existing file: a
// small menu at the control the user worked with, naming the file in the text
// of its answers. Only "Overwrite" does it, and only a click gives that answer:
// the menu may open under the pointer just after the user typed a name, and
// Return must not replace a file. Dismissing the menu or "Cancel" leaves every
// file as it is. The question takes the keyboard for the editor when it opens.
// Nothing runs once one of the guarded components has gone.
namespace OverwriteQuestion
{
enum ItemId
{
    overwriteId = 1,
    cancelId = 2
};

juce::PopupMenu buildMenu (const juce::File& existing);

void ask (OwnedMenus& menus, juce::Component& target, const juce::File& existing, std::function<void()> overwrite);
} // namespace OverwriteQuestion

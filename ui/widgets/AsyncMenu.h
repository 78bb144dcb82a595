#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>

// Popup menus shown asynchronously from a widget. The menu may still be open
// when the widget, its panel or the whole editor goes away: the result callback
// holds safe pointers to the components it needs and does nothing once any of
// them is gone. A dismissed menu (result 0) does nothing either, and neither
// does the click that dismissed it.
namespace AsyncMenu
{
// The sizes the widgets' menus take from the editor width: a minimum width of
// int(width * 0.075) and a standard item height of int(width * 0.026) (85 and
// 29 at the editor's natural width of 1142).
struct Sizes
{
    int minimumWidth;
    int standardItemHeight;
};

Sizes sizesForEditorWidth (int editorWidth) noexcept;

// Options targeting a component, sized for an editor of the given width.
juce::PopupMenu::Options optionsFor (juce::Component& target, int editorWidth);

// The options (with a target component), changed to open the menu above its
// target and, moved sideways as far as needed, within `area` on the screen: a
// menu of a control near the bottom edge of the editor opens inside the
// editor. `menuWidth` is the width of the menu's widest row, in the menu's own
// units.
juce::PopupMenu::Options aboveTargetWithin (const juce::PopupMenu::Options& options, juce::Component& area,
                                            int menuWidth);

// Wraps a result handler: it runs with the chosen item id only when the id is
// not 0 and every component named here still exists.
std::function<void (int)> guarded (std::initializer_list<juce::Component*> components,
                                   std::function<void (int)> onResult);

// Shows the menu with the guarded handler; the click that dismisses it ends
// on the editor of the options' target (PopupClickGuard).
void show (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
           std::initializer_list<juce::Component*> components, std::function<void (int)> onResult);
} // namespace AsyncMenu

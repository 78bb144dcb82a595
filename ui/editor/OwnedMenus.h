#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The popup menus a component shows, closed when the component goes. The
// framework closes a menu whose target has gone only while the pointer or the
// focus gives it reason to look; a menu of a closed editor could otherwise stay
// open, modal, with nothing behind it. A result reaches the handler only while
// the owner exists and only for a chosen item (not for a dismissed menu); the
// click that dismisses a menu ends on the editor of its target
// (PopupClickGuard).
class OwnedMenus
{
public:
    OwnedMenus() = default;
    ~OwnedMenus();

    void show (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> onChosen);

    int numOpen() const noexcept { return *open; }

private:
    std::shared_ptr<int> open = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OwnedMenus)
};

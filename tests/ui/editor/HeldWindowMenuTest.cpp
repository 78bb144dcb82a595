// A menu of a window that another client's window holds, as a host's window
// holds an embedded editor, on a bare X server: the menu stays open while the
// holding window is raised above or lowered beneath another window without
// moving, as a window manager restacks the window that gets the keyboard
// focus, and closes when the holding window moves, as when the user drags it
// by its title bar away from the menu.
#include "ForeignWindow.h"
#include "MessagePump.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace
{
// The held window: a button whose menu opens below it, away from the pointer
// at the middle of the screen.
class HeldWindow : public juce::Component
{
public:
    explicit HeldWindow (unsigned long holder)
    {
        setBounds (0, 0, 300, 200);
        opener.setBounds (20, 20, 100, 30);
        addAndMakeVisible (opener);
        addToDesktop (0, reinterpret_cast<void*> (holder));
        setVisible (true);
    }

    ~HeldWindow() override { removeFromDesktop(); }

    unsigned long nativeWindow() const { return reinterpret_cast<unsigned long> (getPeer()->getNativeHandle()); }

    void userTriedToCloseWindow() override { ++closeRequests; }

    juce::TextButton opener { "opener" };
    int closeRequests = 0;
};

// What happens to the holding window before the menu opens and while it is
// open; each step is given the holding window and the other window.
struct HolderChange
{
    const char* name;
    std::function<void (ForeignWindow&, ForeignWindow&)> before, change;
    bool menuStays;
};

void PrintTo (const HolderChange& change, std::ostream* out)
{
    *out << change.name;
}

class HeldWindowMenu : public testing::TestWithParam<HolderChange>
{
};
} // namespace

TEST_P (HeldWindowMenu, StaysOpenUnlessTheHoldingWindowMoves)
{
    ForeignWindow other (1000, 700, 400, 300);
    ForeignWindow holder (1100, 750, 300, 200);
    GetParam().before (holder, other);
    HeldWindow held (holder.id());

    // Every event the held window had so far has been handled: its place on
    // the screen has been read. It takes the keyboard focus, so that its
    // process is in front.
    ASSERT_TRUE (pumpUntil ([&] { return held.isShowing(); }));
    holder.askToClose (held.nativeWindow());
    ASSERT_TRUE (pumpUntil ([&] { return held.closeRequests == 1; }));
    held.toFront (true);
    ASSERT_TRUE (pumpUntil ([&] { return held.getPeer()->isFocused(); }));

    int result = -1;
    juce::PopupMenu menu;
    menu.addItem (1, "One");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&held.opener),
                        [&result] (int chosen) { result = chosen; });
    ASSERT_TRUE (pumpUntil (
        []
        {
            const auto* shown = juce::Component::getCurrentlyModalComponent();
            return shown != nullptr && shown->isShowing();
        }));

    GetParam().change (holder, other);
    holder.askToClose (held.nativeWindow());
    ASSERT_TRUE (pumpUntil ([&] { return held.closeRequests == 2; }));

    if (GetParam().menuStays)
    {
        EXPECT_NE (juce::Component::getCurrentlyModalComponent(), nullptr) << "the menu is still open";
        EXPECT_EQ (result, -1);
        juce::PopupMenu::dismissAllActiveMenus();
    }

    EXPECT_TRUE (pumpUntil ([&] { return result == 0; })) << "the menu closes, choosing nothing";
}

INSTANTIATE_TEST_SUITE_P (
    HoldingWindowChanges, HeldWindowMenu,
    testing::Values (
        HolderChange { "RaisedAboveAnotherWindow",
                       [] (ForeignWindow& holder, ForeignWindow& other) { holder.restackBelow (other.id()); },
                       [] (ForeignWindow& holder, ForeignWindow& other) { holder.restackAbove (other.id()); }, true },
        HolderChange { "LoweredBeneathAnotherWindow",
                       [] (ForeignWindow& holder, ForeignWindow& other) { holder.restackAbove (other.id()); },
                       [] (ForeignWindow& holder, ForeignWindow& other) { holder.restackBelow (other.id()); }, true },
        HolderChange { "MovedAway", [] (ForeignWindow&, ForeignWindow&) {},
                       [] (ForeignWindow& holder, ForeignWindow&) { holder.moveBy (60, 0); }, false }),
    [] (const testing::TestParamInfo<HolderChange>& info) { return std::string (info.param.name); });

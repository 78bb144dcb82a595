// The guard beneath an open popup, in a window on the private X server with
// presses routed through the window's peer as the windowing system's would
// be: the press that closes a menu or a floating window does not click the
// button beneath, its release leaves the guard, a press on a component the
// popup lets through reaches it, and a change of the window's size closes the
// popup.
#include "PopupClickGuard.h"

#include <gtest/gtest.h>

namespace
{
// Pumps the message loop in 5 ms slices for up to 20 seconds and then checks the condition once
// more, so a condition that becomes true right at the deadline still passes. A test that waits on
// it blocks for the full 20 seconds before it fails.
bool pumpUntil (const std::function<bool()>& condition)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    while (!condition() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return condition();
}

// A real desktop window with a button to be covered and a button the popup may let through. The
// popup component gets its bounds here, but only the tests add it as a child.
struct Window : public juce::Component
{
    Window()
    {
        setSize (400, 300);
        beneath.setBounds (20, 200, 100, 40);
        beneath.onClick = [this] { ++clicks; };
        passage.setBounds (200, 200, 100, 40);
        passage.onClick = [this] { ++passageClicks; };
        popup.setBounds (20, 20, 200, 100);
        addAndMakeVisible (beneath);
        addAndMakeVisible (passage);
        // Putting the window on the desktop gives it a peer, which press() needs in order to feed
        // events in the way the windowing system would.
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }

    ~Window() override { removeFromDesktop(); }

    // Sends a left-button down and then a release one millisecond later at the same point, both
    // through the peer. The component under that point therefore sees a complete click. Any guard
    // covering it sees the down and the up as separate events.
    void press (juce::Point<int> position)
    {
        auto* peer = getPeer();
        const auto at = position.toFloat();
        const auto now = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, 0.0f, now + 1);
    }

    // Looks for the guard among the direct children by its component ID, so a guard placed
    // anywhere deeper would not count.
    bool guarded() const { return findChildWithID (PopupClickGuard::componentId) != nullptr; }

    juce::TextButton beneath { "beneath" }, passage { "passage" };
    juce::Component popup;
    int clicks = 0, passageClicks = 0;
};
} // namespace

TEST (PopupClickGuard, ThePressThatDismissesAMenuDoesNotClickTheButtonBeneath)
{
    Window window;
    juce::PopupMenu menu;
    menu.addItem (1, "One");
    int result = -1;
    // A dismissed asynchronous menu reports 0 to its callback, which is the value the wait below
    // looks for.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&window.passage),
                        [&result] (int chosen) { result = chosen; });
    PopupClickGuard::guardShownMenu (window.passage);
    ASSERT_TRUE (window.guarded());

    window.press (window.beneath.getBounds().getCentre());
    // Both the menu's dismissal and the guard's removal arrive through the message loop, so the
    // test pumps until both have happened.
    ASSERT_TRUE (pumpUntil ([&] { return result == 0 && !window.guarded(); }));
    EXPECT_EQ (window.clicks, 0) << "the press closed the menu and did nothing else";

    // The same press, once nothing is guarded, reaches the button normally.
    window.press (window.beneath.getBounds().getCentre());
    EXPECT_TRUE (pumpUntil ([&] { return window.clicks == 1; })) << "with no menu open the button clicks";
}

TEST (PopupClickGuard, AFloatingWindowClosesAtAPressOutsideItButLetsThroughWhatItIsTold)
{
    Window window;
    int closes = 0;
    const auto open = [&]
    {
        window.addAndMakeVisible (window.popup);
        PopupClickGuard::Options options;
        options.close = [&]
        {
            ++closes;
            window.removeChildComponent (&window.popup);
        };
        // Only the passage button is let through. Any other press outside the popup closes it.
        options.letsThrough = [&] (juce::Component& c) { return &c == &window.passage; };
        PopupClickGuard::guard (window, window.popup, std::move (options));
    };

    open();
    ASSERT_TRUE (window.guarded());
    // Child order is z-order, so the guard's index being one less than the popup's puts the guard
    // directly beneath the popup.
    EXPECT_EQ (window.getIndexOfChildComponent (window.findChildWithID (PopupClickGuard::componentId)),
               window.getIndexOfChildComponent (&window.popup) - 1)
        << "right beneath the popup";

    window.press (window.beneath.getBounds().getCentre());
    // These checks run without pumping, so the close callback must run synchronously during the
    // press.
    EXPECT_EQ (closes, 1);
    EXPECT_EQ (window.clicks, 0);
    EXPECT_FALSE (window.guarded()) << "gone with the release";

    open();
    window.press (window.passage.getBounds().getCentre());
    EXPECT_TRUE (pumpUntil ([&] { return window.passageClicks == 1; })) << "let through";
    EXPECT_EQ (closes, 1);
    EXPECT_TRUE (window.guarded()) << "the popup is still open";

    // A size change alone closes the popup, with no press involved.
    window.setSize (500, 375);
    EXPECT_EQ (closes, 2) << "closed when the window changes size";
    EXPECT_FALSE (window.guarded());
}

TEST (PopupClickGuard, GoesWithTheWindowItCovers)
{
    auto window = std::make_unique<Window>();
    window->addAndMakeVisible (window->popup);
    PopupClickGuard::guard (*window, window->popup);
    ASSERT_TRUE (window->guarded());
    // Destroying the window while the guard is still attached must also destroy the guard.
    window.reset(); // the leak detector reports a guard left behind
}

// A desktop window of the plug-in (a file dialog, a warning) stays where it
// asked to be while a window manager takes it into a frame. The manager here
// does what openbox does, one step at a time, so that the window's owner
// handles the window's events at the moment a busy machine may have it handle
// them: while the frame still lies at the screen's top left corner.
#include "MessagePump.h"
#include "SteppedWindowManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class DesktopWindow : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkgrey);
        ++paints;
    }

    void userTriedToCloseWindow() override { ++closeRequests; }

    int paints = 0, closeRequests = 0;
};
} // namespace

TEST (DesktopWindowPlacement, AWindowStaysWhereItAskedWhileAWindowManagerFramesIt)
{
    SteppedWindowManager manager;
    const juce::Rectangle<int> asked (400, 300, 240, 160);
    DesktopWindow window;
    window.setBounds (asked);
    window.addToDesktop (0);
    window.setVisible (true);
    const auto client = reinterpret_cast<unsigned long> (window.getPeer()->getNativeHandle());

    ASSERT_TRUE (pumpUntil (
        [&]
        {
            manager.handleRequests();
            return manager.windowAskingToShow() == client;
        }));

    // The owner handles the move into the frame while the frame lies at the
    // corner.
    manager.frame (client);
    manager.askToClose (client);
    ASSERT_TRUE (pumpUntil ([&] { return window.closeRequests == 1; }));

    manager.placeAndShow();
    ASSERT_TRUE (pumpUntil ([&] { return window.paints > 0; }));

    // Whatever the owner asked of the framed window since, the manager does.
    manager.askToClose (client);
    ASSERT_TRUE (pumpUntil ([&] { return window.closeRequests == 2; }));
    manager.handleRequests();
    manager.askToClose (client);
    ASSERT_TRUE (pumpUntil ([&] { return window.closeRequests == 3; }));

    EXPECT_EQ (manager.framePosition().toString(), asked.getPosition().toString());
    EXPECT_EQ (window.getScreenBounds().toString(), asked.toString());
}

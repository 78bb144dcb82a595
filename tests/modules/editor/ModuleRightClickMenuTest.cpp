// A menu that a right-click opens in each module's hosted editor under
// fluxbox, while another application's window has the keyboard and lies above
// the host's window. Fluxbox neither focuses nor raises a window at a
// right-click, but the editor takes the keyboard focus at every press, and
// fluxbox raises the window with the keyboard a moment after it got it, while
// the menu is open. The menu stays open through that: it takes the keys, and
// a click on its item acts.
#include "DesktopState.h"
#include "ForeignWindow.h"
#include "LaneEditingPoints.h"
#include "PatternSlotsOnScreen.h"

namespace
{
using namespace PatternSlotsOnScreen;
using MenuTextOnScreen::menuBackground;
using MenuTextOnScreen::menuBorder;

// A pattern slot's menu: "Copy", "Paste", "Clear", one under the other.
constexpr int menuItemHeight = 40;
constexpr int clearItem = 2;

// A point of an item of the menu, clear of its text.
juce::Point<int> itemPoint (juce::Rectangle<int> menu, int item)
{
    return { menu.getX() + 6, menu.getY() + menuBorder + item * menuItemHeight + menuItemHeight / 2 };
}

// Whether the item shows lit: the menu's colour under the light's faint
// white.
bool isLit (juce::Rectangle<int> menu, int item)
{
    const auto lit = menuBackground.overlaidWith (juce::Colour (0x14dce8ffu));
    const auto point = itemPoint (menu, item);
    const auto pixels = ScreenCapture::captureArea ({ point.x, point.y, 1, 1 });

    if (!pixels.has_value())
        return false;

    const auto shown = juce::Colour (pixels->at (0, 0));
    return std::abs (shown.getRed() - lit.getRed()) <= 2 && std::abs (shown.getGreen() - lit.getGreen()) <= 2
           && std::abs (shown.getBlue() - lit.getBlue()) <= 2;
}

// Clicks a button of the pointer at a point of the screen.
bool clickScreen (juce::Point<int> point, const char* button = "1")
{
    return HostedEditor::xdotool (
        { "mousemove", juce::String (point.x) + " " + juce::String (point.y), "click", button });
}

class RightClickMenus : public testing::TestWithParam<ModuleFormat>
{
};
} // namespace

TEST_P (RightClickMenus, APatternSlotsMenuOpensAtTheFirstRightClickAndStaysWhileTheHostsWindowIsRaised)
{
    // Pattern 1, the one shown, has lane A's gates on.
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.5);
    HostedEditor editor (GetParam());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (LaneEditingPoints::waitForLaneRows (editor));
    editor.loadState (state);
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.stepsPlayedInOneBar().size() == 16; }));
    const auto hostsWindow = editor.editorWindow().nativeWindow();

    // The user clicks into another application's window: it has the keyboard
    // and lies on top.
    ForeignWindow other (0, 0, 400, 300);
    std::optional<ScreenCapture::Area> otherArea;
    ASSERT_TRUE (
        HostedEditor::waitUntil ([&] { return (otherArea = ScreenCapture::windowArea (other.id())).has_value(); }));
    ASSERT_TRUE (clickScreen ({ otherArea->x + otherArea->width / 2, otherArea->y + otherArea->height / 2 }));
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        { return DesktopState::hasKeyboardFocus (other.id()) && DesktopState::liesAbove (other.id(), hostsWindow); }));

    ASSERT_TRUE (clickScreen (editor.screenPoint (slotCentre (0)), "3"));
    std::optional<juce::Rectangle<int>> menu;
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return (menu = menuNear (editor, 0)).has_value(); }))
        << "the first right-click opens the menu";
    const auto shownAt = juce::Time::getMillisecondCounter();

    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return DesktopState::liesAbove (hostsWindow, other.id()); }))
        << "fluxbox raises the host's window, to which the right-click gave the keyboard";

    // Keys reach the editor after the raise: once the menu has taken one, the
    // editor has handled the raise.
    ASSERT_TRUE (HostedEditor::pressKeys ({ "Down" }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return isLit (*menu, 0) || !menuNear (editor, 0).has_value(); }));
    ASSERT_TRUE (isLit (*menu, 0)) << "the menu is still open and takes the keys";

    ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (shownAt));
    ASSERT_TRUE (clickScreen (itemPoint (*menu, clearItem)));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return editor.stepsPlayedInOneBar().empty(); }))
        << "Clear empties pattern 1";
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return !menuNear (editor, 0).has_value(); }));
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, RightClickMenus, testing::ValuesIn (builtModules()), formatName);

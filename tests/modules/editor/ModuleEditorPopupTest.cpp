// The popups of each module's hosted editor, with real pointer events: the
// click that dismisses a menu, a lane menu's call-out box or the play-direction
// window over a GATE cell closes the popup and leaves the cell as it was, and
// the area the popup covered shows the editor again; a press on another
// section's direction box still switches the window there;
// the about window closes with a second click on the wordmark.
#include "HostedEditor.h"

#include <algorithm>
#include <tuple>

namespace
{
using Point = juce::Point<float>;

// Logical points at the natural layout (see the lane editing test): GATE at
// (8, 48) with lane rows 53 apart below a 32-unit header, PITCH at (8, 300)
// with rows 69 apart, cells 57 wide from x = 96 of a row.
Point gateCell (int lane, int step)
{
    return { 8.0f + 96.0f + 57.0f * (float) step + 28.0f, 48.0f + 33.0f + 53.0f * (float) lane + 26.0f };
}

Point gateMenuButton (int lane)
{
    return { 8.0f + 1125.0f - 116.0f + 76.0f + 16.0f, 48.0f + 33.0f + 53.0f * (float) lane + 26.0f };
}

// The direction box: 32 units square at x = 52 of a row, centred on the letter.
Point gateDirectionBox (int lane)
{
    return { 8.0f + 52.0f + 16.0f, 48.0f + 33.0f + 53.0f * (float) lane + 10.0f + 16.0f };
}

Point pitchDirectionBox (int lane)
{
    return { 8.0f + 52.0f + 16.0f, 300.0f + 33.0f + 69.0f * (float) lane + 18.0f + 16.0f };
}

// The play-direction window: 272 x 45, 35 units left of its box and 6 below
// it. The last of its six buttons shows the popup's colour unless its mode is
// the row's.
Point lastModeButton (Point box)
{
    return box + Point (-16.0f - 35.0f + 250.0f, 16.0f + 6.0f + 22.0f);
}

const Point wordmark { 60.0f, 24.0f };
const Point insideAboutWindow { 403.0f, 350.0f };
const Point gateHeaderLeftEdge { 6.0f, 60.0f };
const Point presetNameButton { 391.0f + 64.0f + 8.0f + 104.0f, 24.0f };
const Point globalMenuButton { 391.0f + 64.0f + 8.0f + 209.0f + 8.0f + 16.0f, 24.0f };
const Point topBarSpot { 300.0f, 24.0f };

const juce::Colour popupColour (0xff40434a);

double stepInState (HostedEditor& editor, const char* key)
{
    return editor.treeProperty (key).getDoubleValue();
}

class EditorPopups : public testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        // The preset menu lists the presets of the preset folder.
        presets.deleteRecursively();
        ASSERT_TRUE (presets.createDirectory());
        ASSERT_TRUE (StateDocument().named ("Kept").toXml()->writeTo (presets.getChildFile ("Kept.qdx")));

        editor = openAtNaturalSize (GetParam());
        ASSERT_TRUE (editor->isOpen());
        ASSERT_TRUE (editor->waitForPicture (showsItsPanelsAtNaturalSize));
    }

    void TearDown() override
    {
        editor.reset();
        presets.getParentDirectory().deleteRecursively();
    }

    // Clicks the control and finds a point of the popup it opens: one that
    // shows the popup's colour and did not before (the picture is at scale 1:
    // its pixels are logical units).
    std::optional<Point> openPopup (Point control)
    {
        const auto before = editor->capture();

        if (!before.has_value() || !editor->clickAt (control))
            return std::nullopt;

        std::optional<Point> found;
        editor->waitForPicture (
            [&] (const juce::Image& shown)
            {
                // A square of 21 pixels of the colour: larger than a button
                // of the editor that has it.
                const auto popupAt = [&shown] (int x, int y)
                {
                    return shown.getPixelAt (x, y) == popupColour && shown.getPixelAt (x + 20, y) == popupColour
                           && shown.getPixelAt (x, y + 20) == popupColour
                           && shown.getPixelAt (x + 20, y + 20) == popupColour;
                };

                for (int y = 0; y + 20 < shown.getHeight() && y + 20 < before->getHeight(); y += 3)
                    for (int x = 0; x + 20 < shown.getWidth() && x + 20 < before->getWidth(); x += 3)
                        if (popupAt (x, y) && before->getPixelAt (x + 10, y + 10) != popupColour)
                        {
                            found = Point ((float) x + 10.0f, (float) y + 10.0f);
                            return true;
                        }

                return false;
            });
        return found;
    }

    // Clicks at the point once; the popup closes and the editor shows in its
    // place again.
    testing::AssertionResult dismissAt (Point click, Point popupPoint)
    {
        if (!editor->clickAt (click))
            return testing::AssertionFailure() << "xdotool";

        if (!editor->waitForPicture ([&] (const juce::Image& shown)
                                     { return pixelAt (shown, 1.0f, popupPoint) != popupColour; }))
            return testing::AssertionFailure() << "the popup's area at " << popupPoint.toString() << " still shows it";

        return testing::AssertionSuccess();
    }

    // The cell keeps its state while the host's message loop runs on for a
    // while after the click (the toggle would be at once).
    testing::AssertionResult cellKeeps (const char* key, double expected)
    {
        const auto until = juce::Time::getMillisecondCounter() + 500;
        HostedEditor::waitUntil ([&] { return juce::Time::getMillisecondCounter() >= until; });

        if (const auto now = stepInState (*editor, key); now != expected)
            return testing::AssertionFailure() << key << " is " << now << " instead of " << expected;

        return testing::AssertionSuccess();
    }

    const juce::File presets = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                   .getChildFile ("Quendril/Quendril Presets/Popup test");
    std::unique_ptr<HostedEditor> editor;
};
} // namespace

TEST_P (EditorPopups, TheClickThatDismissesAPopupLeavesTheGateCellBeneath)
{
    const auto* key = "B_D_i13"; // lane D, step 4
    const auto before = stepInState (*editor, key);

    for (const auto& [name, opener] : { std::pair { "preset menu", presetNameButton },
                                        { "global menu", globalMenuButton },
                                        { "lane menu", gateMenuButton (3) },
                                        { "play-direction window", gateDirectionBox (3) } })
    {
        SCOPED_TRACE (name);
        const auto popup = openPopup (opener);
        ASSERT_TRUE (popup.has_value()) << "the popup opens";
        EXPECT_TRUE (dismissAt (gateCell (3, 3), *popup));
        EXPECT_TRUE (cellKeeps (key, before));
        ASSERT_TRUE (editor->pointAt (topBarSpot));
    }

    EXPECT_EQ (editor->treeProperty ("B_D_g").getIntValue(), 0) << "no play mode chosen";

    // With no popup open, the same click switches the cell.
    ASSERT_TRUE (editor->clickAt (gateCell (3, 3)));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return stepInState (*editor, key) != before; }));
}

// A press on a direction box keeps the boxes' own rules: one of another
// section switches the window there at once.
TEST_P (EditorPopups, ThePlayDirectionWindowSwitchesToAnotherSectionsBox)
{
    const auto gateWindow = lastModeButton (gateDirectionBox (3));
    const auto pitchWindow = lastModeButton (pitchDirectionBox (0));

    ASSERT_TRUE (openPopup (gateDirectionBox (3)).has_value());
    ASSERT_TRUE (editor->clickAt (pitchDirectionBox (0)));
    EXPECT_TRUE (editor->waitForPicture (
        [&] (const juce::Image& shown)
        {
            return pixelAt (shown, 1.0f, pitchWindow) == popupColour
                   && pixelAt (shown, 1.0f, gateWindow) == EditorColours::section;
        }));
}

TEST_P (EditorPopups, ASecondClickOnTheWordmarkClosesTheAboutWindow)
{
    ASSERT_TRUE (editor->clickAt (wordmark));
    ASSERT_TRUE (editor->waitForPicture (
        [] (const juce::Image& shown)
        {
            return pixelAt (shown, 1.0f, insideAboutWindow) == EditorColours::aboutPanel
                   && pixelAt (shown, 1.0f, gateHeaderLeftEdge) != EditorColours::background;
        }))
        << "the about window over the blurred backdrop";

    ASSERT_TRUE (editor->clickAt (wordmark));
    EXPECT_TRUE (editor->waitForPicture (
        [] (const juce::Image& shown)
        {
            return pixelAt (shown, 1.0f, insideAboutWindow) == EditorColours::section
                   && pixelAt (shown, 1.0f, gateHeaderLeftEdge) == EditorColours::background;
        }))
        << "the editor again, sharp";
}

// A menu's window shows what lies beneath it only on a desktop that composites
// windows; on one that does not (as this X server) the window is opaque, and
// the menu is its own colour to its very corners.
TEST_P (EditorPopups, MenusShowTheirColourToTheirCorners)
{
    const auto isNew = [] (const std::vector<ScreenCapture::Area>& before, const ScreenCapture::Area& window)
    {
        return std::none_of (before.begin(), before.end(),
                             [&] (const ScreenCapture::Area& old) {
                                 return old.x == window.x && old.y == window.y && old.width == window.width
                                        && old.height == window.height;
                             });
    };

    for (const auto& [name, opener] :
         { std::pair { "preset menu", presetNameButton }, { "global menu", globalMenuButton } })
    {
        SCOPED_TRACE (name);
        const auto before = ScreenCapture::topLevelWindows();
        ASSERT_TRUE (editor->clickAt (opener));
        ASSERT_TRUE (HostedEditor::movePointerAway());

        // The menu's window, once the menu shows in it.
        std::optional<ScreenCapture::Pixels> menu;
        ASSERT_TRUE (HostedEditor::waitUntil (
            [&]
            {
                for (const auto& window : ScreenCapture::topLevelWindows())
                    if (isNew (before, window) && window.width >= 180 && window.height >= 40)
                        if ((menu = ScreenCapture::captureArea (window)).has_value())
                            return juce::Colour (menu->at (menu->width - 4, menu->height / 2)) == popupColour;

                return false;
            }))
            << "the menu opens in a window of its own";

        for (const auto& [corner, x, y] : { std::tuple { "top left", 0, 0 },
                                            { "top right", menu->width - 1, 0 },
                                            { "bottom left", 0, menu->height - 1 },
                                            { "bottom right", menu->width - 1, menu->height - 1 } })
            EXPECT_EQ (juce::Colour (menu->at (x, y)).toString(), popupColour.toString()) << corner;

        ASSERT_TRUE (editor->clickAt (topBarSpot));
        ASSERT_TRUE (HostedEditor::waitUntil (
            [&]
            {
                const auto now = ScreenCapture::topLevelWindows();
                return std::none_of (now.begin(), now.end(),
                                     [&] (const ScreenCapture::Area& window) { return isNew (before, window); });
            }))
            << "the click closes the menu";
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, EditorPopups, testing::ValuesIn (builtModules()), formatName);

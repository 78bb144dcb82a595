// The size of each module's hosted editor window from its first frames, on a
// display 1600 pixels high (this binary's own X server): a stored scale too
// large for the display shrinks the window into the work area, a stored scale
// below the smallest lays the whole window out at the smallest, a state with
// the bottom panel hidden and HOLD expanded opens at exactly its height, and
// the play-direction window closes when the editor changes size.
#include "HostedEditor.h"

namespace
{
using Point = juce::Point<float>;

constexpr int displayHeight = 1600;
constexpr int workAreaMargin = 32;
const juce::Colour popupColour (0xff40434a);

class WindowSize : public testing::TestWithParam<ModuleFormat>
{
protected:
    // Waits for the window's size to stay the same over several pictures and
    // gives it.
    static juce::Point<int> settledSize (HostedEditor& editor)
    {
        std::optional<juce::Image> picture;
        HostedEditor::waitUntil (
            [&] { return (picture = WindowShots::captureWhenSettled (editor.editorWindow())).has_value(); });
        return picture.has_value() ? juce::Point<int> (picture->getWidth(), picture->getHeight()) : juce::Point<int>();
    }

    // The content reaches the window's right and bottom edges: the maker's
    // logo at the top right and the bottom panel's toggle at the bottom right
    // are drawn (each has bright pixels).
    static bool contentFillsTheWindow (const juce::Image& shown, float scale, int logicalHeight)
    {
        const auto hasInk = [&] (juce::Rectangle<float> logical)
        {
            const auto area =
                logical.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (shown.getPixelAt (x, y).getBrightness() > 0.4f)
                        return true;

            return false;
        };

        return hasInk ({ 1063.0f, 12.0f, 62.0f, 24.0f })
               && hasInk ({ 999.0f, static_cast<float> (logicalHeight - 28), 128.0f, 24.0f });
    }
};
} // namespace

TEST_P (WindowSize, AStoredScaleTooLargeForTheDisplayShrinksIntoTheWorkArea)
{
    HostedEditor editor (GetParam(), 2.0f);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());

    EXPECT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            const auto size = editor.windowSize();
            return size.y > 0 && size.y + workAreaMargin <= displayHeight;
        }))
        << "the window is " << editor.windowSize().toString();

    const auto size = settledSize (editor);
    EXPECT_LE (size.y + workAreaMargin, displayHeight);
    EXPECT_GE (size.y, displayHeight - workAreaMargin - 2) << "shrunk no more than it must";
    EXPECT_NEAR (static_cast<double> (size.x) / size.y, 1142.0 / 921.0, 0.002) << "the window keeps its shape";

    const float scale = static_cast<float> (size.x) / 1142.0f;
    EXPECT_TRUE (
        editor.waitForPicture ([&] (const juce::Image& shown) { return contentFillsTheWindow (shown, scale, 921); }));
}

TEST_P (WindowSize, AStoredScaleBelowTheSmallestOpensAtTheSmallest)
{
    HostedEditor editor (GetParam(), 0.2f);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    // The first frame may be a pixel taller: 921 units at the smallest scale
    // round to 507, while the settled window keeps the shape of its 628-pixel
    // width (506).
    const auto first = editor.windowSize();
    EXPECT_EQ (first.x, 628) << "from the first frame";
    EXPECT_NEAR (first.y, 506, 1) << "from the first frame";

    EXPECT_EQ (settledSize (editor), juce::Point<int> (628, 506));
    EXPECT_TRUE (editor.waitForPicture ([] (const juce::Image& shown)
                                        { return contentFillsTheWindow (shown, 628.0f / 1142.0f, 921); }))
        << "the content is laid out for the whole window";
}

TEST_P (WindowSize, AStateWithHoldExpandedAndTheBottomPanelHiddenOpensAtItsHeight)
{
    const auto state = StateDocument().set ("A_g", 1).set ("A_h", 2);
    HostedEditor editor (GetParam(), 1.0f, {}, &state);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());

    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.windowSize().y >= 972; }));
    EXPECT_EQ (settledSize (editor), juce::Point<int> (1142, 972)) << "no row more than the content";
}

TEST_P (WindowSize, ThePlayDirectionWindowClosesWhenTheEditorChangesSize)
{
    HostedEditor editor (GetParam());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (editor.waitForPicture ([] (const juce::Image& shown) { return shown.getHeight() == 921; }));

    // GATE lane A's direction box, and the last button of the window below it.
    const Point box { 8.0f + 52.0f + 16.0f, 48.0f + 33.0f + 10.0f + 16.0f };
    const Point window = box + Point (-16.0f - 35.0f + 250.0f, 16.0f + 6.0f + 22.0f);
    ASSERT_TRUE (editor.clickAt (box));
    ASSERT_TRUE (editor.waitForPicture ([&] (const juce::Image& shown)
                                        { return pixelAt (shown, 1.0f, window) == popupColour; }));

    // The host restores a state that hides the bottom panel: the editor
    // changes size, and the window closes rather than stay where it was.
    editor.loadState (StateDocument().set ("A_g", 1));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.windowSize() == juce::Point<int> (1142, 760); }));
    EXPECT_TRUE (editor.waitForPicture ([&] (const juce::Image& shown)
                                        { return pixelAt (shown, 1.0f, window) != popupColour; }));
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, WindowSize, testing::ValuesIn (builtModules()), formatName);

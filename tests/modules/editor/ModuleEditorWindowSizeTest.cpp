// The size of each module's hosted editor window, on a display 1600 pixels
// high (this binary's own X server): from the very first frame the window fits
// the display's work area, at a stored scale too large for it and at the
// scale a host shows it at, and both formats settle at the same size; a
// stored scale below the smallest lays the whole window out at the smallest, a
// state with the bottom panel hidden and HOLD expanded opens at exactly its
// height; the window follows every change of the editor's size (the bottom
// panel hidden and shown, a section expanded and collapsed, the resize
// corner) at both host scales, a window the host places low on the display
// before it makes the editor takes the editor whole at its stored size, a
// host may resize the VST3 editor's window from the moment it is made, and
// the play-direction window closes when the editor changes size.
#include "GtkSocketSizing.h"
#include "HostedEditor.h"

#include <algorithm>

namespace
{
using Point = juce::Point<float>;

constexpr int displayHeight = 1600;
constexpr int workAreaMargin = 32;
const juce::Colour popupColour (0xff40434a);

// The window's height for its width: the logical height at the scale
// width / 1142, in single precision and truncated, as the stored scale gives it.
int heightFor (int width, int logicalHeight)
{
    return static_cast<int> (static_cast<float> (logicalHeight) * (static_cast<float> (width) / 1142.0f));
}

// The editor's own width (in the host's units divided by the host scale) that
// the window takes for a layout: the given width, or the widest narrower one
// whose window leaves the margin free on the display.
int fittingWidth (int width, int logicalHeight, float hostScale)
{
    while (static_cast<float> (heightFor (width, logicalHeight)) * hostScale + workAreaMargin > displayHeight)
        --width;

    return width;
}

// The host window's size for the editor's width and layout.
juce::Point<int> windowFor (int width, int logicalHeight, float hostScale)
{
    return { juce::roundToInt (static_cast<float> (width) * hostScale),
             juce::roundToInt (static_cast<float> (heightFor (width, logicalHeight)) * hostScale) };
}

bool fitsTheDisplay (juce::Point<int> windowSize)
{
    return windowSize.y + workAreaMargin <= displayHeight;
}

// Whether a logical area of the content, at the scale, has bright pixels.
bool hasInk (const juce::Image& shown, float scale, juce::Rectangle<float> logical)
{
    const auto area = logical.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (shown.getPixelAt (x, y).getBrightness() > 0.4f)
                return true;

    return false;
}

// The maker's logo at the top right.
bool logoAtTheTopRight (const juce::Image& shown, float scale)
{
    return hasInk (shown, scale, { 1063.0f, 12.0f, 62.0f, 24.0f });
}

// The content reaches the window's right and bottom edges: the maker's logo at
// the top right and the bottom panel's toggle at the bottom right are drawn
// (each has bright pixels).
bool contentFillsTheWindow (const juce::Image& shown, float scale, int logicalHeight)
{
    return logoAtTheTopRight (shown, scale)
           && hasInk (shown, scale, { 999.0f, static_cast<float> (logicalHeight - 28), 128.0f, 24.0f });
}

// Runs the message loop until the screen shows the window at the size, with
// the layout of that logical height reaching its right and bottom edges.
bool waitForWindow (HostedEditor& editor, juce::Point<int> size, int logicalHeight)
{
    const float scale = static_cast<float> (size.x) / 1142.0f;
    return HostedEditor::waitUntil (
        [&]
        {
            const auto shown = editor.capture();
            return shown.has_value() && shown->getWidth() == size.x && shown->getHeight() == size.y
                   && contentFillsTheWindow (*shown, scale, logicalHeight);
        });
}

bool everySizeShownFits (HostedEditor& editor)
{
    const auto& sizes = editor.editorWindow().getSizesShown();
    return !sizes.empty() && std::all_of (sizes.begin(), sizes.end(), fitsTheDisplay);
}

std::string sizesShown (HostedEditor& editor)
{
    std::string text;

    for (const auto& size : editor.editorWindow().getSizesShown())
        text += size.toString().toStdString() + "; ";

    return text;
}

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
};
} // namespace

// Both formats: the same window from the first frame, fitting the display.
TEST_P (WindowSize, AStoredScaleTooLargeForTheDisplayFitsItFromTheFirstFrame)
{
    HostedEditor editor (GetParam(), 2.0f);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());

    const auto expected = windowFor (fittingWidth (2284, 921, 1.0f), 921, 1.0f);
    ASSERT_EQ (expected, juce::Point<int> (1945, 1568)) << "1568 high, the widest that fits";
    EXPECT_TRUE (waitForWindow (editor, expected, 921)) << "the window is " << editor.windowSize().toString();
    EXPECT_TRUE (everySizeShownFits (editor)) << sizesShown (editor);
    EXPECT_EQ (editor.editorWindow().getSizesShown().back(), expected) << sizesShown (editor);
}

// A host on a display of high density shows the window at twice its size;
// the plug-in is told so, and the window it shows fits all the same.
TEST_P (WindowSize, AtTheHostsScaleTheWindowFitsFromTheFirstFrame)
{
    constexpr float hostScale = 2.0f;
    HostedEditor editor (GetParam(), 1.0f, {}, nullptr, hostScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());

    const auto expected = windowFor (fittingWidth (1142, 921, hostScale), 921, hostScale);
    ASSERT_EQ (expected, juce::Point<int> (1946, 1568));
    EXPECT_TRUE (waitForWindow (editor, expected, 921)) << "the window is " << editor.windowSize().toString();
    EXPECT_TRUE (everySizeShownFits (editor)) << sizesShown (editor);
    EXPECT_EQ (editor.editorWindow().getSizesShown().back(), expected) << sizesShown (editor);
}

TEST_P (WindowSize, AStoredScaleBelowTheSmallestOpensAtTheSmallest)
{
    HostedEditor editor (GetParam(), 0.2f);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_EQ (editor.windowSize(), juce::Point<int> (628, 506)) << "from the first frame";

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

namespace
{
struct ScaledHost
{
    ModuleFormat module;
    float hostScale;
};

void PrintTo (const ScaledHost& host, std::ostream* out)
{
    *out << host.module.name << " at host scale " << host.hostScale;
}

std::string scaledHostName (const testing::TestParamInfo<ScaledHost>& info)
{
    return info.param.module.name + "_x" + std::to_string (juce::roundToInt (info.param.hostScale * 100.0f));
}

std::vector<ScaledHost> modulesAtBothHostScales()
{
    std::vector<ScaledHost> cases;

    for (const auto& module : builtModules())
        for (const float hostScale : { 1.0f, 2.0f })
            cases.push_back ({ module, hostScale });

    return cases;
}

class EditorSizeChanges : public testing::TestWithParam<ScaledHost>
{
};
} // namespace

// Each change of the editor's own size reaches the host's window, which then
// shows the whole layout and nothing more: the bottom panel hidden and shown,
// LENGTH expanded (at twice the size too tall for the display, so the window
// narrows to fit it) and collapsed, the resize corner dragged.
TEST_P (EditorSizeChanges, TheWindowFollowsEveryChangeOfTheEditorsSize)
{
    const float hostScale = GetParam().hostScale;
    HostedEditor editor (GetParam().module, 1.0f, {}, nullptr, hostScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());

    int width = fittingWidth (1142, 921, hostScale);
    ASSERT_TRUE (waitForWindow (editor, windowFor (width, 921, hostScale), 921))
        << "the window is " << editor.windowSize().toString();

    const juce::Point<float> lengthHeader { 40.0f, 632.0f };
    const auto globalSettings = [] (int logicalHeight)
    { return juce::Point<float> (1063.0f, static_cast<float> (logicalHeight - 16)); };

    struct Step
    {
        const char* name;
        juce::Point<float> click;
        int logicalHeight;
    };

    for (const auto& [name, click, logicalHeight] :
         { Step { "bottom panel hidden", globalSettings (921), 760 },
           Step { "bottom panel shown", globalSettings (760), 921 }, Step { "LENGTH expanded", lengthHeader, 1197 },
           Step { "LENGTH collapsed", lengthHeader, 921 } })
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (editor.clickAt (click));
        ASSERT_TRUE (HostedEditor::movePointerAway());
        width = fittingWidth (width, logicalHeight, hostScale);
        EXPECT_TRUE (waitForWindow (editor, windowFor (width, logicalHeight, hostScale), logicalHeight))
            << "the window is " << editor.windowSize().toString();
    }

    // The corner, 100 by 80 units towards the window's top left: the window
    // narrows and keeps the layout's height for its width (the corner's
    // rounding may leave a row of the background below it).
    const auto before = editor.windowSize();
    const float beforeScale = editor.scale();
    ASSERT_TRUE (editor.dragAlong ({ { 1138.0f, 917.0f }, { 1088.0f, 877.0f }, { 1038.0f, 837.0f } }));
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            const auto shown = editor.capture();

            if (!shown.has_value() || shown->getWidth() >= before.x)
                return false;

            const int ownWidth = juce::roundToInt (static_cast<float> (shown->getWidth()) / hostScale);
            const int layoutHeight = juce::roundToInt (static_cast<float> (heightFor (ownWidth, 921)) * hostScale);
            return std::abs (shown->getHeight() - layoutHeight) <= juce::roundToInt (hostScale)
                   && contentFillsTheWindow (*shown, static_cast<float> (shown->getWidth()) / 1142.0f, 921);
        }))
        << "the window is " << editor.windowSize().toString() << ", it was " << before.toString();
    EXPECT_NEAR (editor.windowSize().x, before.x - 100.0f * beforeScale, 2.0f * beforeScale)
        << "the width the corner was dragged to";
}

// The window lies low on the display and its corner is dragged to the
// screen's bottom right corner: the window grows until its bottom meets the
// display's, no further, so the corner stays where the pointer can take it
// back.
TEST_P (EditorSizeChanges, TheCornerDraggedDownStaysOnTheDisplay)
{
    const float hostScale = GetParam().hostScale;
    const int top = 400;
    HostedEditor editor (GetParam().module, 0.55f, { 200, top }, nullptr, hostScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    const auto opening = windowFor (628, 921, hostScale);
    ASSERT_TRUE (waitForWindow (editor, opening, 921)) << "the window is " << editor.windowSize().toString();

    const auto corner = [&]
    {
        const auto area = editor.screenArea().value_or (ScreenCapture::Area {});
        return juce::Point<int> (area.x + area.width - 3, area.y + area.height - 3);
    };
    const auto drag = [] (juce::Point<int> from, juce::Point<int> to)
    {
        const auto middle = (from + to) / 2;
        return HostedEditor::xdotool ({ "mousemove", from.toString().replace (",", ""), "mousedown", "1", "mousemove",
                                        middle.toString().replace (",", ""), "mousemove",
                                        to.toString().replace (",", ""), "mouseup", "1" });
    };
    const auto bottom = [&]
    {
        const auto area = editor.screenArea().value_or (ScreenCapture::Area {});
        return area.y + area.height;
    };

    ASSERT_TRUE (drag (corner(), { 2559, displayHeight - 1 }));
    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return editor.windowSize().x > opening.x; })) << "the window grows";
    std::optional<juce::Image> settled;
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&] { return (settled = WindowShots::captureWhenSettled (editor.editorWindow())).has_value(); }));
    const juce::Point<int> grown (settled->getWidth(), settled->getHeight());
    EXPECT_LE (bottom(), displayHeight) << "the window is " << grown.toString() << " at " << top;
    EXPECT_GE (bottom(), displayHeight - 2 * juce::roundToInt (hostScale) - 1) << "as far as the display reaches";

    ASSERT_TRUE (drag (corner(), corner() - juce::Point<int> (100, 100)));
    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return editor.windowSize().x < grown.x - 50; }))
        << "the corner in reach shrinks the window again";
}

namespace
{
// The window scale the settings file holds.
float storedWindowScale()
{
    const auto settings = juce::parseXML (
        juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Yarv/Quendril.ini"));

    if (settings != nullptr)
        for (const auto* value : settings->getChildIterator())
            if (value->getStringAttribute ("name") == "window_scalefactor")
                return static_cast<float> (value->getDoubleAttribute ("val"));

    return 0.0f;
}
} // namespace

// The host shows its window low on the display (where the user left it when
// the session was saved) before it makes the editor, and the window reaches
// below the display. The VST3 editor's window sits in the host's as in a GTK
// socket, which gives it a pixel before the editor's size; the editor lays
// itself out for that pixel first. The editor opens at its stored scale and
// layout all the same, at least the smallest scale, and fills the window,
// which takes the editor's size. Only a drag of the corner keeps the window's
// bottom on the display.
TEST_P (EditorSizeChanges, AnEditorMadeInAWindowLyingLowOpensAtItsStoredSize)
{
    const float hostScale = GetParam().hostScale;
    const struct
    {
        const char* name;
        float storedScale;
        int expanded;
        int top;
    } cases[] { { "stored scale 1, LENGTH expanded", 1.0f, 1, 1100 },
                { "the smallest stored scale", 0.55f, 0, 1300 },
                { "a stored scale below the smallest", 0.3f, 0, 1500 } };

    for (const auto& [name, storedScale, expanded, top] : cases)
    {
        SCOPED_TRACE (name);
        const auto state = StateDocument().set ("A_h", expanded);
        const int logicalHeight = ExpectedLayout::logicalHeight (expanded, false);
        HostedEditor editor (GetParam().module, storedScale, { 200, top }, &state, hostScale,
                             EditorWindow::Placing::beforeTheEditor);
        ASSERT_TRUE (editor.isOpen());
        ASSERT_TRUE (HostedEditor::movePointerAway());

        if (GetParam().module.name == "VST3")
        {
            ASSERT_TRUE (HostedEditor::waitUntil (
                [&] { return WindowShots::captureWhenSettled (editor.editorWindow()).has_value(); }))
                << "the editor has made its window";
            const auto embedded = GtkSocketSizing::embeddedWindow (editor.editorWindow().nativeWindow());
            ASSERT_TRUE (embedded.has_value());
            const auto editorsSize = GtkSocketSizing::sizeOf (*embedded);
            ASSERT_TRUE (editorsSize.has_value());
            const float scaleBefore = storedWindowScale();
            ASSERT_TRUE (GtkSocketSizing::resize (*embedded, { 1, 1 }));
            // The editor lays itself out for the pixel (and keeps its scale),
            // unless the test host's own embedding, which gives the window
            // back the size of the host's, got there first.
            ASSERT_TRUE (HostedEditor::waitUntil (
                [&]
                {
                    const auto now = GtkSocketSizing::sizeOf (*embedded);
                    return storedWindowScale() != scaleBefore
                           || (now.has_value() && now->width == editorsSize->width
                               && now->height == editorsSize->height);
                }));
            ASSERT_TRUE (GtkSocketSizing::resize (*embedded, *editorsSize));
        }

        const int width =
            fittingWidth (static_cast<int> (1142.0f * juce::jmax (storedScale, 0.55f)), logicalHeight, hostScale);
        const auto expected = windowFor (width, logicalHeight, hostScale);
        ASSERT_GT (top + expected.y, displayHeight) << "the window reaches below the display";
        std::optional<juce::Image> settled;
        ASSERT_TRUE (HostedEditor::waitUntil (
            [&] { return (settled = WindowShots::captureWhenSettled (editor.editorWindow())).has_value(); }));

        EXPECT_EQ (editor.windowSize(), expected) << "the window takes the editor's size at its stored scale";
        EXPECT_EQ (settled->getWidth(), expected.x);
        EXPECT_TRUE (logoAtTheTopRight (*settled, static_cast<float> (expected.x) / 1142.0f))
            << "the editor's content reaches the window's right edge";
        EXPECT_EQ (editor.screenArea().value_or (ScreenCapture::Area {}).y, top) << "where the host put it";
        EXPECT_TRUE (WindowShots::writePng (
            *settled,
            juce::File (QUENDRIL_SCREENSHOT_DIR)
                .getChildFile ("window-placed-low-" + juce::String (scaledHostName ({ GetParam(), 0 })) + "-scale-"
                               + juce::String (juce::roundToInt (storedScale * 100.0f)) + ".png")));
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, EditorSizeChanges, testing::ValuesIn (modulesAtBothHostScales()),
                          scaledHostName);

// A DAW asks the plug-in's view whether it may resize the window once, when it
// makes the window, and keeps the answer: the VST3 editor says so from the
// start. Resized by the host, its window keeps the editor's shape.
TEST (HostResizableWindow, TheHostMayResizeTheWindowFromTheMomentItIsMade)
{
    HostedEditor editor (builtVst3Module().front());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (editor.editorWindow().isResizable());
    ASSERT_TRUE (waitForWindow (editor, { 1142, 921 }, 921));

    // The host gives the view the size of its frame, as when the user drags it.
    editor.editorWindow().getEditor()->setSize (1500, 1300);
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            const auto shown = editor.capture();
            return shown.has_value() && shown->getWidth() == 1500
                   && std::abs (shown->getHeight() - heightFor (1500, 921)) <= 1
                   && contentFillsTheWindow (*shown, 1500.0f / 1142.0f, 921);
        }))
        << "the window is " << editor.windowSize().toString();
}

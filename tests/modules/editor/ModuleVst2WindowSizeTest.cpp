// The VST2 module's editor in windows made as Ardour 7 makes them at a GUI
// scale of 100 %: the window the editor is put into stays 6 pixels taller than
// the editor's window, whatever size that has, and when a session reopens it
// has the size stored with the session while the editor's stored scale has
// changed since. From the first frame what shows of the host's window is the
// editor's, and the host's black shows nowhere, also as the editor changes size.
#include "HostedEditor.h"
#include "Vst2EmbeddingWindow.h"

namespace
{
using Size = Vst2EmbeddingWindow::Size;

// What the host's allowance for its toolbar leaves over.
constexpr int extraHeight = Vst2EmbeddingWindow::toolbarAllowance - Vst2EmbeddingWindow::toolbarHeight;

bool isBlack (std::uint32_t argb)
{
    return (argb & 0x00ffffffu) == 0;
}

bool isBright (std::uint32_t argb)
{
    const auto red = (argb >> 16) & 0xffu, green = (argb >> 8) & 0xffu, blue = argb & 0xffu;
    return std::max ({ red, green, blue }) > 0x66u;
}

// The window's bottom rows and right columns that show the host's black.
int blackRowsAtTheBottom (const ScreenCapture::Pixels& shown)
{
    int rows = 0;

    for (int y = shown.height - 1; y >= 0; --y, ++rows)
        for (int x = 0; x < shown.width; ++x)
            if (!isBlack (shown.at (x, y)))
                return rows;

    return rows;
}

int blackColumnsAtTheRight (const ScreenCapture::Pixels& shown)
{
    int columns = 0;

    for (int x = shown.width - 1; x >= 0; --x, ++columns)
        for (int y = 0; y < shown.height; ++y)
            if (!isBlack (shown.at (x, y)))
                return columns;

    return columns;
}

// The rows of the host's window below the editor's window show the editor's
// background and nothing else.
bool rowsBelowShowTheEditorsBackground (const ScreenCapture::Pixels& shown, int editorHeight)
{
    for (int y = editorHeight; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (juce::Colour (shown.at (x, y)) != EditorColours::background)
                return false;

    return true;
}

// Ink in a logical area of the layout drawn at the scale.
bool hasInk (const ScreenCapture::Pixels& shown, float scale, juce::Rectangle<float> logical)
{
    const auto area = (logical * scale).getSmallestIntegerContainer().getIntersection ({ shown.width, shown.height });

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (isBright (shown.at (x, y)))
                return true;

    return false;
}

// The maker's logo at the top right of the layout.
bool logoShows (const ScreenCapture::Pixels& shown, float scale)
{
    return hasInk (shown, scale, { 1063.0f, 12.0f, 62.0f, 24.0f });
}

// The bottom panel's toggle at the bottom right of a layout of that height.
bool bottomBarShows (const ScreenCapture::Pixels& shown, float scale, int logicalHeight)
{
    return hasInk (shown, scale, { 999.0f, static_cast<float> (logicalHeight - 28), 128.0f, 24.0f });
}

// GATE lane A's cells: a loaded state shows there once the editor has taken
// it, after the layout it brings.
const juce::Rectangle<float> laneAGates { 110.0f, 85.0f, 900.0f, 45.0f };

bool sameArea (const ScreenCapture::Pixels& a, const ScreenCapture::Pixels& b, juce::Rectangle<float> logical)
{
    const auto area = logical.getSmallestIntegerContainer();

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.at (x, y) != b.at (x, y))
                return false;

    return true;
}

std::string describe (const Vst2EmbeddingWindow& window, const std::optional<ScreenCapture::Pixels>& shown)
{
    const auto editor = window.editorWindowSize().value_or (Size {});
    std::string text = "host window " + std::to_string (window.windowSize().width) + "x"
                       + std::to_string (window.windowSize().height) + ", editor window "
                       + std::to_string (editor.width) + "x" + std::to_string (editor.height);

    if (shown.has_value())
        text += ", black rows at the bottom " + std::to_string (blackRowsAtTheBottom (*shown))
                + ", black columns at the right " + std::to_string (blackColumnsAtTheRight (*shown));

    return text;
}

class Vst2WindowSize : public testing::Test
{
protected:
    // Runs the host's event loop (the editor's idle calls) until the window
    // shows a picture that passes the check; gives the last picture.
    std::optional<ScreenCapture::Pixels>
    idleUntilShown (Vst2EmbeddingWindow& window, const std::function<bool (const ScreenCapture::Pixels&)>& check)
    {
        std::optional<ScreenCapture::Pixels> shown;
        HostedEditor::waitUntil (
            [&]
            {
                window.idle();
                shown = ScreenCapture::captureWindow (window.window());
                return shown.has_value() && check (*shown);
            });
        return shown;
    }

    // Loads a state with that layout, lane A's gates all on or all off.
    static void loadLayout (DirectVst2Host& host, int bottomPanelHidden, int expandedSection, bool laneAGatesOn)
    {
        auto state = StateDocument().set ("A_g", bottomPanelHidden).set ("A_h", expandedSection);

        if (laneAGatesOn)
            state.laneWithAllGates (0, 'A', 60.0);

        const auto chunk = PluginStateChunk::fromXml (*state.toXml());
        host.setState (chunk.getData(), chunk.getSize());
    }
};
} // namespace

// A fresh instance: the host's window is 6 rows taller than the editor asked
// for, on opening and after each change of the editor's size. The editor's
// window keeps the editor's size (the host would grow by as much again) and the
// rows below it show the editor's background.
TEST_F (Vst2WindowSize, TheRowsTheHostAddsBelowTheEditorShowTheEditorsBackgroundFromTheFirstFrame)
{
    HostedEditor::storeWindowScale (1.0f);
    ASSERT_TRUE (HostedEditor::movePointerAway());
    DirectVst2Host host (QUENDRIL_VST2_MODULE, HostedEditor::sampleRate, HostedEditor::blockSize);
    ASSERT_TRUE (host.isLoaded());
    Vst2EmbeddingWindow window (host);
    ASSERT_TRUE (window.isOpen());
    ASSERT_EQ (window.askedSize(), (Size { 1142, 921 }));
    ASSERT_EQ (window.windowSize(), (Size { 1142, 927 }));

    const auto first = idleUntilShown (window, [] (const auto& shown) { return logoShows (shown, 1.0f); });
    ASSERT_TRUE (first.has_value() && logoShows (*first, 1.0f)) << "the editor shows";
    EXPECT_TRUE (rowsBelowShowTheEditorsBackground (*first, 921))
        << "when the editor first shows: " << describe (window, first);

    struct Step
    {
        const char* name;
        int bottomPanelHidden, expandedSection, logicalHeight;
    };

    auto before = *first;
    bool gatesOn = false;

    for (const auto& [name, hidden, expanded, logicalHeight] :
         { Step { "bottom panel hidden", 1, 0, 760 }, Step { "bottom panel shown", 0, 0, 921 },
           Step { "LENGTH expanded", 0, 1, 1197 }, Step { "LENGTH collapsed", 0, 0, 921 },
           Step { "another state of the same layout", 0, 0, 921 } })
    {
        SCOPED_TRACE (name);
        gatesOn = !gatesOn;
        loadLayout (host, hidden, expanded, gatesOn);
        const auto loaded =
            idleUntilShown (window, [&] (const auto& shown) { return !sameArea (shown, before, laneAGates); });
        ASSERT_TRUE (loaded.has_value() && !sameArea (*loaded, before, laneAGates)) << "the editor shows the state";

        const Size asked { 1142, logicalHeight };
        const auto shown =
            idleUntilShown (window,
                            [&] (const auto& picture)
                            {
                                return window.askedSize() == asked && window.editorWindowSize() == asked
                                       && window.windowSize() == Size { 1142, logicalHeight + extraHeight }
                                       && bottomBarShows (picture, 1.0f, logicalHeight)
                                       && rowsBelowShowTheEditorsBackground (picture, logicalHeight);
                            });
        ASSERT_TRUE (shown.has_value() && window.editorWindowSize() == asked
                     && rowsBelowShowTheEditorsBackground (*shown, logicalHeight))
            << "asked for " << window.askedSize().height << ": " << describe (window, shown);
        before = *shown;
    }
}

// A session reopens: the host gives its window the size it stored with the
// session (the editor was 1142 wide then), while another instance has since
// stored a smaller scale, at which the editor asks for 991 x 799. From the
// first frame the editor takes the host's width, and the host is told.
TEST_F (Vst2WindowSize, AWindowStoredAtAnotherScaleIsTheEditorsFromTheFirstFrame)
{
    HostedEditor::storeWindowScale (991.0f / 1142.0f);
    ASSERT_TRUE (HostedEditor::movePointerAway());
    DirectVst2Host host (QUENDRIL_VST2_MODULE, HostedEditor::sampleRate, HostedEditor::blockSize);
    ASSERT_TRUE (host.isLoaded());
    Vst2EmbeddingWindow window (host, Size { 1142, 921 + Vst2EmbeddingWindow::toolbarAllowance });
    ASSERT_TRUE (window.isOpen());
    ASSERT_EQ (window.askedSize(), (Size { 991, 799 }));
    ASSERT_EQ (window.windowSize(), (Size { 1142, 927 }));

    const auto first = idleUntilShown (window,
                                       [] (const auto& shown) {
                                           return hasInk (shown, 1.0f, { 0.0f, 0.0f, 991.0f, 48.0f });
                                       });
    ASSERT_TRUE (first.has_value()) << "the editor shows";
    EXPECT_EQ (window.editorWindowSize().value_or (Size {}).width, 1142)
        << "when the editor first shows: " << describe (window, first);

    const auto laidOut = idleUntilShown (window, [] (const auto& shown)
                                         { return logoShows (shown, 1.0f) && bottomBarShows (shown, 1.0f, 921); });
    ASSERT_TRUE (laidOut.has_value() && logoShows (*laidOut, 1.0f) && bottomBarShows (*laidOut, 1.0f, 921))
        << describe (window, laidOut);
    EXPECT_EQ (blackColumnsAtTheRight (*laidOut), 0) << describe (window, laidOut);
    EXPECT_TRUE (rowsBelowShowTheEditorsBackground (*laidOut, 921)) << describe (window, laidOut);
    EXPECT_EQ (window.editorWindowSize(), (Size { 1142, 921 })) << describe (window, laidOut);
    EXPECT_EQ (window.askedSize(), (Size { 1142, 921 })) << "the host is told";
    EXPECT_EQ (window.windowSize(), (Size { 1142, 927 }));
}

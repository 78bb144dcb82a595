// A user at the hosted editor of each module, with real pointer events: the
// about window opened from the wordmark and closed with a click, the bottom
// panel hidden and shown with the tooltip bar's toggle (the window follows),
// that change undone and redone from the top bar, a tooltip shown for the
// control under the pointer. Results are read back from the instance's state
// and from the screen. Also: a state restored from a host thread while the
// editor is open, the editor opened and closed again and again, and two
// instances with editors at once.
#include "HostedEditor.h"

#include <thread>

namespace
{
using Point = juce::Point<float>;

// Logical points of the editor at its natural layout.
const Point wordmark { 60.0f, 24.0f };
const Point insideAboutWindow { 403.0f, 350.0f }; // a plain part of its panel
const Point gateHeaderLeftEdge { 6.0f, 60.0f }; // the background just left of the GATE header
const Point undoButton { 391.0f + 337.0f + 16.0f, 24.0f };
const Point redoButton { 391.0f + 385.0f + 16.0f, 24.0f };
const juce::Rectangle<float> undoIcon { 391.0f + 337.0f, 8.0f, 32.0f, 32.0f };
const juce::Rectangle<float> redoIcon { 391.0f + 385.0f, 8.0f, 32.0f, 32.0f };

Point bottomPanelToggle (int logicalHeight)
{
    return { 1063.0f, static_cast<float> (logicalHeight - 16) };
}

juce::Rectangle<float> tooltipLine (int logicalHeight)
{
    return { 16.0f, static_cast<float> (logicalHeight - 24), 980.0f, 16.0f };
}

juce::Rectangle<int> pixelArea (juce::Rectangle<float> logical, float scale)
{
    return logical.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
}

bool hasInk (const juce::Image& picture, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (picture.getPixelAt (x, y).getBrightness() > 0.25f)
                return true;

    return false;
}

juce::Image crop (const juce::Image& picture, juce::Rectangle<int> area)
{
    return picture.getClippedImage (area).createCopy();
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

class EditorGestures : public testing::TestWithParam<ModuleFormat>
{
protected:
    // The editor at its natural size with its layout on the screen.
    std::unique_ptr<HostedEditor> openSettled (juce::Point<int> position = {},
                                               const StateDocument* stateBeforeOpening = nullptr)
    {
        auto editor = std::make_unique<HostedEditor> (GetParam(), 1.0f, position, stateBeforeOpening);
        EXPECT_TRUE (editor->isOpen());
        EXPECT_TRUE (HostedEditor::movePointerAway());
        EXPECT_TRUE (editor->waitForPicture (
            [] (const juce::Image& shown)
            {
                return shown.getHeight() == 921 && pixelAt (shown, 1.0f, { 600.0f, 60.0f }) == EditorColours::section
                       && pixelAt (shown, 1.0f, ExpectedLayout::bottomPanelBackground (0))
                              == EditorColours::bottomPanel;
            }));
        return editor;
    }
};
} // namespace

TEST_P (EditorGestures, WordmarkOpensTheAboutWindowAndAClickClosesIt)
{
    auto editor = openSettled();
    const auto stateBefore = editor->treeProperty ("A_g");

    ASSERT_TRUE (editor->clickAt (wordmark));
    EXPECT_TRUE (editor->waitForPicture (
        [] (const juce::Image& shown)
        {
            return pixelAt (shown, 1.0f, insideAboutWindow) == EditorColours::aboutPanel
                   && pixelAt (shown, 1.0f, gateHeaderLeftEdge) != EditorColours::background; // blurred backdrop
        }))
        << "the about window over the blurred editor";

    ASSERT_TRUE (editor->clickAt (insideAboutWindow));
    EXPECT_TRUE (editor->waitForPicture (
        [] (const juce::Image& shown)
        {
            return pixelAt (shown, 1.0f, insideAboutWindow) == EditorColours::section
                   && pixelAt (shown, 1.0f, gateHeaderLeftEdge) == EditorColours::background;
        }))
        << "the editor again, sharp";

    EXPECT_EQ (editor->treeProperty ("A_g"), stateBefore) << "the about window changes no state";
}

TEST_P (EditorGestures, TooltipBarToggleHidesTheBottomPanelAndTheTopBarUndoesIt)
{
    auto editor = openSettled();
    const auto opening = *editor->capture();

    const auto shows = [&editor] (int height, bool hidden) -> testing::AssertionResult
    {
        if (!HostedEditor::waitUntil ([&] { return editor->windowSize() == juce::Point<int> (1142, height); }))
            return testing::AssertionFailure() << "the window is " << editor->windowSize().toString();

        if (!HostedEditor::waitUntil ([&] { return editor->treeProperty ("A_g") == (hidden ? "1" : "0"); }))
            return testing::AssertionFailure() << "\"A_g\" is " << editor->treeProperty ("A_g");

        const auto pictureShows = editor->waitForPicture (
            [&] (const juce::Image& shown)
            {
                const auto panel = pixelAt (shown, 1.0f, ExpectedLayout::bottomPanelBackground (0));
                return shown.getHeight() == height
                       && (hidden ? panel != EditorColours::bottomPanel : panel == EditorColours::bottomPanel)
                       && pixelAt (shown, 1.0f, { 500.0f, static_cast<float> (height - 16) })
                              == EditorColours::background;
            });

        if (!pictureShows)
            return testing::AssertionFailure() << "the picture does not show it";

        return testing::AssertionSuccess();
    };

    // What the window shows when a step does not come about.
    const auto seen = [&editor]
    {
        const auto size = editor->windowSize();
        juce::String text = "window " + size.toString() + ", A_g " + editor->treeProperty ("A_g");

        if (const auto picture = editor->capture())
            text << ", panel "
                 << pixelAt (*picture, 1.0f, ExpectedLayout::bottomPanelBackground (0)).toDisplayString (true)
                 << ", bar "
                 << pixelAt (*picture, 1.0f, { 500.0f, static_cast<float> (size.y - 16) }).toDisplayString (true);

        return text;
    };

    ASSERT_TRUE (editor->clickAt (bottomPanelToggle (921)));
    EXPECT_TRUE (shows (760, true)) << "hidden: the window is 161 units shorter; " << seen();

    // A button is clicked once it shows itself enabled: its icon looks
    // different from the disabled one of the opening picture (the pointer is
    // elsewhere, so no hover changes it).
    const auto looksEnabled = [&] (juce::Rectangle<float> icon)
    {
        const auto disabled = crop (opening, pixelArea (icon, 1.0f));
        return editor->waitForPicture ([&] (const juce::Image& shown)
                                       { return !samePixels (crop (shown, pixelArea (icon, 1.0f)), disabled); });
    };

    ASSERT_TRUE (looksEnabled (undoIcon)) << "an edit enables undo";
    ASSERT_TRUE (editor->clickAt (undoButton));
    EXPECT_TRUE (shows (921, false)) << "undo shows the panel again";

    ASSERT_TRUE (looksEnabled (redoIcon)) << "the undo enables redo";
    ASSERT_TRUE (editor->clickAt (redoButton));
    EXPECT_TRUE (shows (760, true)) << "redo hides it again";

    ASSERT_TRUE (editor->clickAt (bottomPanelToggle (760)));
    EXPECT_TRUE (shows (921, false)) << "the toggle shows it";
}

TEST_P (EditorGestures, TooltipBarShowsTheTooltipOfTheControlUnderThePointer)
{
    auto editor = openSettled();
    const auto line = pixelArea (tooltipLine (921), 1.0f);
    EXPECT_FALSE (hasInk (*editor->capture(), line));

    ASSERT_TRUE (editor->pointAt (redoButton));
    EXPECT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown) { return hasInk (shown, line); }))
        << "\"Redo\" in the tooltip line";

    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (editor->waitForPicture ([&] (const juce::Image& shown) { return !hasInk (shown, line); }))
        << "empty again once the pointer has left";
}

// A host restores a state from a thread of its own while the editor is open:
// the editor follows on the message thread.
TEST_P (EditorGestures, FollowsAStateRestoredFromAHostThread)
{
    auto editor = openSettled();
    const auto chunk = PluginStateChunk::fromXml (*StateDocument().set ("A_h", 2).set ("A_g", 1).toXml());
    std::atomic<bool> written { false };
    std::thread hostThread (
        [&]
        {
            PluginStateChunk::write (editor->plugin(), chunk);
            written = true;
        });

    EXPECT_TRUE (HostedEditor::waitUntil (
        [&] { return written.load() && editor->windowSize() == juce::Point<int> (1142, 972); }));
    hostThread.join();
    EXPECT_TRUE (editor->waitForPicture (
        [] (const juce::Image& shown)
        {
            return pixelAt (shown, 1.0f, { 98.0f, 700.0f }) == EditorColours::section; // a HOLD lane row
        }))
        << "HOLD expanded";
    EXPECT_EQ (editor->treeProperty ("A_h").getIntValue(), 2);
}

// The key box reads a key stored as "1.0" as the 1 it shows: opening the
// editor rewrites nothing, so Undo stays disabled (its look is the undo
// button's of an instance nothing was done to) and a click on it changes
// nothing. The click has been handled once the edit clicked after it shows.
TEST_P (EditorGestures, OpeningOnAKeyStoredAsADecimalLeavesUndoDisabled)
{
    const auto state = StateDocument().set ("Z_d", 1.0);
    ASSERT_EQ (state.toXml()->getChildByName ("maintree")->getStringAttribute ("Z_d"), "1.0");
    auto editor = openSettled ({ 0, 0 }, &state);
    auto untouched = openSettled ({ 1200, 0 });
    EXPECT_EQ (editor->treeProperty ("Z_d"), "1.0") << "the stored key is not rewritten";

    const auto disabledUndo = crop (*untouched->capture(), pixelArea (undoIcon, 1.0f));
    EXPECT_TRUE (editor->waitForPicture (
        [&] (const juce::Image& shown) { return samePixels (crop (shown, pixelArea (undoIcon, 1.0f)), disabledUndo); }))
        << "Undo looks disabled";

    ASSERT_TRUE (editor->clickAt (undoButton));
    ASSERT_TRUE (editor->clickAt (bottomPanelToggle (921)));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor->treeProperty ("A_g") == "1"; }));
    EXPECT_EQ (editor->treeProperty ("Z_d"), "1.0") << "Undo had nothing to undo";
}

TEST_P (EditorGestures, OpensAndClosesAgainAndAgain)
{
    HostedEditor::storeWindowScale (1.0f);
    PluginLoader loader;
    juce::String error;
    auto instance =
        loader.load (juce::File (GetParam().path), HostedEditor::sampleRate, HostedEditor::blockSize, error);
    ASSERT_NE (instance, nullptr) << error;
    HostSession session (std::move (instance), HostedEditor::sampleRate, HostedEditor::blockSize);

    {
        // An editor creates the layout properties it finds missing.
        EditorWindow first (session.plugin());
        HostedEditor::waitUntil (
            [&]
            {
                return PluginStateChunk::toXml (PluginStateChunk::read (session.plugin()))
                    ->getChildByName ("maintree")
                    ->hasAttribute ("A_x");
            });
    }

    const auto before = PluginStateChunk::read (session.plugin());

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        auto window = std::make_unique<EditorWindow> (session.plugin());
        ASSERT_NE (window->getEditor(), nullptr);

        // Close at different moments of the editor's set-up.
        const auto until = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> ((cycle % 5) * 90);
        HostedEditor::waitUntil ([&] { return juce::Time::getMillisecondCounter() >= until; });
        window.reset();
        session.render (HostedEditor::blockSize, { HostedEditor::blockSize });
    }

    EXPECT_EQ (PluginStateChunk::read (session.plugin()), before) << "opening and closing the editor edits nothing";
}

TEST_P (EditorGestures, TwoInstancesWithEditorsAtOnce)
{
    auto first = openSettled ({ 0, 0 });
    auto second = openSettled ({ 1200, 0 });

    ASSERT_TRUE (first->clickAt (bottomPanelToggle (921)));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return first->windowSize() == juce::Point<int> (1142, 760); }));
    EXPECT_EQ (second->windowSize(), juce::Point<int> (1142, 921)) << "each editor follows its own instance";
    EXPECT_EQ (second->treeProperty ("A_g"), "0");

    first.reset();
    ASSERT_TRUE (second->clickAt (wordmark));
    EXPECT_TRUE (
        second->waitForPicture ([] (const juce::Image& shown)
                                { return pixelAt (shown, 1.0f, insideAboutWindow) == EditorColours::aboutPanel; }))
        << "the other editor still answers";
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, EditorGestures, testing::ValuesIn (builtModules()), formatName);

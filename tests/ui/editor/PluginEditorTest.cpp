// The editor window: its size from the stored scale, the resize rules, the
// settings written on a change of scale, shrinking to the display, the layout
// from "A_g" and "A_h", and the command messages after a state restore.
#include "EditorHarness.h"
#include "EditorLayout.h"
#include "StateTestSupport.h"

#include <thread>

namespace
{
// A state document of the processor with some main-tree properties replaced.
juce::MemoryBlock stateWith (PluginProcessor& processor, const std::map<juce::String, juce::var>& properties)
{
    auto document = processor.createPresetXml();
    auto* tree = document->getChildByName (StateKeys::mainTree);

    for (const auto& [key, value] : properties)
        tree->setAttribute (key, value.toString());

    return StateTest::chunkOf (*document);
}

// The size the editor takes for a layout at a window scale: the width stays,
// the height is the logical height at the stored scale, truncated.
juce::Point<int> sizeFor (int logicalHeight, float windowScale)
{
    return { static_cast<int> (1142.0f * windowScale),
             static_cast<int> (static_cast<float> (logicalHeight) * windowScale) };
}

juce::Point<int> sizeOf (const juce::Component& component)
{
    return { component.getWidth(), component.getHeight() };
}
} // namespace

TEST (EditorWindow, OpensAtTheStoredScaleWithinTheResizeLimits)
{
    struct Case
    {
        float stored;
        juce::Point<int> opening, settled;
    };

    for (const auto& c : { Case { 0.2f, { 628, 506 }, { 628, 506 } }, Case { 1.0f, { 1142, 921 }, { 1142, 921 } },
                           Case { 2.0f, { 2284, 1842 }, { 2284, 1842 } } })
    {
        SCOPED_TRACE (c.stored);
        EditorHarness harness (c.stored);
        auto& editor = harness.open();
        EXPECT_EQ (sizeOf (editor), c.opening);

        ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
        EXPECT_EQ (sizeOf (editor), c.settled);
        EXPECT_FLOAT_EQ (editor.getScale(), static_cast<float> (c.settled.x) / 1142.0f);
        EXPECT_FLOAT_EQ (harness.processor().windowScale, editor.getScale());

        const auto* rules = editor.getConstrainer();
        EXPECT_EQ (rules->getMinimumWidth(), 628);
        EXPECT_EQ (rules->getMinimumHeight(), 506);
        EXPECT_EQ (rules->getMaximumWidth(), 4568);
        EXPECT_EQ (rules->getMaximumHeight(), 3684);
        EXPECT_NEAR (rules->getFixedAspectRatio(), static_cast<double> (c.settled.x) / c.settled.y, 1.0e-4);
        EXPECT_TRUE (editor.isResizable());

        // The whole content is laid out at the logical size and scaled once.
        auto& panel = harness.mainPanel();
        EXPECT_EQ (panel.getPosition(), juce::Point<int>());
        EXPECT_EQ (panel.getWidth(), 1142);
        EXPECT_NEAR (panel.getHeight(), 921, 1) << "the height that keeps the window's aspect";
        EXPECT_EQ (panel.getTransform().mat01, 0.0f);
        EXPECT_FLOAT_EQ (panel.getTransform().mat00, editor.getScale());
        EXPECT_FLOAT_EQ (panel.getTransform().mat11, editor.getScale());
        EXPECT_EQ (editor.getTransform(), juce::AffineTransform()) << "the window itself is never transformed";
        EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
    }
}

TEST (EditorWindow, ResizingKeepsTheAspectAndScalesTheContent)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();

    editor.setBoundsConstrained ({ 0, 0, 1713, 600 });
    EXPECT_EQ (editor.getWidth(), 1713);
    EXPECT_NEAR (editor.getHeight(), 1713 * 921 / 1142, 1);
    EXPECT_FLOAT_EQ (editor.getScale(), 1713.0f / 1142.0f);
    EXPECT_FLOAT_EQ (harness.mainPanel().getTransform().mat00, 1713.0f / 1142.0f);

    editor.setBoundsConstrained ({ 0, 0, 100, 100 });
    EXPECT_EQ (editor.getWidth(), 628) << "the smallest size";
    editor.setBoundsConstrained ({ 0, 0, 9000, 9000 });
    EXPECT_EQ (sizeOf (editor), sizeFor (921, 3185.0f / 1142.0f))
        << "the largest size that fits the display's 2600 rows (4568 wide would not)";
}

// The settings file is rewritten when a resize changes the scale, and left
// alone by a resize that keeps it (a height change of the layout).
TEST (EditorWindow, WritesTheSettingsOnlyWhenTheScaleChanges)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    const auto file = EditorHarness::settingsFile();
    ASSERT_TRUE (file.replaceWithText ("untouched"));

    harness.processor().mainTree.setProperty (StateKeys::expandedSection, 1, nullptr);
    editor.updateLayoutFromState();
    EXPECT_EQ (sizeOf (editor), juce::Point<int> (1142, 1197));
    EXPECT_EQ (file.loadFileAsString(), "untouched");

    editor.setSize (1256, static_cast<int> (1197 * 1.1));
    const auto written = juce::parseXML (file);
    ASSERT_NE (written, nullptr) << "the scale changed: the settings were written";
    bool found = false;

    for (auto* value : written->getChildIterator())
    {
        if (value->getStringAttribute ("name") == "window_scalefactor")
        {
            EXPECT_NEAR (value->getDoubleAttribute ("val"), 1256.0 / 1142.0, 1.0e-6);
            found = true;
        }
    }

    EXPECT_TRUE (found);
}

// The work area of the display is known before the window is on a screen: the
// editor fits the primary display's from its first size, keeps that size once
// shown, and fits again at the scale a host shows it at.
TEST (EditorWindow, FitsTheDisplaysWorkAreaFromItsFirstSize)
{
    const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (primary, nullptr);
    const int workArea = primary->userArea.getHeight();
    ASSERT_EQ (workArea, 2600) << "the private X server's screen";
    const auto fits = [workArea] (juce::Point<int> size, float hostScale)
    { return static_cast<float> (size.y) * hostScale + 32.0f <= static_cast<float> (workArea); };

    EditorHarness harness (3.0f);
    auto& editor = harness.open();
    const auto first = sizeOf (editor);
    EXPECT_TRUE (fits (first, 1.0f)) << first.toString();
    EXPECT_FALSE (fits (sizeFor (921, static_cast<float> (first.x + 1) / 1142.0f), 1.0f)) << "no wider one fits";
    EXPECT_EQ (first, sizeFor (921, static_cast<float> (first.x) / 1142.0f)) << "the layout's height for its width";

    harness.showOnScreen();
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    EXPECT_EQ (sizeOf (editor), first) << "on the screen it keeps its first size";
    EXPECT_FLOAT_EQ (editor.getScale(), static_cast<float> (first.x) / 1142.0f);
    EXPECT_FLOAT_EQ (harness.processor().windowScale, editor.getScale());

    EditorHarness scaledByTheHost (1.5f);
    auto& scaled = scaledByTheHost.open();
    scaled.setScaleFactor (2.0f);
    const auto atTwice = sizeOf (scaled);
    EXPECT_TRUE (fits (atTwice, 2.0f)) << atTwice.toString();
    EXPECT_FALSE (fits (sizeFor (921, static_cast<float> (atTwice.x + 1) / 1142.0f), 2.0f)) << "no wider one fits";
    EXPECT_EQ (atTwice, sizeFor (921, static_cast<float> (atTwice.x) / 1142.0f));
}

// Each combination of the expanded section and the bottom panel, at two
// scales: the window's height, its limits and aspect, and where the main panel
// puts the bottom panel.
TEST (EditorWindow, LayoutFromStateSizesTheWindowForEveryCombination)
{
    for (const float stored : { 1.0f, 2.0f })
    {
        EditorHarness harness (stored);
        auto& editor = harness.openAndSettle();
        auto& tree = harness.processor().mainTree;

        for (int expanded = 0; expanded <= 3; ++expanded)
        {
            for (const int hidden : { 0, 1 })
            {
                SCOPED_TRACE ("scale " + juce::String (stored) + ", A_h " + juce::String (expanded) + ", A_g "
                              + juce::String (hidden));
                tree.setProperty (StateKeys::expandedSection, expanded, nullptr);
                tree.setProperty (StateKeys::bottomPanelHidden, hidden, nullptr);
                editor.updateLayoutFromState();

                const int logical = EditorLayout::logicalHeight (expanded, hidden != 0);
                EXPECT_EQ (sizeOf (editor), sizeFor (logical, stored));

                const auto* rules = editor.getConstrainer();
                EXPECT_EQ (rules->getMinimumHeight(), static_cast<int> (static_cast<float> (logical) * 0.55f));
                EXPECT_EQ (rules->getMaximumHeight(), logical * 4);
                EXPECT_NEAR (rules->getFixedAspectRatio(), static_cast<double> (editor.getWidth()) / editor.getHeight(),
                             1.0e-5);

                auto& panel = harness.mainPanel();
                EXPECT_EQ (panel.getHeight(), logical);
                EXPECT_EQ (panel.getBottomPanel().isVisible(), hidden == 0);
                EXPECT_EQ (panel.getTooltipPanel().getBounds(), juce::Rectangle<int> (0, logical - 32, 1142, 32));
                EXPECT_EQ (panel.section (MainPanelLayout::length).isExpanded(), expanded == 1);
                EXPECT_EQ (panel.section (MainPanelLayout::hold).isExpanded(), expanded == 2);
                EXPECT_EQ (panel.section (MainPanelLayout::velocity).isExpanded(), expanded == 3);
            }
        }
    }
}

// A restored state reaches an open editor through the processor's command
// messages: the panels follow the new layout and step-lock switch.
TEST (EditorWindow, FollowsARestoredStateThroughTheCommandMessages)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    auto& lock = harness.mainPanel().getMenuPanel().getButton (MenuPanel::stepLock);
    EXPECT_FALSE (editor.isStepLockModeOn());

    StateTest::load (harness.processor(),
                     stateWith (harness.processor(), { { "A_h", 3 }, { "A_g", 1 }, { "A_x", 1 } }));

    EXPECT_TRUE (pumpUntil ([&] { return sizeOf (editor) == juce::Point<int> (1142, 1036); }));
    EXPECT_TRUE (pumpUntil ([&] { return lock.getToggleState(); }));
    EXPECT_TRUE (editor.isStepLockModeOn());
    EXPECT_FALSE (harness.mainPanel().getBottomPanel().isVisible());
    EXPECT_TRUE (harness.mainPanel().section (MainPanelLayout::velocity).isExpanded());
}

// The same from a host's own thread while the editor is open and the message
// thread runs: nothing of the editor runs on the host's thread, and the editor
// follows once the message thread has installed the state.
TEST (EditorWindow, FollowsAStateRestoredFromAHostThread)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    const auto state = stateWith (harness.processor(), { { "A_h", 2 }, { "A_g", 0 }, { "A_x", 1 } });

    std::atomic<bool> restored { false };
    std::thread host (
        [&]
        {
            StateTest::load (harness.processor(), state);
            restored = true;
        });

    EXPECT_TRUE (pumpUntil ([&] { return restored.load() && sizeOf (editor) == juce::Point<int> (1142, 1133); }));
    host.join();
    EXPECT_TRUE (pumpUntil (
        [&] { return harness.mainPanel().getMenuPanel().getButton (MenuPanel::stepLock).getToggleState(); }));
    EXPECT_TRUE (harness.mainPanel().section (MainPanelLayout::hold).isExpanded());
}

// Undo and redo follow the undo manager once the editor has bound itself;
// the top bar's undo of the bottom-panel toggle resizes the window back.
TEST (EditorWindow, UndoAndRedoFollowTheUndoManager)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    auto& menu = harness.mainPanel().getMenuPanel();
    auto& undoButton = menu.getButton (MenuPanel::undo);
    auto& redoButton = menu.getButton (MenuPanel::redo);
    auto& undoManager = harness.processor().undoManager;
    auto& toggle = harness.mainPanel().getTooltipPanel().getSettingsToggle();

    ASSERT_TRUE (pumpUntil ([&] { return !undoManager.canUndo(); })) << "the history of the opening state is cleared";
    EXPECT_FALSE (undoButton.isEnabled());
    EXPECT_FALSE (redoButton.isEnabled());

    toggle.triggerClick();
    ASSERT_TRUE (
        pumpUntil ([&] { return EditorLayout::bottomPanelHidden (harness.tree (StateKeys::bottomPanelHidden)); }));
    EXPECT_EQ (editor.getHeight(), 760);
    EXPECT_TRUE (pumpUntil ([&] { return undoButton.isEnabled(); })) << "an edit makes undo possible";
    EXPECT_FALSE (redoButton.isEnabled());

    undoButton.triggerClick();
    ASSERT_TRUE (
        pumpUntil ([&] { return !EditorLayout::bottomPanelHidden (harness.tree (StateKeys::bottomPanelHidden)); }));
    EXPECT_EQ (editor.getHeight(), 921) << "the window follows the undone toggle";
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_TRUE (pumpUntil ([&] { return redoButton.isEnabled() && !undoButton.isEnabled(); }));

    redoButton.triggerClick();
    ASSERT_TRUE (
        pumpUntil ([&] { return EditorLayout::bottomPanelHidden (harness.tree (StateKeys::bottomPanelHidden)); }));
    EXPECT_EQ (editor.getHeight(), 760);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (pumpUntil ([&] { return undoButton.isEnabled() && !redoButton.isEnabled(); }));

    // With nothing to redo, a redo changes nothing and the buttons stay.
    editor.undoOrRedo (true);
    pumpMessages (100);
    EXPECT_TRUE (undoButton.isEnabled());
    EXPECT_FALSE (redoButton.isEnabled());
    EXPECT_EQ (editor.getHeight(), 760);
}

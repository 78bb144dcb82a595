// The main panel: expanding and collapsing sections, the about window's press
// area, and the GATE section and lanes following the advance mode and mutes.
#include "EditorHarness.h"

namespace
{
// Packing width and height into one point lets a single EXPECT_EQ check both and print both on
// failure.
juce::Point<int> sizeOf (const juce::Component& component)
{
    return { component.getWidth(), component.getHeight() };
}
} // namespace

TEST (MainPanel, ExpandingASectionWritesTheLayoutAndResizesTheWindow)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    auto& panel = harness.mainPanel();
    auto& undoManager = harness.processor().undoManager;
    // Cleared first, so the canUndo check below can only see what the toggles recorded.
    undoManager.clearUndoHistory();

    struct Step
    {
        int section;
        int expanded;
        int height;
    };

    // Toggling the expanded section collapses it back to 0, and toggling GATE (0) or PITCH (1)
    // also gives 0. Any other section s stores s - 1, so section 4 stores 3, VELOCITY. The window
    // height follows the stored value: 921, 1133 or 1197.
    for (const auto& step : { Step { 3, 2, 1133 }, Step { 3, 0, 921 }, Step { 4, 3, 1197 }, Step { 2, 1, 1197 },
                              Step { 0, 0, 921 }, Step { 4, 3, 1197 }, Step { 1, 0, 921 } })
    {
        panel.toggleExpandedSection (step.section);
        EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::expandedSection)), step.expanded) << step.section;
        EXPECT_EQ (sizeOf (editor), juce::Point<int> (1142, step.height)) << step.section;
    }

    EXPECT_FALSE (undoManager.canUndo()) << "the layout is not an edit";

    // A press on a collapsible header expands it; GATE and PITCH ignore presses.
    auto& length = panel.section (MainPanelLayout::length);
    // The press lands at (200, 10) in the header's own coordinates. LENGTH becomes the expanded
    // section, the stored value is 1, and the section takes its full 308 pixels.
    length.getHeader().mouseDown (mouseAt (length.getHeader(), { 200.0f, 10.0f }));
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::expandedSection)), 1);
    EXPECT_EQ (editor.getHeight(), 1197);
    EXPECT_EQ (length.getHeight(), 308);

    auto& gate = panel.section (MainPanelLayout::gate);
    // The stored value stays 1: a press on GATE's header changes nothing.
    gate.getHeader().mouseDown (mouseAt (gate.getHeader(), { 200.0f, 10.0f }));
    EXPECT_EQ (static_cast<int> (harness.tree (StateKeys::expandedSection)), 1);
}

TEST (MainPanel, WithoutAnEditorStillWritesTheExpandedSection)
{
    ProcessorHarness processor;
    MainPanel panel (processor.processor.parameters, processor.processor.mainTree, processor.processor.globalData,
                     processor.processor.undoManager);
    panel.setBounds (0, 0, 1142, 921);

    panel.toggleExpandedSection (3);
    EXPECT_EQ (static_cast<int> (processor.processor.mainTree.getProperty (StateKeys::expandedSection)), 2);
    panel.mouseDown (mouseAt (panel, { 50.0f, 10.0f })); // no editor: no about window, nothing happens
    // With the parameters at their defaults, GATE stays enabled even when there is no editor.
    panel.updateGateSectionMode();
    EXPECT_TRUE (panel.section (MainPanelLayout::gate).isEnabled());
}

TEST (MainPanel, OnlyPressesOnTheWordmarkOpenAndCloseTheAboutWindow)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    auto& panel = harness.mainPanel();

    // Presses at x 18, at (200, 10) and at (100, 100) open no about window.
    for (const auto& outside : { juce::Point<float> (18.0f, 10.0f), { 200.0f, 10.0f }, { 100.0f, 100.0f } })
    {
        panel.mouseDown (mouseAt (panel, outside));
        EXPECT_EQ (editor.getMessageWindow(), nullptr) << outside.toString();
    }

    // A press at (19, 10) opens the window. A second press at (199, 99), away from that spot,
    // closes it.
    panel.mouseDown (mouseAt (panel, { 19.0f, 10.0f }));
    ASSERT_NE (editor.getMessageWindow(), nullptr);
    panel.mouseDown (mouseAt (panel, { 199.0f, 99.0f }));
    EXPECT_EQ (editor.getMessageWindow(), nullptr) << "a second press closes it";
}

TEST (MainPanel, GateSectionAndLanesFollowAdvanceModeAndMutes)
{
    EditorHarness harness;
    // "A_n" is set to 1 before the editor opens, so the mute read after opening sees it.
    harness.processorHarness().setParameter ("A_n", 1.0f);
    harness.openAndSettle();
    auto& panel = harness.mainPanel();
    auto& gate = panel.section (MainPanelLayout::gate);

    // The panel reads the mutes 400 ms after it opens.
    ASSERT_TRUE (pumpUntil ([&] { return panel.section (MainPanelLayout::pitch).isLaneShownMuted (2); }));

    // Every section, GATE included, shows lane 2 muted and no other lane.
    for (int section = 0; section < MainPanelLayout::numSections; ++section)
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ (panel.section (section).isLaneShownMuted (lane), lane == 2) << section << ", " << lane;

    // With "A_d" at 2, GATE is disabled and takes no clicks, neither on itself nor on its
    // children.
    harness.processorHarness().setParameter ("A_d", 2.0f);
    panel.updateGateSectionMode();
    EXPECT_FALSE (gate.isEnabled());
    // Both flags start true, so the check proves getInterceptsMouseClicks wrote false into each.
    bool clicksOnSelf = true, clicksOnChildren = true;
    gate.getInterceptsMouseClicks (clicksOnSelf, clicksOnChildren);
    EXPECT_FALSE (clicksOnSelf || clicksOnChildren);

    // With "A_d" back at 1, GATE takes clicks again. With "A_n" at 0, lane 2 no longer shows
    // muted.
    harness.processorHarness().setParameter ("A_d", 1.0f);
    harness.processorHarness().setParameter ("A_n", 0.0f);
    panel.updateGateSectionMode();
    EXPECT_TRUE (gate.isEnabled());
    gate.getInterceptsMouseClicks (clicksOnSelf, clicksOnChildren);
    EXPECT_TRUE (clicksOnSelf && clicksOnChildren);
    EXPECT_FALSE (gate.isLaneShownMuted (2)) << "the mutes are applied again";
}

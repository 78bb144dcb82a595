// The editor open while the audio thread plays and a host thread restores
// states: the editor runs on the message thread only and follows every
// restore (run under ThreadSanitizer by scripts/test-threads.sh).
#include "EditorHarness.h"
#include "EditorLayout.h"
#include "StateTestSupport.h"

#include <thread>

namespace
{
juce::MemoryBlock stateWithLayout (PluginProcessor& processor, int expanded, int hidden)
{
    auto document = processor.createPresetXml();
    auto* tree = document->getChildByName (StateKeys::mainTree);
    tree->setAttribute (StateKeys::expandedSection, expanded);
    tree->setAttribute (StateKeys::bottomPanelHidden, hidden);
    return StateTest::chunkOf (*document);
}
} // namespace

TEST (EditorThreads, EditorFollowsRestoresFromAHostThreadWhileTheAudioPlays)
{
    EditorHarness harness;
    auto& processor = harness.processor();
    auto& editor = harness.openAndSettle();
    const std::array<juce::MemoryBlock, 3> states { stateWithLayout (processor, 1, 0),
                                                    stateWithLayout (processor, 2, 1),
                                                    stateWithLayout (processor, 3, 1) };

    std::atomic<bool> stop { false }, hostDone { false };
    std::atomic<int> editorTurns { 0 };
    std::thread audio (
        [&]
        {
            for (int block = 0; !stop; ++block)
                harness.processorHarness().playBlock (256);
        });

    std::thread host (
        [&]
        {
            for (int call = 0; call < 30; ++call)
            {
                StateTest::load (processor, states[static_cast<size_t> (call) % states.size()]);
                StateTest::stateOf (processor);

                // The next restore comes once the user has done something.
                const auto seen = editorTurns.load();

                while (editorTurns.load() == seen)
                    std::this_thread::yield();
            }

            hostDone = true;
        });

    // Meanwhile the user works the editor; each gesture is done when the loop
    // turns, so none is left waiting after the last one.
    for (int turn = 0; !hostDone; ++turn)
    {
        if (turn % 5 == 0)
            harness.mainPanel().toggleExpandedSection (2 + turn % 3);

        if (turn % 7 == 0)
            clickNow (harness.mainPanel().getTooltipPanel().getSettingsToggle());

        if (turn % 11 == 0)
            editor.undoOrRedo (turn % 2 == 0);

        pumpMessages (3);
        ++editorTurns;
    }

    host.join();

    // Whatever came last, a restore or a gesture, the window shows the tree.
    const auto showsTheTree = [&]
    {
        const bool hidden = EditorLayout::bottomPanelHidden (processor.mainTree);
        return editor.getHeight() == EditorLayout::logicalHeight (processor.mainTree)
               && harness.mainPanel().getBottomPanel().isVisible() == !hidden;
    };
    EXPECT_TRUE (pumpUntil (showsTheTree));

    // A last restore from the host's thread, with no gesture after it.
    std::thread lastCall ([&] { StateTest::load (processor, states[2]); });
    lastCall.join();
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            return editor.getHeight() == 1036 && harness.mainPanel().section (MainPanelLayout::velocity).isExpanded()
                   && !harness.mainPanel().getBottomPanel().isVisible();
        }))
        << "VELOCITY expanded, bottom panel hidden";
    EXPECT_TRUE (showsTheTree());

    stop = true;
    audio.join();
}

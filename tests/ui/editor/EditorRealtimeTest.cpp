// With the editor open and worked, the audio thread still never allocates,
// frees or waits for a lock: the editor shares nothing with it but the
// processor's lock-free fields.
#include "EditorHarness.h"
#include "RealtimeProbe.h"

#include <thread>

TEST (EditorRealtime, AudioThreadStaysFreeOfLocksAndAllocationsWhileTheEditorWorks)
{
    EditorHarness harness;
    auto& processor = harness.processor();
    auto& editor = harness.open();
    harness.showOnScreen();
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    harness.processorHarness().setAllGates ('A', 0.4);
    pumpMessages (100);

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (16384);
    std::atomic<bool> audioDone { false }, editorDone { false };
    RealtimeProbe::Counts counts;
    int notesSent = 0;

    std::thread audioThread (
        [&]
        {
            RealtimeProbe::Scope probe;

            // Plays until the editor has done all its work, however fast
            // either side runs.
            for (int block = 0; block < 2000 || !editorDone; ++block)
            {
                midi.clear();
                processor.processBlock (audio, midi);
                notesSent += midi.getNumEvents();
                harness.processorHarness().playHead.samplePosition += 512;
                std::this_thread::yield();
            }

            counts = probe.counts();
            audioDone = true;
        });

    for (int turn = 0; turn < 150; ++turn)
    {
        harness.mainPanel().toggleExpandedSection (2 + turn % 3);
        harness.mainPanel().getTooltipPanel().getSettingsToggle().triggerClick();

        if (turn % 3 == 0)
            editor.undoOrRedo (turn % 2 == 0);

        if (turn % 10 == 0)
            editor.showMessageWindow();

        pumpMessages (4);
    }

    editorDone = true;
    audioThread.join();
    EXPECT_TRUE (audioDone);
    EXPECT_GT (notesSent, 0);
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.deallocations, 0u);
    EXPECT_EQ (counts.blockingLocks, 0u);
}

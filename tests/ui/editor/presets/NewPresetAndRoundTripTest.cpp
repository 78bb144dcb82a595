// A new preset, and a preset that leaves one instance and enters another.
#include "PresetTestSupport.h"

using namespace StateTest;

TEST_F (PresetTest, NewPresetStartsFromTheDefaultsOrFromTheDefaultPreset)
{
    // The second pass first saves a default preset holding C_C_i13 = 0.5625, so newPreset has a
    // file to start from.
    for (const bool withDefaultFile : { false, true })
    {
        if (withDefaultFile)
        {
            harness.setTree ("C_C_i13", 0.5625);
            ASSERT_TRUE (library.saveAsDefault().succeeded());
        }

        // The patterns, a parameter and the current file are all changed first, so newPreset must
        // visibly undo each one.
        ASSERT_TRUE (editEveryPattern (processor));
        harness.setParameter ("A_c", 4.0f);
        makeCurrent (writePreset ("sub/Edited.qdx"), "Edited");
        int scaleResets = 0;

        library.newPreset ([&] { ++scaleResets; });

        // The callback passed to newPreset runs exactly once per call.
        EXPECT_EQ (scaleResets, 1);
        EXPECT_EQ (processor.currentPresetPath, "");
        EXPECT_EQ (processor.getPresetName(), withDefaultFile ? "New Preset" : "Preset Sequence");
        EXPECT_TRUE (processor.mainEngine->flushRequested.load());
        EXPECT_TRUE (processor.isTimerRunning (PluginProcessor::editorRelayoutTimer));
        EXPECT_TRUE (processor.isTimerRunning (PluginProcessor::clearUndoHistoryTimer));

        // With a default file the state comes from that file, so the comparison with a fresh
        // instance below applies only to the first pass.
        if (withDefaultFile)
        {
            EXPECT_EQ (processor.mainTree.getProperty ("C_C_i13").toString(), "0.5625");
            continue;
        }

        ProcessorHarness untouched;
        EXPECT_EQ (allPatternRows (processor.globalData), allPatternRows (untouched.processor.globalData));
        // A_c was set to 4 above and must be back at 2.
        EXPECT_EQ (processor.parameters.getRawParameterValue ("A_c")->load(), 2.0f);
    }
}

TEST_F (PresetTest, ASavedPresetLoadsIntoAFreshInstanceAndPlaysAlike)
{
    ASSERT_TRUE (editEveryPattern (processor));
    harness.setAllGates ('C', 0.7);
    harness.setParameter ("A_b", 0.25f);
    // The name has no extension, and saved.file gives the path actually written.
    const auto saved = library.saveAs (presets.getChildFile ("Round Trip"));
    ASSERT_TRUE (saved.succeeded()) << saved.error;

    ProcessorHarness fresh;
    PresetLibrary freshLibrary (fresh.processor);
    ASSERT_TRUE (freshLibrary.load (saved.file).succeeded());

    EXPECT_EQ (fresh.processor.getPresetName(), "Round Trip");
    EXPECT_EQ (allPatternRows (fresh.processor.globalData), allPatternRows (processor.globalData));
    EXPECT_EQ (stateWithoutName (fresh.processor), stateWithoutName (processor));

    // Both instances play the same number of samples, 16 steps in blocks of 512. The outputs must
    // match exactly and must not be empty.
    const auto original = harness.play (4 * 4 * ProcessorHarness::samplesPerStep, 512);
    const auto loaded = fresh.play (4 * 4 * ProcessorHarness::samplesPerStep, 512);
    EXPECT_FALSE (original.empty());
    EXPECT_EQ (loaded, original);
}

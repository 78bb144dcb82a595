// A preset written here, played by the built modules in the headless host.
#include "PresetTestSupport.h"

namespace
{
// What the host prints after its header: every MIDI message with its time.
juce::String hostPlayback (const char* module, const juce::File& preset)
{
    juce::ChildProcess host;
    // Runs the host at QUENDRIL_HOST on one module for two bars, and adds --preset only when a
    // preset file is given.
    juce::StringArray arguments { QUENDRIL_HOST, "--module", module, "--bars", "2" };

    if (preset != juce::File())
        arguments.addArray ({ "--preset", preset.getFullPathName() });

    if (!host.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "cannot start the host";

    // All output is read first, then the call waits up to 60 seconds for the host to exit.
    const auto output = host.readAllProcessOutput();
    host.waitForProcessToFinish (60000);
    // Everything up to the first blank line is the header and is dropped.
    return output.fromFirstOccurrenceOf ("\n\n", false, false);
}
} // namespace

// First is saved from the edited processor. Second is First loaded into a fresh processor and
// saved again. Each module must play notes from First, play Second identically, and play something
// different without a preset, which shows that the edits reach playback.
TEST_F (PresetTest, ModulesPlayASavedPresetAsTheyPlayItAfterItsRoundTrip)
{
    ASSERT_TRUE (StateTest::editEveryPattern (processor));
    harness.setAllGates ('A', 0.6);
    harness.setAllGates ('D', 0.2);
    harness.setTree ("B_D_h", 6);
    const auto first = library.saveAs (presets.getChildFile ("First"));
    ASSERT_TRUE (first.succeeded()) << first.error;

    ProcessorHarness fresh;
    PresetLibrary freshLibrary (fresh.processor);
    ASSERT_TRUE (freshLibrary.load (first.file).succeeded());
    const auto second = freshLibrary.saveAs (presets.getChildFile ("Second"));
    ASSERT_TRUE (second.succeeded()) << second.error;

    for (const auto* module : { QUENDRIL_VST3_MODULE, QUENDRIL_VST2_MODULE })
    {
        const auto played = hostPlayback (module, first.file);
        EXPECT_TRUE (played.contains ("note on")) << module << "\n" << played;
        EXPECT_EQ (hostPlayback (module, second.file), played) << module;
        EXPECT_NE (hostPlayback (module, {}), played) << module;
    }
}

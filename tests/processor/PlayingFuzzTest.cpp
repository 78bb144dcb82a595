// A short seeded run of the playing fuzz body (tools/fuzz), the way the
// libFuzzer target runs it for hours: random host sessions with the processor,
// checked after every block for what a host relies on (see PlayingFuzz.h), and
// the inputs the fuzzer once found faults with, kept as files next to this test.
#include "PlayingFuzz.h"
#include "PrivateHome.h"
#include "ProcessorPlayedPlugIn.h"
#include "StateMutator.h"

#include <gtest/gtest.h>

using StateMutation::fromEnvironment;

namespace
{
juce::String playSession (const juce::MemoryBlock& script)
{
    ProcessorPlayedPlugIn plugIn;
    return PlayingFuzz::run (plugIn, static_cast<const std::uint8_t*> (script.getData()), script.getSize());
}
} // namespace

TEST (PlayingFuzz, RandomSessionsKeepWhatHostsRelyOn)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 60);
    SCOPED_TRACE ("seed " + juce::String (seed));

    PrivateHome home;
    juce::Random random (seed);

    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock script (static_cast<size_t> (64 + random.nextInt (1500)));
        random.fillBitsRandomly (script.getData(), script.getSize());
        ASSERT_EQ (playSession (script), juce::String()) << "round " << round;
    }
}

TEST (PlayingFuzz, FoundInputsPlayClean)
{
    PrivateHome home;
    const auto folder = juce::File (QUENDRIL_PLAYING_FINDINGS);

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.bin"))
    {
        juce::MemoryBlock script;
        ASSERT_TRUE (file.loadFileAsData (script));
        EXPECT_EQ (playSession (script), juce::String()) << file.getFileName();
    }
}

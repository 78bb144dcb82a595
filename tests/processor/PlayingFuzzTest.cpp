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
juce::String playSession (const juce::MemoryBlock& script, long long& noteOnsHeard)
{
    ProcessorPlayedPlugIn plugIn;
    return PlayingFuzz::run (plugIn, static_cast<const std::uint8_t*> (script.getData()), script.getSize(), {},
                             &noteOnsHeard);
}
} // namespace

TEST (PlayingFuzz, RandomSessionsKeepWhatHostsRelyOn)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 60);
    SCOPED_TRACE ("seed " + juce::String (seed));

    PrivateHome home;
    juce::Random random (seed);
    int sessionsThatSounded = 0;

    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock script (static_cast<size_t> (64 + random.nextInt (1500)));
        random.fillBitsRandomly (script.getData(), script.getSize());
        long long noteOns = 0;
        ASSERT_EQ (playSession (script, noteOns), juce::String()) << "round " << round;
        sessionsThatSounded += noteOns > 0 ? 1 : 0;
    }

    EXPECT_GE (sessionsThatSounded, rounds / 4);
}

TEST (PlayingFuzz, FoundInputsPlayClean)
{
    PrivateHome home;
    const auto files = juce::File (QUENDRIL_PLAYING_FINDINGS).findChildFiles (juce::File::findFiles, false, "*.bin");
    ASSERT_FALSE (files.isEmpty()) << QUENDRIL_PLAYING_FINDINGS;

    for (const auto& file : files)
    {
        juce::MemoryBlock script;
        ASSERT_TRUE (file.loadFileAsData (script));
        long long noteOns = 0;
        EXPECT_EQ (playSession (script, noteOns), juce::String()) << file.getFileName();
        EXPECT_GT (noteOns, 0) << file.getFileName();
    }
}

// The playing fuzz body (tools/fuzz) through the host interface of the built
// modules: a few seeded random host sessions per format, checked after every
// block for what a host relies on (see PlayingFuzz.h), and the inputs the
// fuzzers once found faults with. The module runs its own message thread, so its
// timers work while the sessions play. A session that fails is written to the
// temporary folder, to be kept with the findings.
#include "ModuleFixture.h"
#include "PlayingFuzz.h"

#include <cstdlib>

namespace
{
int fromEnvironment (const char* name, int fallback)
{
    const char* value = std::getenv (name);
    return value != nullptr ? std::atoi (value) : fallback;
}

PlayingFuzz::Limits moduleLimits()
{
    PlayingFuzz::Limits limits;
    limits.maximumSamples = 200000;
    limits.omitsPosition = false;
    return limits;
}

// A built module as the playing script's target. A VST3 host bypasses through
// the plug-in's bypass parameter; the VST2 host interface has no bypass.
class ModulePlayedPlugIn : public PlayedPlugIn
{
public:
    // The instance as the host prepared it when it loaded it.
    ModulePlayedPlugIn (juce::AudioPluginInstance& pluginToPlay, double sampleRate, int maximumBlockSize)
        : plugin (pluginToPlay)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter != plugin.getBypassParameter())
                parameters.push_back (parameter);

        preparedBefore (sampleRate, maximumBlockSize);
    }

    void setPlayHead (juce::AudioPlayHead* playHead) override { plugin.setPlayHead (playHead); }

    void onAudioThread (const std::function<void()>& blocks) override { blocks(); }

    juce::String process (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, bool bypassed) override
    {
        if (auto* bypass = plugin.getBypassParameter(); bypass != nullptr && (bypass->getValue() > 0.5f) != bypassed)
            bypass->setValue (bypassed ? 1.0f : 0.0f);

        plugin.processBlock (audio, midi);
        return {};
    }

    bool canBypass() const override { return plugin.getBypassParameter() != nullptr; }

    int numParameters() override { return static_cast<int> (parameters.size()); }

    juce::String automate (int index, float normalised, bool) override
    {
        parameters.at (static_cast<size_t> (index))->setValue (normalised);
        return {};
    }

    juce::MemoryBlock getState() override { return PluginStateChunk::read (plugin); }
    void setState (const juce::MemoryBlock& chunk) override { PluginStateChunk::write (plugin, chunk); }

private:
    void prepare (double sampleRate, int maximumBlockSize) override
    {
        plugin.releaseResources();
        plugin.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        plugin.prepareToPlay (sampleRate, maximumBlockSize);
    }

    // The framework's VST2 hosting tells a plug-in of blocks of at least 16
    // samples.
    int blockSizeSeenByPlugIn (int maximumBlockSize) const override
    {
        return plugin.getPluginDescription().pluginFormatName == "VST" ? std::max (16, maximumBlockSize)
                                                                       : maximumBlockSize;
    }

    juce::AudioPluginInstance& plugin;
    std::vector<juce::AudioProcessorParameter*> parameters;
};

juce::String playSession (PlayedPlugIn& target, const juce::MemoryBlock& script, long long& noteOnsHeard)
{
    return PlayingFuzz::run (target, static_cast<const std::uint8_t*> (script.getData()), script.getSize(),
                             moduleLimits(), &noteOnsHeard);
}
} // namespace

using ModulePlayingFuzzTest = ModuleTest;

TEST_P (ModulePlayingFuzzTest, RandomSessionsKeepWhatHostsRelyOn)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 40);
    SCOPED_TRACE ("seed " + juce::String (seed));

    ModulePlayedPlugIn target (plugin(), sampleRate, maximumBlockSize);
    juce::Random random (seed);
    int sessionsThatSounded = 0;

    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock script (static_cast<size_t> (64 + random.nextInt (1000)));
        random.fillBitsRandomly (script.getData(), script.getSize());
        long long noteOns = 0;
        const auto problem = playSession (target, script, noteOns);
        sessionsThatSounded += noteOns > 0 ? 1 : 0;

        if (problem.isNotEmpty())
        {
            const auto kept =
                juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("quendril-playing-" + juce::String (GetParam().name) + "-seed-"
                                                  + juce::String (seed) + "-round-" + juce::String (round),
                                              ".bin");
            kept.replaceWithData (script.getData(), script.getSize());
            FAIL() << "round " << round << ": " << problem << "\n(the session is in " << kept.getFullPathName() << ")";
        }
    }

    EXPECT_GE (sessionsThatSounded, rounds / 4);
}

// The found inputs one after another on one instance, as the random sessions
// play: a session may depend on how the one before left the plug-in prepared.
TEST_P (ModulePlayingFuzzTest, FoundInputsPlayClean)
{
    ModulePlayedPlugIn target (plugin(), sampleRate, maximumBlockSize);
    auto files = juce::File (QUENDRIL_PLAYING_FINDINGS).findChildFiles (juce::File::findFiles, false, "*.bin");
    ASSERT_FALSE (files.isEmpty()) << QUENDRIL_PLAYING_FINDINGS;
    files.sort();

    for (const auto& file : files)
    {
        juce::MemoryBlock script;
        ASSERT_TRUE (file.loadFileAsData (script));
        long long noteOns = 0;
        EXPECT_EQ (playSession (target, script, noteOns), juce::String()) << file.getFileName();
        EXPECT_GT (noteOns, 0) << file.getFileName();
    }
}

// Whether a preparation ends what sounds depends on what the instance was last
// prepared for, also by the sessions before: the seeded runs once failed where
// a session prepared blocks smaller than the session before had, then larger
// ones that still fit, and expected a re-preparation. The framework's VST2
// hosting announces blocks of at least 16 samples.
TEST_P (ModulePlayingFuzzTest, PreparationHistorySpansSessions)
{
    ModulePlayedPlugIn target (plugin(), sampleRate, maximumBlockSize);
    EXPECT_FALSE (target.prepareToPlay (sampleRate, 628));
    EXPECT_FALSE (target.prepareToPlay (sampleRate, 3472));
    EXPECT_TRUE (target.prepareToPlay (44100.0, 3763));
    EXPECT_FALSE (target.prepareToPlay (44100.0, 3228));
    EXPECT_FALSE (target.prepareToPlay (44100.0, 3758));
    EXPECT_TRUE (target.prepareToPlay (44100.0, 4096));
    EXPECT_TRUE (target.prepareToPlay (22050.0, 5));
    EXPECT_EQ (target.prepareToPlay (22050.0, 12), isVst3());
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModulePlayingFuzzTest, testing::ValuesIn (builtModules()), formatName);

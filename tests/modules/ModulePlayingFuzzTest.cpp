// The playing fuzz body (tools/fuzz) through the host interface of the built
// modules: a few seeded random host sessions per format, checked after every
// block for what a host relies on (see PlayingFuzz.h). The module runs its own
// message thread, so its timers work while the sessions play.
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

// A built module as the playing script's target. A VST3 host bypasses through
// the plug-in's bypass parameter; the VST2 host interface has no bypass.
class ModulePlayedPlugIn : public PlayedPlugIn
{
public:
    explicit ModulePlayedPlugIn (juce::AudioPluginInstance& pluginToPlay) : plugin (pluginToPlay)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter != plugin.getBypassParameter())
                parameters.push_back (parameter);
    }

    void setPlayHead (juce::AudioPlayHead* playHead) override { plugin.setPlayHead (playHead); }

    void prepare (double sampleRate, int maximumBlockSize) override
    {
        plugin.releaseResources();
        plugin.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        plugin.prepareToPlay (sampleRate, maximumBlockSize);
    }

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
    juce::AudioPluginInstance& plugin;
    std::vector<juce::AudioProcessorParameter*> parameters;
};
} // namespace

using ModulePlayingFuzzTest = ModuleTest;

TEST_P (ModulePlayingFuzzTest, RandomSessionsKeepWhatHostsRelyOn)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 40);
    SCOPED_TRACE ("seed " + juce::String (seed));

    ModulePlayedPlugIn target (plugin());
    juce::Random random (seed);
    PlayingFuzz::Limits limits;
    limits.maximumSamples = 200000;
    limits.omitsPosition = false;

    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock script (static_cast<size_t> (64 + random.nextInt (1000)));
        random.fillBitsRandomly (script.getData(), script.getSize());
        ASSERT_EQ (
            PlayingFuzz::run (target, static_cast<const std::uint8_t*> (script.getData()), script.getSize(), limits),
            juce::String())
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModulePlayingFuzzTest, testing::ValuesIn (builtModules()), formatName);

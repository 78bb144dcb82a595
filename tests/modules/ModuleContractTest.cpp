// What a host sees of the built modules before anything plays: identity, MIDI
// ports, buses, latency, tail and the parameter list.
#include "ModuleFixture.h"
#include "ParameterContract.h"
#include "ProgramNames.h"

namespace
{
// The parameter ID a VST3 host sees: the framework hashes the string ID and
// clears the top bit.
juce::String vst3ParameterId (const std::string& id)
{
    const auto hash = static_cast<juce::uint32> (juce::String (id).hashCode()) & 0x7fffffffu;
    return juce::String (hash);
}

juce::AudioProcessor::BusesLayout layout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout result;
    result.inputBuses.add (input);
    result.outputBuses.add (output);
    return result;
}
} // namespace

using ModuleContractTest = ModuleTest;
using Vst3ModuleContractTest = ModuleTest;

TEST_P (ModuleContractTest, IdentifiesItselfAsAMidiEffectWithoutLatencyOrTail)
{
    EXPECT_EQ (plugin().getName(), "QUENDRIL");
    EXPECT_TRUE (plugin().acceptsMidi());
    EXPECT_TRUE (plugin().producesMidi());
    EXPECT_EQ (plugin().getLatencySamples(), 0);
    EXPECT_EQ (plugin().getTailLengthSeconds(), 0.0);
}

// A MIDI generator filed with the instruments, in either format: a VST2 host
// reads the synth flag and category, a VST3 host the categories.
TEST_P (ModuleContractTest, IsFiledAsAnInstrumentInBothFormats)
{
    const auto description = plugin().getPluginDescription();
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.category, isVst3() ? "Instrument|Generator" : "Synth");
}

// The one program has a name: the preset's, or a fixed one while none is
// named; hosts and validators refuse an empty one.
TEST_P (ModuleContractTest, TheProgramHasAName)
{
    EXPECT_EQ (ProgramNames::of (plugin()), juce::StringArray ("Preset Sequence"));

    loadState (StateDocument().named ("Night Drive"));
    EXPECT_EQ (ProgramNames::of (plugin()), juce::StringArray ("Night Drive"));
}

// Layouts are negotiated while the plug-in is not processing.
TEST_P (ModuleContractTest, OffersStereoInAndOut)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    plugin().releaseResources();

    ASSERT_EQ (plugin().getBusCount (true), 1);
    ASSERT_EQ (plugin().getBusCount (false), 1);
    EXPECT_EQ (plugin().getChannelLayoutOfBus (true, 0), stereo);
    EXPECT_EQ (plugin().getChannelLayoutOfBus (false, 0), stereo);

    EXPECT_TRUE (plugin().checkBusesLayoutSupported (layout (stereo, stereo)));
    EXPECT_FALSE (plugin().checkBusesLayoutSupported (
        layout (juce::AudioChannelSet::createLCR(), juce::AudioChannelSet::createLCR())));
}

// VST2 has no layout negotiation: its host checks channel counts only, so the
// refusals of the processor's own rule show through VST3. A VST3 host may
// switch a bus off whatever the plug-in says (the wrapper then feeds silence),
// so the refusal of a disabled input is the processor's to show, not the module's.
TEST_P (Vst3ModuleContractTest, RefusesTheLayoutsTheProcessorRefuses)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    plugin().releaseResources();

    EXPECT_TRUE (plugin().checkBusesLayoutSupported (layout (mono, mono)));
    EXPECT_FALSE (plugin().checkBusesLayoutSupported (layout (mono, stereo)));
    EXPECT_FALSE (plugin().checkBusesLayoutSupported (layout (stereo, mono)));
    EXPECT_FALSE (plugin().checkBusesLayoutSupported (
        layout (juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic())));
}

TEST_P (ModuleContractTest, ExposesExactlyTheNinetyFiveParametersInOrder)
{
    const auto expected = ParameterContract::all();
    const auto parameters = ownParameters();

    // VST3 adds its own bypass switch and nothing else: no controller stand-ins.
    EXPECT_EQ (plugin().getParameters().size(), isVst3() ? 96 : 95);
    ASSERT_EQ (parameters.size(), expected.size());

    for (size_t index = 0; index < expected.size(); ++index)
    {
        const auto& contract = expected[index];
        auto& parameter = *parameters[index];
        SCOPED_TRACE (contract.id + " at index " + std::to_string (index));

        EXPECT_EQ (parameter.getName (100), juce::String (contract.name));
        EXPECT_EQ (parameter.getParameterID(), isVst3() ? vst3ParameterId (contract.id) : juce::String (index));
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_NEAR (parameter.getValue(), contract.normalisedDefault(), 1.0e-6);

        if (isVst3())
        {
            EXPECT_NEAR (parameter.getDefaultValue(), contract.normalisedDefault(), 1.0e-6);
            EXPECT_EQ (parameter.isDiscrete(), contract.stepped);

            if (contract.stepped)
            {
                EXPECT_EQ (parameter.getNumSteps(), static_cast<int> (contract.maximum - contract.minimum) + 1);
            }
        }

        EXPECT_EQ (textAt (parameter, 0.0f), juce::String (ParameterContract::text (contract.text, contract.minimum)));
        EXPECT_EQ (textAt (parameter, 1.0f), juce::String (ParameterContract::text (contract.text, contract.maximum)));
        EXPECT_EQ (textAt (parameter, contract.normalisedDefault()),
                   juce::String (ParameterContract::text (contract.text, contract.defaultValue)));
    }
}

TEST_P (ModuleContractTest, ShowsValueTextsComputedInSinglePrecision)
{
    const auto expected = ParameterContract::all();
    const auto parameters = ownParameters();
    ASSERT_EQ (parameters.size(), expected.size());

    for (const auto& textCase : ParameterContract::textCases())
    {
        const auto& contract = expected[static_cast<size_t> (textCase.index)];
        const float normalised = (textCase.plainValue - contract.minimum) / (contract.maximum - contract.minimum);

        EXPECT_EQ (textAt (*parameters[static_cast<size_t> (textCase.index)], normalised),
                   juce::String (textCase.expected))
            << contract.id << " at " << textCase.plainValue;
    }
}

TEST_P (Vst3ModuleContractTest, ListsTheParametersInOneGroupGlobal)
{
    const auto& tree = plugin().getParameterTree();
    const auto groups = tree.getSubgroups (false);

    ASSERT_EQ (groups.size(), 1);
    EXPECT_EQ (groups.getFirst()->getName(), "Global");
    EXPECT_EQ (groups.getFirst()->getParameters (false).size(), 95);
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ModuleContractTest, testing::ValuesIn (builtModules()), formatName);
INSTANTIATE_TEST_SUITE_P (BuiltModules, Vst3ModuleContractTest, testing::ValuesIn (builtVst3Module()), formatName);

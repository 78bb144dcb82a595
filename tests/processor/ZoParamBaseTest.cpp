/*
 * Tests the parameter base through a minimal processor that derives from both juce::AudioProcessor
 * and ZoParamBase. The tests cover registration of the 95 contract parameters in one group and in
 * contract order, the push of every default through parameterChanged, setting by index with
 * clamping and rejection of bad input, reset to defaults, and version parsing. RecordingProcessor
 * logs each parameterChanged call in order, so each test can compare that log or the plain values
 * with ParameterContract::all().
 */
#include "ZoParamBase.h"
#include "ParameterContract.h"

#include <gtest/gtest.h>

namespace
{
// The smallest processor around a parameter base; it records every
// parameterChanged call.
class RecordingProcessor : public juce::AudioProcessor, public ZoParamBase
{
public:
    // AudioProcessor is listed before ZoParamBase among the bases, so it is fully constructed by
    // the time ZoParamBase receives the reference; reversing the base order would hand over an
    // unbuilt processor.
    RecordingProcessor() : ZoParamBase (static_cast<juce::AudioProcessor&> (*this)) { }

    void parameterChanged (const juce::String& id, float value) override { calls.push_back ({ id, value }); }

    const juce::String getName() const override { return "test"; }
    void prepareToPlay (double, int) override { }
    void releaseResources() override { }
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override { }
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override { }
    void getStateInformation (juce::MemoryBlock&) override { }
    void setStateInformation (const void*, int) override { }

    // Reads the raw value held by the parameter state, which is in plain range units such as -1.0
    // for Swing, not normalised.
    float plainValue (const char* id) { return parameters.getRawParameterValue (id)->load(); }

    std::vector<std::pair<juce::String, float>> calls;
};
} // namespace

TEST (ZoParamBase, RegistersTheParametersInOneGroup)
{
    RecordingProcessor processor;
    const auto& tree = processor.getParameterTree();
    const auto groups = tree.getSubgroups (false);

    ASSERT_EQ (groups.size(), 1);
    EXPECT_EQ (groups.getFirst()->getID(), "global");
    EXPECT_EQ (groups.getFirst()->getName(), "Global");
    EXPECT_EQ (groups.getFirst()->getSeparator(), " | ");
    EXPECT_EQ (processor.parameters.state.getType().toString(), "QUINDREL");

    const auto& parameters = processor.getParameters();
    const auto contract = ParameterContract::all();
    // Six globals, four lanes of twenty rows, four mutes, four solos and retrigger: 6 + 80 + 4 + 4
    // + 1 = 95.
    ASSERT_EQ (parameters.size(), 95);

    int discrete = 0;

    for (int index = 0; index < parameters.size(); ++index)
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);
        // A parameter's position in the processor must equal its position in the contract, because
        // setParameterByIndex addresses parameters by that index.
        EXPECT_EQ (parameter->paramID, juce::String (contract[static_cast<size_t> (index)].id));
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isBoolean());
        EXPECT_TRUE (parameter->getLabel().isEmpty());
        discrete += parameter->isDiscrete() ? 1 : 0;
    }

    // The contract marks 22 entries stepped: five globals, two rows in each of four lanes, four
    // mutes, four solos and retrigger.
    EXPECT_EQ (discrete, 22);
    // Building the parameters must leave nothing in the undo history.
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST (ZoParamBase, PushesEveryDefaultOnceInIndexOrder)
{
    RecordingProcessor processor;
    processor.initParameterIds();

    const auto contract = ParameterContract::all();
    ASSERT_EQ (processor.calls.size(), 95u);

    for (size_t index = 0; index < contract.size(); ++index)
    {
        EXPECT_EQ (processor.calls[index].first, juce::String (contract[index].id));
        EXPECT_EQ (processor.calls[index].second, contract[index].defaultValue);
    }

    // A second call keeps one registration and 95 entries.
    processor.initParameterIds();
    // After the second call parameterIds must still hold 95 entries, not 190.
    EXPECT_EQ (processor.parameterIds.size(), 95);

    processor.calls.clear();
    // Index 86 is the first entry after the six globals and the 80 lane rows, the Mute A parameter
    // A_l.
    processor.setParameterByIndex (86, 1.0f);
    ASSERT_EQ (processor.calls.size(), 1u);
    EXPECT_EQ (processor.calls.front().first, "A_l");
}

TEST (ZoParamBase, SetsParametersByIndexWithinTheirRanges)
{
    RecordingProcessor processor;
    processor.initParameterIds();

    processor.setParameterByIndex (86, 1.0f);
    EXPECT_EQ (processor.plainValue ("A_l"), 1.0f);

    processor.setParameterByIndex (1, 2.0f);
    // Plain values outside the range are clamped: Swing runs from -1 to 1, so 2 becomes 1 and -3
    // becomes -1.
    EXPECT_EQ (processor.plainValue ("A_b"), 1.0f);
    processor.setParameterByIndex (1, -3.0f);
    EXPECT_EQ (processor.plainValue ("A_b"), -1.0f);

    processor.calls.clear();

    for (const int badIndex : { -1, 95, 1000 })
        processor.setParameterByIndex (badIndex, 1.0f);

    // Out-of-range indices and a NaN value are both ignored: no parameterChanged call is made, and
    // A_a keeps its default 7.
    processor.setParameterByIndex (0, std::nanf (""));
    EXPECT_TRUE (processor.calls.empty());
    EXPECT_EQ (processor.plainValue ("A_a"), 7.0f);
}

TEST (ZoParamBase, ResetsEveryParameterToItsDefault)
{
    RecordingProcessor processor;
    processor.initParameterIds();

    // Every parameter is moved to 1.0 first, so a parameter that the reset skipped would read 1.0
    // instead of a differing default.
    for (int index = 0; index < 95; ++index)
        processor.setParameterByIndex (index, 1.0f);

    processor.resetParametersToDefault();

    const auto contract = ParameterContract::all();

    for (const auto& parameter : contract)
        EXPECT_EQ (processor.plainValue (parameter.id.c_str()), parameter.defaultValue) << parameter.id;
}

TEST (ZoParamBase, ParsesVersionNumbers)
{
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber ("1.0.0"), 1.0);
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber ("1.2.3"), 1.23);
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber ("1.2.10"), 1.21);
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber ("2.5"), 2.05);
    // A single number, four dotted parts or an empty string all yield 1.0.
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber ("7"), 1.0);
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber ("1.2.3.4"), 1.0);
    EXPECT_DOUBLE_EQ (ZoParamBase::parseVersionNumber (""), 1.0);
}

// A short seeded run of the state parsing fuzz body (tools/fuzz), the way the
// libFuzzer target runs it for hours: states the plug-in wrote, mutated, as
// chunks and as text. Every one is refused or prepared in the shape the
// plug-in keeps, and the state written from it prepares to the same text.
#include "StateParsingFuzz.h"
#include "StateDocumentReader.h"
#include "StateMutator.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace StateTest;
using namespace StateMutation;

namespace
{
juce::String runOn (const juce::MemoryBlock& bytes)
{
    return StateParsingFuzz::run (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
}

juce::String runOn (const std::string& text)
{
    return StateParsingFuzz::run (reinterpret_cast<const std::uint8_t*> (text.data()), text.size());
}

// What the plug-in writes: fresh, and with a pattern edited and MIDI pattern
// selection on, as text in one line.
std::vector<std::string> writtenStates()
{
    std::vector<std::string> texts;
    ProcessorHarness fresh;
    ProcessorHarness edited;
    editCurrentPattern (edited.processor, 4);
    edited.setTree ("Y_b", 1.0);

    for (auto* harness : { &fresh, &edited })
        texts.push_back (documentOf (stateOf (harness->processor))
                             ->toString (juce::XmlElement::TextFormat().singleLine())
                             .toStdString());

    return texts;
}

// Whether the reader takes the text for a state document of this plug-in: the
// fuzz body's checks hold for every input it refuses at once.
bool readsAsAStateDocument (const std::string& text)
{
    const auto document = StateDocumentReader::fromText (text.data(), text.size());
    return document != nullptr && document->getTagName() == "QUENDRIL";
}
} // namespace

TEST (StateParsingFuzz, MutatedStatesAreRefusedOrPreparedInShape)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 400);
    SCOPED_TRACE ("seed " + juce::String (seed));

    const auto valid = writtenStates();
    Mutator mutator (seed);

    for (const auto& text : valid)
    {
        ASSERT_TRUE (readsAsAStateDocument (text)) << text.substr (0, 200);
        ASSERT_EQ (runOn (mutator.wrap (text)), juce::String()) << text.substr (0, 200);
    }

    int prepared = 0;

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        const auto text = mutator.mutate (valid[static_cast<size_t> (round) % valid.size()]);
        ASSERT_EQ (runOn (text), juce::String());
        ASSERT_EQ (runOn (mutator.wrap (text)), juce::String());
        prepared += readsAsAStateDocument (text) ? 1 : 0;
    }

    EXPECT_GE (prepared, rounds / 10) << "mutated states that were read and prepared";
}

// Inputs the fuzzer once found faults with, kept as files next to this test:
// each is refused or prepared in shape, and none hangs.
TEST (StateParsingFuzz, FoundInputsAreHandled)
{
    const auto files = juce::File (QUENDRIL_STATE_FINDINGS).findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (files.isEmpty()) << QUENDRIL_STATE_FINDINGS;

    for (const auto& file : files)
    {
        juce::MemoryBlock input;
        ASSERT_TRUE (file.loadFileAsData (input));
        EXPECT_EQ (runOn (input), juce::String()) << file.getFileName();
    }
}

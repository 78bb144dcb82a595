// Seeded random mutations of a valid state, given to setStateInformation and
// to the preset reader. Each one is either refused, leaving the state exactly
// as it was, or loaded completely: the state then written loads again to the
// byte. Nothing crashes or hangs, and the processor keeps playing. The seed and
// the number of rounds come from QUENDRIL_FUZZ_SEED and QUENDRIL_FUZZ_ROUNDS.
#include "StateDocumentReader.h"
#include "StateMutator.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace StateTest;
using namespace StateMutation;

TEST (StateFuzz, MutatedStatesAreRefusedWholeOrLoadedWhole)
{
    const auto seed = fromEnvironment ("QUENDRIL_FUZZ_SEED", 20240611);
    const auto rounds = fromEnvironment ("QUENDRIL_FUZZ_ROUNDS", 100);
    SCOPED_TRACE ("seed " + juce::String (seed));

    ProcessorHarness source;
    editCurrentPattern (source.processor, 4);
    source.setTree ("Y_b", 1.0);
    const auto valid = documentOf (stateOf (source.processor))->toString (juce::XmlElement::TextFormat().singleLine());

    ProcessorHarness harness;
    Mutator mutator (seed);
    int loaded = 0;

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        const auto text = mutator.mutate (valid.toStdString());
        const auto chunk = mutator.wrap (text);
        const auto before = stateOf (harness.processor);
        const auto document = StateDocumentReader::fromChunk (chunk.getData(), static_cast<int> (chunk.getSize()));
        const bool refused = document == nullptr || document->getTagName() != "QUENDRIL";

        StateDocumentReader::fromText (text.data(), text.size());
        load (harness.processor, chunk);
        const auto after = stateOf (harness.processor);
        ASSERT_EQ (after, chunkOfStateXml (harness.processor));

        if (refused)
        {
            ASSERT_EQ (after, before);
        }
        else
        {
            ++loaded;
            ProcessorHarness fresh;
            load (fresh.processor, after);
            ASSERT_EQ (stateOf (fresh.processor), after);
        }

        harness.playBlock (64, { noteOn (24 + round % 12) });
        pumpMessages (1);
    }

    EXPECT_GE (loaded, rounds / 10) << "mutated states that loaded";
}

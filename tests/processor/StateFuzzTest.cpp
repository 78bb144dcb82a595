// Seeded random mutations of a valid state, given to setStateInformation and
// to the preset reader. Each one is either refused, leaving the state exactly
// as it was, or loaded completely: the state then written loads again to the
// byte. Nothing crashes or hangs, and the processor keeps playing. The seed and
// the number of rounds come from QUENDRIL_FUZZ_SEED and QUENDRIL_FUZZ_ROUNDS.
#include "StateDocumentReader.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace StateTest;

namespace
{
int fromEnvironment (const char* name, int fallback)
{
    const char* value = std::getenv (name);
    return value != nullptr ? std::atoi (value) : fallback;
}

class Mutator
{
public:
    explicit Mutator (juce::int64 seed) : random (seed) { }

    std::string mutate (std::string text)
    {
        for (int count = 1 + random.nextInt (3); --count >= 0 && !text.empty();)
        {
            switch (random.nextInt (7))
            {
                case 0: flipBits (text); break;
                case 1: text.erase (position (text), static_cast<size_t> (random.nextInt (64))); break;
                case 2: text.insert (position (text), randomBytes()); break;
                case 3: duplicateRange (text); break;
                case 4: text.resize (position (text)); break;
                case 5: replaceAttributeValue (text); break;
                default: renameTag (text); break;
            }
        }

        return text;
    }

    juce::MemoryBlock wrap (const std::string& text)
    {
        juce::MemoryBlock chunk;
        juce::MemoryOutputStream out (chunk, false);
        out.write ("VC2!", 4);
        const bool wrongLength = random.nextInt (20) == 0;
        out.writeInt (wrongLength ? random.nextInt() : static_cast<int> (text.size()));
        out.write (text.data(), text.size());
        out.writeByte (0);
        out.flush();
        return chunk;
    }

private:
    size_t position (const std::string& text)
    {
        return static_cast<size_t> (random.nextInt (static_cast<int> (text.size())));
    }

    void flipBits (std::string& text)
    {
        for (int count = 1 + random.nextInt (8); --count >= 0;)
            text[position (text)] ^= static_cast<char> (1 << random.nextInt (8));
    }

    std::string randomBytes()
    {
        static const std::string interesting = "<>\"'&;=/!?[]- \0\xff\xc3";
        std::string bytes;

        for (int count = 1 + random.nextInt (16); --count >= 0;)
            bytes += random.nextBool()
                         ? interesting[static_cast<size_t> (random.nextInt (static_cast<int> (interesting.size())))]
                         : static_cast<char> (random.nextInt (256));

        return bytes;
    }

    void duplicateRange (std::string& text)
    {
        const auto start = position (text);
        const auto piece = text.substr (start, static_cast<size_t> (random.nextInt (2000)));
        text.insert (position (text), piece);
    }

    void replaceAttributeValue (std::string& text)
    {
        static const char* values[] { "nan", "-nan",     "inf",   "-1e308",      "1e999", "99999999999",
                                      "",    "abc",      "0x10",  "-2147483649", "1.5",   "-1",
                                      "12",  "\xff\xfe", "&amp;", "&#0;",        "0.26",  " 7 " };
        const auto quote = text.find ("=\"", position (text));

        if (quote == std::string::npos)
            return;

        const auto end = text.find ('"', quote + 2);

        if (end != std::string::npos)
            text.replace (quote + 2, end - quote - 2, values[random.nextInt (juce::numElementsInArray (values))]);
    }

    void renameTag (std::string& text)
    {
        static const char* tags[] { "QUENDRIL", "maintree", "snapmain", "mainparams", "scaletree", "PARAM", "snap1",
                                    "snap12",   "snap13",   "snap0",    "quendril",   "a",         "" };
        const auto open = text.find ('<', position (text));

        if (open == std::string::npos || open + 1 >= text.size() || text[open + 1] == '/' || text[open + 1] == '?')
            return;

        const auto end = text.find_first_of (" />", open + 1);

        if (end != std::string::npos)
            text.replace (open + 1, end - open - 1, tags[random.nextInt (juce::numElementsInArray (tags))]);
    }

    juce::Random random;
};
} // namespace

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

        if (refused)
        {
            ASSERT_EQ (after, before);
        }
        else
        {
            ProcessorHarness fresh;
            load (fresh.processor, after);
            ASSERT_EQ (stateOf (fresh.processor), after);
        }

        harness.playBlock (64, { noteOn (24 + round % 12) });
        pumpMessages (1);
    }
}

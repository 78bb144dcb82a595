/*
 * Makes seeded, repeatable damage to a state document's text and wraps the result as a binary
 * state chunk. A test builds one Mutator from a seed, calls mutate on a valid document's text for
 * each round, and may pass that text to wrap to get chunk bytes. Both calls draw from the same
 * random sequence, so a run repeats only when the calls come in the same order. fromEnvironment
 * reads the seed and round count, falling back to defaults when a variable is not set.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// Seeded random damage to a state document's text, for the state fuzz tests:
// flipped bits, cuts, inserted and repeated pieces, truncation, odd attribute
// values and renamed tags. The seed and the number of rounds of a run come from
// QUENDRIL_FUZZ_SEED and QUENDRIL_FUZZ_ROUNDS.
namespace StateMutation
{
inline int fromEnvironment (const char* name, int fallback)
{
    const char* value = std::getenv (name);
    // std::atoi gives 0 for text that is not a number, so a variable that is set but unreadable
    // yields 0, not the fallback.
    return value != nullptr ? std::atoi (value) : fallback;
}

class Mutator
{
public:
    explicit Mutator (juce::int64 seed) : random (seed) { }

    std::string mutate (std::string text)
    {
        // Applies 1 to 3 mutations, e.g. nextInt (3) == 2 gives count 3 and three passes. The loop
        // stops early once the text is empty, because position needs at least one character.
        for (int count = 1 + random.nextInt (3); --count >= 0 && !text.empty();)
        {
            switch (random.nextInt (7))
            {
                case 0: flipBits (text); break;
                // std::string::erase clamps the count, so a cut near the end removes only what is
                // left.
                case 1: text.erase (position (text), static_cast<size_t> (random.nextInt (64))); break;
                case 2: text.insert (position (text), randomBytes()); break;
                case 3: duplicateRange (text); break;
                // position is below the length, so this always removes at least the last
                // character; at 0 it empties the text and ends the loop.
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
        // Lays out four marker bytes, a 32-bit length, the text and a closing zero byte, the
        // layout copyXmlToBinary writes.
        out.write ("VC2!", 4);
        // In about 1 round in 20 the length field holds a random int instead of the text's size.
        const bool wrongLength = random.nextInt (20) == 0;
        out.writeInt (wrongLength ? random.nextInt() : static_cast<int> (text.size()));
        out.write (text.data(), text.size());
        out.writeByte (0);
        // The chunk is returned while out is still alive, so the bytes must be flushed into it
        // first.
        out.flush();
        return chunk;
    }

private:
    size_t position (const std::string& text)
    {
        // Gives 0 to size - 1, never the end, so callers must pass text that is not empty.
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
        // substr clamps a length past the end, so the copied piece runs at most to the end of the
        // text.
        const auto piece = text.substr (start, static_cast<size_t> (random.nextInt (2000)));
        text.insert (position (text), piece);
    }

    void replaceAttributeValue (std::string& text)
    {
        static const char* values[] { "nan", "-nan",     "inf",   "-1e308",      "1e999", "99999999999",
                                      "",    "abc",      "0x10",  "-2147483649", "1.5",   "-1",
                                      "12",  "\xff\xfe", "&amp;", "&#0;",        "0.26",  " 7 " };
        // Finds the first =" at or after a random point. With none there, the text stays
        // unchanged.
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
        // Skips closing tags, processing instructions and a '<' at the very end. The name ends at
        // the first space, '/' or '>'.
        const auto open = text.find ('<', position (text));

        if (open == std::string::npos || open + 1 >= text.size() || text[open + 1] == '/' || text[open + 1] == '?')
            return;

        const auto end = text.find_first_of (" />", open + 1);

        if (end != std::string::npos)
            text.replace (open + 1, end - open - 1, tags[random.nextInt (juce::numElementsInArray (tags))]);
    }

    juce::Random random;
};
} // namespace StateMutation

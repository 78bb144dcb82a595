// Reading state chunks and preset text from untrusted bytes.
#include "StateDocumentReader.h"
#include "XmlShapeScan.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Wraps text the way the tests expect a chunk to look: four magic bytes, a 32-bit length, the
// text, then one zero byte. An 80-byte text gives 4 + 4 + 80 + 1 = 89 bytes, so any text can be
// fed through fromChunk as well as fromText.
juce::MemoryBlock chunkOfText (const std::string& text)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (text.size()));
    out.write (text.data(), text.size());
    out.writeByte (0);
    // Flushing makes the block's size match the bytes written before it is returned.
    out.flush();
    return chunk;
}

std::unique_ptr<juce::XmlElement> readChunk (const juce::MemoryBlock& chunk)
{
    // The size is narrowed to int because fromChunk takes an int count, unlike fromText.
    return StateDocumentReader::fromChunk (chunk.getData(), static_cast<int> (chunk.getSize()));
}

std::unique_ptr<juce::XmlElement> readText (const std::string& text)
{
    return StateDocumentReader::fromText (text.data(), text.size());
}

std::string repeated (const std::string& part, size_t times)
{
    std::string result;
    result.reserve (part.size() * times);

    for (size_t i = 0; i < times; ++i)
        result += part;

    return result;
}

// The root plus depth nested open tags. nested (30) gives 31 levels, which must be accepted;
// nested (200000) must be refused.
std::string nested (size_t depth)
{
    return "<QUENDRIL>" + repeated ("<a>", depth) + repeated ("</a>", depth) + "</QUENDRIL>";
}

// The smallest document used as a good input: a root with a preset name, a tree with a pattern
// index and an empty snapshot list.
const std::string state = "<QUENDRIL pname=\"x\"><maintree Y_a=\"1\"><snapmain/></maintree></QUENDRIL>";
} // namespace

TEST (StateDocumentReader, ReadsTheFrameworksChunksAndPresetText)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (state), chunk);
    const auto fromChunk = readChunk (chunk);
    ASSERT_NE (fromChunk, nullptr);
    EXPECT_TRUE (fromChunk->isEquivalentTo (juce::parseXML (state).get(), false));

    // Each text must be accepted. They cover a byte order mark, a prolog whose comment holds tags
    // that must not count, '>' and '/>' inside quoted values, and '<' inside CDATA.
    const std::vector<std::string> texts {
        state,
        "\xef\xbb\xbf" + state,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- <a><a><a> -->\n" + state,
        "<QUENDRIL a=\"x/> = > &lt;\" b='\"'><![CDATA[<<<<]]></QUENDRIL>",
        nested (30),
    };

    for (const auto& text : texts)
        EXPECT_NE (readText (text), nullptr) << text.substr (0, 80);
}

TEST (StateDocumentReader, RefusesWhatIsNotAStateDocumentWithoutBuildingIt)
{
    std::string tooManyAttributes = "<QUENDRIL ";

    // 40000 attributes on one element, enough to pass the attribute limit while the text stays
    // well formed.
    for (int i = 0; i < 40000; ++i)
        tooManyAttributes += "a" + std::to_string (i) + "=\"\" ";

    tooManyAttributes += "/>";

    const std::vector<std::pair<const char*, std::string>> texts {
        { "empty", "" },
        { "not XML", "not a state at all" },
        { "unclosed", "<QUENDRIL><maintree>" },
        { "truncated in a tag", "<QUENDRIL pname=\"x\"" },
        { "invalid UTF-8", "<QUENDRIL pname=\"\xc3\x28\xff\"/>" },
        { "unknown entity", "<QUENDRIL pname=\"&bomb;\"/>" },
        { "entity definitions",
          "<!DOCTYPE q [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
          "<QUENDRIL pname=\"&b;&b;&b;&b;\"/>" },
        { "declaration inside", "<QUENDRIL><!ENTITY x \"y\"></QUENDRIL>" },
        // The framework's parser never returns from these.
        { "processing instruction before text", "<QUENDRIL><?p?>x</QUENDRIL>" },
        { "processing instruction before an entity", "<QUENDRIL><maintree> <?p?> &amp;</maintree></QUENDRIL>" },
        // The framework's parser reads beyond the end of the text on these.
        { "numeric reference without its end before a quote", "<QUENDRIL pname=\"&#x\"/>" },
        { "entity whose name is a tag", "<QUENDRIL>&<a x=\"&#x;</QUENDRIL>" },
        { "numeric reference too long", "<QUENDRIL pname=\"&#x123456789;\"/>" },
        { "processing instruction in a value after an error in the tag",
          "<QUENDRIL><maintree Y_a=\"1\" ! Y_b=\"<?p?>x\"></maintree></QUENDRIL>" },
        { "deep nesting", nested (200000) },
        { "deep nesting in one chunk of opening tags", repeated ("<a x='>'>", 300000) },
        { "too many elements", "<QUENDRIL>" + repeated ("<a/>", 10000) + "</QUENDRIL>" },
        { "too many attributes", tooManyAttributes },
    };

    // Each text is refused on both paths, so the chunk path applies the same text checks as the
    // text path.
    for (const auto& [name, text] : texts)
    {
        EXPECT_EQ (readText (text), nullptr) << name;
        EXPECT_EQ (readChunk (chunkOfText (text)), nullptr) << name;
    }
}

TEST (StateDocumentReader, RefusesBrokenChunkWrappers)
{
    const auto good = chunkOfText (state);
    ASSERT_NE (readChunk (good), nullptr);

    // Copies the good chunk and writes the given length over bytes 4 to 7 in host byte order.
    const auto withLength = [&] (juce::int32 length)
    {
        auto chunk = good;
        std::memcpy (static_cast<char*> (chunk.getData()) + 4, &length, 4);
        return chunk;
    };

    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // Null data, an empty size, a header of 8 bytes with no text, and a negative size are all
    // refused before any text is read.
    EXPECT_EQ (StateDocumentReader::fromChunk (nullptr, 100), nullptr);
    EXPECT_EQ (StateDocumentReader::fromChunk (good.getData(), 0), nullptr);
    EXPECT_EQ (StateDocumentReader::fromChunk (good.getData(), 8), nullptr);
    EXPECT_EQ (StateDocumentReader::fromChunk (good.getData(), -5), nullptr);
    EXPECT_EQ (readChunk (wrongMagic), nullptr);
    // A stated length of zero or below is refused even though the text after it is intact.
    EXPECT_EQ (readChunk (withLength (0)), nullptr);
    EXPECT_EQ (readChunk (withLength (-1)), nullptr);

    // Truncated: the text ends early and no longer parses.
    for (const int size : { 9, 20, static_cast<int> (good.getSize()) - 12 })
        EXPECT_EQ (StateDocumentReader::fromChunk (good.getData(), size), nullptr) << size;

    // A length beyond the data reads what there is, as the framework does.
    EXPECT_NE (readChunk (withLength (1 << 30)), nullptr);
}

TEST (StateDocumentReader, RefusesTextLargerThanAnyStateDocument)
{
    // The text is one byte over the limit but stays well formed: the state followed by spaces.
    // Only its size can cause the refusal.
    std::string huge (StateDocumentReader::maximumTextBytes + 1, ' ');
    huge.replace (0, state.size(), state);

    EXPECT_EQ (readText (huge), nullptr);
    EXPECT_EQ (readChunk (chunkOfText (huge)), nullptr);

    // Exactly maximumTextBytes is accepted, so the limit is inclusive.
    huge.resize (StateDocumentReader::maximumTextBytes);
    EXPECT_NE (readText (huge), nullptr);
}

TEST (XmlShapeScan, CountsWhatTheParserWouldBuild)
{
    // From the cases below, these limits allow three levels of open tags, four elements and two
    // attributes.
    const XmlShapeLimits limits { 3, 4, 2 };
    const auto within = [&] (const std::string& text) { return xmlShapeIsWithin (text.data(), text.size(), limits); };

    EXPECT_TRUE (within ("<a><b><c/></b></a>"));
    EXPECT_FALSE (within ("<a><b><c><d></d></c></b></a>"));
    // A self-closing tag adds no open level. <d/> at the fourth level passes, while <d></d> there
    // is refused.
    EXPECT_TRUE (within ("<a><b><c><d/></c></b></a>"));
    EXPECT_TRUE (within ("<a><b/><b/><b/></a>"));
    EXPECT_FALSE (within ("<a><b/><b/><b/><b/></a>"));
    EXPECT_TRUE (within ("<a x='1' y=\"2\"/>"));
    EXPECT_FALSE (within ("<a x='1' y='2' z='3'/>"));
    EXPECT_TRUE (within ("<a x='=/>='/>"));
    EXPECT_TRUE (within ("<!-- <a><a><a><a> --><a/>"));
    // A document type declaration is refused outright, whatever it holds.
    EXPECT_FALSE (within ("<!DOCTYPE a><a/>"));
    // Processing instructions and comments before the root pass. Inside an element, as content or
    // within an attribute value, a processing instruction is refused.
    EXPECT_TRUE (within ("<?xml version=\"1.0\"?><!-- <?x?> --><?other?><a/>"));
    EXPECT_FALSE (within ("<a><?p?></a>"));
    EXPECT_FALSE (within ("<a x='<?p?>'/>"));
    // The five predefined entities pass in either letter case, as do decimal and hex numeric
    // references written with x or X.
    EXPECT_TRUE (within ("<a x='&amp;&LT;&#60;&#x3c;&#X3C;'>&gt;&quot;&apos;</a>"));
    EXPECT_TRUE (within ("<!-- bass & drums --><a><![CDATA[ & ]]></a>"));
    // A bare '&', an unknown entity name and an empty numeric reference are each refused. In a
    // comment or CDATA, '&' passes.
    EXPECT_FALSE (within ("<a x='&'/>"));
    EXPECT_FALSE (within ("<a>&nbsp;</a>"));
    EXPECT_FALSE (within ("<a x='&#;'/>"));

    // Truncated anywhere.
    for (const auto* truncated : { "<a", "<a x='>", "<a><b/>", "<a></a", "<!-- <a/>", "<a><![CDATA[ </a>", "<?xml" })
        EXPECT_FALSE (within (truncated)) << truncated;
}

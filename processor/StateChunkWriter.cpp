/*
 * Writes the framework's XML-in-binary state chunk straight to a stream. write serializes the main
 * tree to the framework's binary form and hands those bytes to a TreeWriter, which walks the tree
 * and the bytes in step, checks each node's counts against the tree, sorts the attributes by name
 * and writes them as escaped XML. Given a ShownPattern, the shown snapshot and the main tree's own
 * attributes first take its row values. Any value or shape that cannot be written plainly fails
 * the whole write.
 */
#include "StateChunkWriter.h"

#include "RowKeys.h"
#include "StateDocumentReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
// The framework's markers of a value's kind in a value tree's binary form.
enum ValueMarker
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6
};

// The characters the framework's XML writer writes as they are; it writes
// every other one as an entity.
bool isLegalInXml (juce::juce_wchar c) noexcept
{
    // The c != 0 test is needed because strchr finds the terminating zero of its set when asked
    // for zero, which would otherwise count the zero character as legal.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || (c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", static_cast<char> (c)) != nullptr && c != 0);
}

void writeEscaped (juce::OutputStream& out, juce::CharPointer_UTF8 text)
{
    for (;;)
    {
        // A run of characters written as they are goes out at once.
        const auto* runStart = text.getAddress();
        const auto* runEnd = runStart;

        // Only single-byte characters can join a run; the lead byte of a multi-byte character
        // stops it, so getAndAdvance below decodes the whole code point.
        while (static_cast<unsigned char> (*runEnd) < 128 && *runEnd != 0
               && isLegalInXml (static_cast<juce::juce_wchar> (*runEnd)))
            ++runEnd;

        out.write (runStart, static_cast<size_t> (runEnd - runStart));
        text = juce::CharPointer_UTF8 (runEnd);
        // The character after the run is either the terminating zero, which ends the text, or one
        // that needs an entity: "a<é" goes out as "a", then "&lt;", then "&#233;".
        const auto c = text.getAndAdvance();

        switch (c)
        {
            case 0: return;
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '>': out << "&gt;"; break;
            case '<': out << "&lt;"; break;
            default: out << "&#" << static_cast<int> (c) << ';'; break;
        }
    }
}

void writeAttribute (juce::OutputStream& out, const char* name, juce::CharPointer_UTF8 value)
{
    out.writeByte (' ');
    out << name;
    out.write ("=\"", 2);
    writeEscaped (out, value);
    out.writeByte ('"');
}

// One property: its name, its value and, for a row key, the key's index.
struct Attribute
{
    const char* name;
    juce::var value;
    // Set when the name is a row key, so bringUpToDate finds its index without looking the name up
    // again.
    std::optional<int> rowKey;
};

// Reads the value tree's binary form alongside the tree, so that every value is
// read once, in order.
class TreeWriter
{
public:
    // The data is the main tree's binary form, read in place without a copy (keepInternalCopy is
    // false), so it must outlive the writer.
    TreeWriter (juce::OutputStream& output, const StateChunkWriter::ShownPattern* pattern, const void* data,
                size_t size)
        : out (output), shown (pattern), in (data, size, false)
    {
    }

    // Reads one node's record in the framework's binary order: type, property count, each name and
    // value, child count, then the children. Names come from the tree and the binary ones are
    // skipped, so both orders must agree; a count that differs, or a value readValue cannot give,
    // returns false.
    bool write (const juce::ValueTree& node, bool isMainTree)
    {
        skipText(); // the type, which the tree gives
        const int numProperties = in.readCompressedInt();

        if (numProperties != node.getNumProperties())
            return false;

        std::vector<Attribute> attributes;
        attributes.reserve (static_cast<size_t> (numProperties) + (shown != nullptr ? RowKeys::count : 0));

        for (int i = 0; i < numProperties; ++i)
        {
            const auto name = node.getPropertyName (i);
            skipText();
            const auto value = readValue();

            if (!value.has_value())
                return false;

            const auto* nameText = name.getCharPointer().getAddress();
            attributes.push_back ({ nameText, std::move (*value), std::nullopt });

            if (const auto slot = RowKeys::slotOf (nameText))
                attributes.back().rowKey = RowKeys::indexOf (*slot);
        }

        // The snapshot is matched by tree identity, not content, so only the node given in
        // ShownPattern is rewritten; isMainTree is true only for the top call, whose attributes
        // hold the live rows.
        if (shown != nullptr && node == shown->snapshot)
            bringUpToDate (attributes, false);
        else if (shown != nullptr && isMainTree)
            bringUpToDate (attributes, true);

        std::sort (attributes.begin(), attributes.end(),
                   [] (const Attribute& a, const Attribute& b) { return std::strcmp (a.name, b.name) < 0; });

        // After sorting, a repeated name is adjacent; such a tree cannot be written as plain XML
        // attributes, so the write fails.
        for (size_t i = 1; i < attributes.size(); ++i)
            if (std::strcmp (attributes[i - 1].name, attributes[i].name) == 0)
                return false;

        out.writeByte ('<');
        out << node.getType().toString();

        for (const auto& attribute : attributes)
            writeAttribute (out, attribute.name, textOf (attribute.value).getCharPointer());

        const int numChildren = in.readCompressedInt();

        if (numChildren != node.getNumChildren())
            return false;

        if (numChildren == 0)
        {
            out.write ("/>", 2);
            return true;
        }

        out.writeByte ('>');

        for (const auto& child : node)
            if (!write (child, false))
                return false;

        out.write ("</", 2);
        out << node.getType().toString();
        out.writeByte ('>');
        return true;
    }

private:
    // The framework's text of a value. Formatting a number with a fraction is
    // costly and a state repeats few of them (the rows' defaults above all),
    // so their texts are kept for the next time.
    juce::String textOf (const juce::var& value)
    {
        if (!value.isDouble())
            return value.toString();

        const auto number = static_cast<double> (value);
        juce::uint64 bits = 0;
        std::memcpy (&bits, &number, sizeof (bits));
        // Each double takes one of 64 slots, chosen from its bit pattern; a different number in
        // that slot replaces it, so the cache only saves work and never changes the text.
        auto& kept = numberTexts[(bits ^ (bits >> 29)) % numberTexts.size()];

        if (!kept.has_value() || kept->first != bits)
            kept = std::make_pair (bits, value.toString());

        return kept->second;
    }

    void skipText()
    {
        // Moves past the next zero byte, which ends a text in the binary form; when no zero is
        // left, the position goes to the end of the data.
        const auto* start = static_cast<const char*> (in.getData());
        const auto* end = start + in.getDataSize();
        const auto* position = start + in.getPosition();
        const auto* terminator =
            static_cast<const char*> (std::memchr (position, 0, static_cast<size_t> (end - position)));
        in.setPosition (terminator != nullptr ? terminator - start + 1 : end - start);
    }

    // The value, for the kinds the framework writes plainly as text: text,
    // numbers, booleans and nothing.
    std::optional<juce::var> readValue()
    {
        // The size counts the marker byte and the payload; zero or less means a void value with no
        // marker.
        const int size = in.readCompressedInt();

        if (size <= 0)
            return juce::var();

        switch (in.readByte())
        {
            case intMarker: return juce::var (in.readInt());
            case int64Marker: return juce::var (in.readInt64());
            case trueMarker: return juce::var (true);
            case falseMarker: return juce::var (false);
            case doubleMarker: return juce::var (in.readDouble());

            case stringMarker:
            {
                const auto* text = static_cast<const char*> (in.getData()) + in.getPosition();
                // For "ab" the size is 4 (marker, two bytes, zero), so the length is 2 and three
                // bytes are skipped to land past the zero.
                const auto length = static_cast<int> (size) - 2; // the marker and the terminating zero
                in.skipNextBytes (length + 1);
                return juce::var (juce::String::fromUTF8 (text, length));
            }

            // Any other marker makes write fail, and the caller then writes through an XML
            // element.
            default: return std::nullopt;
        }
    }

    // The shown snapshot takes every row key's value; a live row takes it where
    // it does not read as the same number already.
    void bringUpToDate (std::vector<Attribute>& attributes, bool keepSameNumbers)
    {
        const auto& values = *shown->values;
        std::array<bool, RowKeys::count> present {};

        for (auto& attribute : attributes)
        {
            if (!attribute.rowKey.has_value())
                continue;

            const auto index = static_cast<size_t> (*attribute.rowKey);
            present[index] = true;

            // The snapshot takes every row value; a live row keeps a value the engine reads as the
            // same number, so its text stays what copySnapshotRows would leave.
            if (!keepSameNumbers || !readsAsSameNumber (attribute.value, values[index]))
                attribute.value = values[index];
        }

        for (int rowType = 0; rowType < SequenceLimits::numRows; ++rowType)
        {
            for (int lane = 0; lane < SequenceLimits::numLanes; ++lane)
            {
                const auto& keys = RowKeys::of (rowType, lane);
                const auto add = [&] (const juce::Identifier& key, char field, int step)
                {
                    const auto index = static_cast<size_t> (RowKeys::indexOf ({ rowType, lane, field, step }));

                    if (!present[index])
                        attributes.push_back (
                            { key.getCharPointer().getAddress(), values[index], static_cast<int> (index) });
                };

                add (keys.lastStep, 'h', -1);
                add (keys.playMode, 'g', -1);

                for (size_t step = 0; step < SequenceLimits::numSteps; ++step)
                {
                    add (keys.stepValues[step], 'i', static_cast<int> (step));
                    add (keys.stepLocks[step], 'j', static_cast<int> (step));
                }
            }
        }
    }

    juce::OutputStream& out;
    const StateChunkWriter::ShownPattern* shown;
    juce::MemoryInputStream in;
    std::array<std::optional<std::pair<juce::uint64, juce::String>>, 64> numberTexts;
};
} // namespace

namespace StateChunkWriter
{
// Nothing goes into chunk until the end, so a false return leaves the caller's block as it was.
bool write (juce::MemoryBlock& chunk, const juce::XmlElement& rootAttributes, const juce::XmlElement* parameters,
            const juce::ValueTree* mainTree, const ShownPattern* shownPattern)
{
    juce::MemoryOutputStream binaryTree;

    if (mainTree != nullptr)
        mainTree->writeToStream (binaryTree);

    juce::MemoryBlock written;
    {
        juce::MemoryOutputStream out (written, false);
        out.writeInt (static_cast<int> (StateDocumentReader::chunkMagic));
        // A placeholder for the text length, filled in once the text is complete.
        out.writeInt (0);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" << rootAttributes.getTagName();

        for (int i = 0; i < rootAttributes.getNumAttributes(); ++i)
            writeAttribute (out, rootAttributes.getAttributeName (i).toRawUTF8(),
                            rootAttributes.getAttributeValue (i).getCharPointer());

        if (parameters == nullptr && mainTree == nullptr)
        {
            out.write ("/>", 2);
        }
        else
        {
            out.writeByte ('>');

            if (parameters != nullptr)
                parameters->writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());

            TreeWriter tree (out, shownPattern, binaryTree.getData(), binaryTree.getDataSize());

            if (mainTree != nullptr && !tree.write (*mainTree, true))
                return false;

            out << "</" << rootAttributes.getTagName() << ">";
        }

        out.writeByte (0);
    }

    // The length leaves out the eight header bytes and the final zero: 100 bytes of text give a
    // block of 109 and a length of 100, stored little-endian at offset 4.
    const auto textLength = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (written.getSize() - 9));
    written.copyFrom (&textLength, 4, sizeof (textLength));
    chunk = std::move (written);
    return true;
}
} // namespace StateChunkWriter

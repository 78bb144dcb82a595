#include "StateDocumentReader.h"

#include "XmlShapeScan.h"

#include <cstring>

namespace
{
constexpr std::size_t chunkHeaderBytes = 8;

// A state document nests four levels deep and holds about a hundred elements
// and nine thousand attributes; the limits leave room for growth and for
// foreign additions, but not for inputs built to exhaust the parser.
constexpr XmlShapeLimits stateDocumentLimits { 32, 4096, 32768 };

constexpr unsigned char byteOrderMark[] { 0xef, 0xbb, 0xbf };
} // namespace

namespace StateDocumentReader
{
std::unique_ptr<juce::XmlElement> fromChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= static_cast<int> (chunkHeaderBytes))
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != StateDocumentReader::chunkMagic)
        return nullptr;

    // The framework's reader takes the length as a signed number and reads no
    // further than the data goes.
    const auto declaredLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (declaredLength <= 0)
        return nullptr;

    const auto available = static_cast<std::size_t> (sizeInBytes) - chunkHeaderBytes;
    return fromText (bytes + chunkHeaderBytes, std::min (static_cast<std::size_t> (declaredLength), available));
}

std::unique_ptr<juce::XmlElement> fromText (const void* data, std::size_t sizeInBytes)
{
    if (data == nullptr)
        return nullptr;

    const auto* text = static_cast<const char*> (data);

    if (sizeInBytes >= sizeof (byteOrderMark) && std::memcmp (text, byteOrderMark, sizeof (byteOrderMark)) == 0)
    {
        text += sizeof (byteOrderMark);
        sizeInBytes -= sizeof (byteOrderMark);
    }

    // The text ends at a terminating zero, as the framework's strings do.
    if (const auto* terminator = static_cast<const char*> (std::memchr (text, 0, sizeInBytes)))
        sizeInBytes = static_cast<std::size_t> (terminator - text);

    if (sizeInBytes == 0 || sizeInBytes > maximumTextBytes
        || !juce::CharPointer_UTF8::isValidString (text, static_cast<int> (sizeInBytes))
        || !xmlShapeIsWithin (text, sizeInBytes, stateDocumentLimits))
        return nullptr;

    juce::XmlDocument document (juce::String::fromUTF8 (text, static_cast<int> (sizeInBytes)));
    auto element = document.getDocumentElement();

    if (document.getLastParseError().isNotEmpty())
        return nullptr;

    return element;
}
} // namespace StateDocumentReader

/*
 * Reads units per em, ascender and descender from TrueType data by finding the head and hhea
 * tables in the table directory. Every read is checked against the data size. A missing or
 * truncated table leaves the default-constructed metrics. When hhea gives zero for both heights,
 * the OS/2 typographic ascender and descender are used.
 */
#include "TrueTypeMetrics.h"

#include <cstdint>
#include <cstring>

namespace
{
class BigEndianReader
{
public:
    BigEndianReader (const void* dataToRead, size_t dataSize) noexcept
        : bytes (static_cast<const unsigned char*> (dataToRead)), size (dataSize)
    {
    }

    // Subtracting after checking offset never overflows: with size 100, offset 98 and length 4, 4
    // <= 2 fails.
    bool has (size_t offset, size_t length) const noexcept { return offset <= size && length <= size - offset; }

    uint32_t u32 (size_t offset) const noexcept
    {
        // Reads out of range give 0 rather than going past the data.
        return has (offset, 4) ? (uint32_t (bytes[offset]) << 24) | (uint32_t (bytes[offset + 1]) << 16)
                                     | (uint32_t (bytes[offset + 2]) << 8) | uint32_t (bytes[offset + 3])
                               : 0;
    }

    uint16_t u16 (size_t offset) const noexcept
    {
        return has (offset, 2) ? static_cast<uint16_t> ((unsigned (bytes[offset]) << 8) | unsigned (bytes[offset + 1]))
                               : 0;
    }

    // Reads the bits as two's complement: 0xFC18 becomes -1000.
    int16_t s16 (size_t offset) const noexcept { return static_cast<int16_t> (u16 (offset)); }

    bool tagIs (size_t offset, const char* tag) const noexcept
    {
        return has (offset, 4) && std::memcmp (bytes + offset, tag, 4) == 0;
    }

private:
    const unsigned char* bytes;
    size_t size;
};

constexpr size_t tableDirectoryOffset = 12;
constexpr size_t tableRecordSize = 16;

// The offset of a table whose whole extent lies inside the data, or 0.
size_t findTable (const BigEndianReader& reader, const char* tag) noexcept
{
    // The table count sits at byte 4 of the 12-byte header; each 16-byte record holds tag,
    // checksum, offset and length.
    const size_t numTables = reader.u16 (4);

    for (size_t index = 0; index < numTables; ++index)
    {
        const size_t record = tableDirectoryOffset + index * tableRecordSize;

        if (!reader.has (record, tableRecordSize))
            return 0;

        if (reader.tagIs (record, tag))
        {
            const size_t offset = reader.u32 (record + 8);
            const size_t length = reader.u32 (record + 12);
            // Offset 0 is the header itself, so it also stands for "not found".
            return reader.has (offset, length) ? offset : 0;
        }
    }

    return 0;
}
} // namespace

TrueTypeMetrics readTrueTypeMetrics (const void* data, size_t size) noexcept
{
    TrueTypeMetrics metrics;

    if (data == nullptr)
        return metrics;

    const BigEndianReader reader (data, size);
    const size_t head = findTable (reader, "head");
    const size_t hhea = findTable (reader, "hhea");

    // head needs 20 bytes to reach unitsPerEm at 18, and hhea needs 8 to reach descender at 6.
    if (head == 0 || hhea == 0 || !reader.has (head, 20) || !reader.has (hhea, 8))
        return metrics;

    metrics.unitsPerEm = reader.u16 (head + 18);
    metrics.ascender = reader.s16 (hhea + 4);
    metrics.descender = reader.s16 (hhea + 6);

    if (metrics.ascender == 0 && metrics.descender == 0)
    {
        const size_t os2 = findTable (reader, "OS/2");

        // 72 bytes covers sTypoDescender at bytes 70 and 71.
        if (os2 != 0 && reader.has (os2, 72))
        {
            metrics.ascender = reader.s16 (os2 + 68);
            metrics.descender = reader.s16 (os2 + 70);
        }
    }

    return metrics;
}

/*
 * Opens the file without blocking and accepts it only when fstat finds a regular file within the
 * cap. It then reads it through readCapped, closes it and hands the bytes to
 * StateDocumentReader::fromText. Any refusal along the way returns null.
 */
#include "UntrustedXmlFile.h"

#include "StateDocumentReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads at most maximumBytes + 1 bytes, so a file that grew past the cap after
// it was measured is still refused.
bool readCapped (int fd, size_t maximumBytes, juce::MemoryBlock& content)
{
    // The extra byte is the signal: with a cap of 4, a file that has since grown to 5 bytes fills
    // all 5 and is refused.
    content.setSize (maximumBytes + 1);
    size_t filled = 0;

    while (filled < content.getSize())
    {
        const auto got = ::read (fd, static_cast<char*> (content.getData()) + filled, content.getSize() - filled);

        // An interrupted read is tried again rather than taken as a failure.
        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return false;

        if (got == 0)
            break;

        filled += static_cast<size_t> (got);
    }

    content.setSize (filled);
    return filled <= maximumBytes;
}
} // namespace

namespace UntrustedXmlFile
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file, size_t maximumBytes)
{
    if (file == juce::File())
        return nullptr;

    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return nullptr;

    struct stat status = {};
    juce::MemoryBlock content;
    const bool readable = ::fstat (fd, &status) == 0 && S_ISREG (status.st_mode)
                          && static_cast<unsigned long long> (status.st_size) <= maximumBytes
                          && readCapped (fd, maximumBytes, content);
    ::close (fd);

    if (!readable)
        return nullptr;

    return StateDocumentReader::fromText (content.getData(), content.getSize());
}
} // namespace UntrustedXmlFile

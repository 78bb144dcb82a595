/*
 * Opens a file without blocking and checks through that one descriptor that it is a regular file
 * within the byte cap. It then reads that many bytes and passes the text to the state-document
 * parser, so the file measured is the file read. It also says whether a path names a regular file.
 */
#include "UntrustedXmlFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads the measured size and one byte more, so a file that grew after it was
// measured (past the cap or not) is refused rather than read in part.
bool readMeasured (int fd, size_t measuredBytes, juce::MemoryBlock& content)
{
    // One byte past the measured size: if that byte arrives, the file grew, and the check at the
    // end refuses it. Example: measured 100, buffer 101, 101 bytes read, result false.
    content.setSize (measuredBytes + 1);
    size_t filled = 0;

    while (filled < content.getSize())
    {
        const auto got = ::read (fd, static_cast<char*> (content.getData()) + filled, content.getSize() - filled);

        // A read cut short by a signal is retried, not taken as failure.
        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return false;

        // End of file; a file that shrank is kept with the bytes it still holds.
        if (got == 0)
            break;

        filled += static_cast<size_t> (got);
    }

    content.setSize (filled);
    return filled <= measuredBytes;
}
} // namespace

namespace UntrustedXmlFile
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file, size_t maximumBytes)
{
    if (file == juce::File())
        return nullptr;

    // O_NONBLOCK stops the open from waiting on a pipe that has no writer.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return nullptr;

    struct stat status = {};
    juce::MemoryBlock content;
    // The && chain reads only once fstat shows a regular file within the cap.
    const bool readable = ::fstat (fd, &status) == 0 && S_ISREG (status.st_mode)
                          && static_cast<unsigned long long> (status.st_size) <= maximumBytes
                          && readMeasured (fd, static_cast<size_t> (status.st_size), content);
    ::close (fd);

    if (!readable)
        return nullptr;

    return StateDocumentReader::fromText (content.getData(), content.getSize());
}

bool isRegularFile (const juce::File& file)
{
    if (file == juce::File())
        return false;

    std::error_code error;
    const auto status = std::filesystem::status (file.getFullPathName().toStdString(), error);
    return !error && std::filesystem::is_regular_file (status);
}
} // namespace UntrustedXmlFile

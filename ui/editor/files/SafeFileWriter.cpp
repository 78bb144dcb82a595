/*
 * Replaces a file's content so the target holds either all of the old or all of the new content.
 * The data goes into a new hidden file in the same folder, is flushed to the disk and closed, and
 * only then is renamed over the target, after which the folder itself is synced. Any failure
 * removes the temporary file and returns a message naming the step and the system error.
 */
#include "SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::Result failure (const juce::String& what, int error)
{
    return juce::Result::fail (what + ": " + juce::String (std::strerror (error)));
}

// A closed descriptor is never closed twice, and one left open is closed.
class Descriptor
{
public:
    // Owns one descriptor; close reports its own error, which writeTemporary checks since a close
    // can fail after the writes have succeeded.
    explicit Descriptor (int descriptorToOwn) noexcept : fd (descriptorToOwn) { }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }

    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    int get() const noexcept { return fd; }

    // Returns the error of the close, or 0.
    int close() noexcept
    {
        const int result = ::close (fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// A new file with a name no other writer picks, hidden beside the target.
int createTemporaryBeside (const juce::File& target, juce::File& temporary)
{
    juce::Random random;

    // Names such as .song.xml.<hex>.tmp; O_EXCL makes open fail on any existing name, so a
    // collision tries again, any other error ends at once, and 32 collisions end with EEXIST.
    for (int attempt = 0; attempt < 32; ++attempt)
    {
        temporary = target.getSiblingFile ("." + target.getFileName() + "."
                                           + juce::String::toHexString (random.nextInt64()) + ".tmp");
        const int fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd >= 0 || errno != EEXIST)
            return fd;
    }

    errno = EEXIST;
    return -1;
}

int writeAll (int fd, const char* data, size_t numBytes) noexcept
{
    while (numBytes > 0)
    {
        // A write may take fewer bytes than asked or be interrupted by a signal; the loop carries
        // on from where it stopped.
        const auto written = ::write (fd, data, numBytes);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return errno;
        }

        data += written;
        numBytes -= static_cast<size_t> (written);
    }

    return 0;
}

// The entry that a rename puts in the folder is on the disk too, not only the
// file's content. Best effort: not every file system lets a folder be synced.
void syncFolder (const juce::File& folder) noexcept
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0)
    {
        ::fsync (fd);
        ::close (fd);
    }
}

juce::Result writeTemporary (int fd, const struct stat* existing, const void* data, size_t numBytes)
{
    Descriptor file (fd);

    // A replaced regular file keeps its permission bits; a new file keeps the mode that open gave
    // it.
    if (existing != nullptr)
        ::fchmod (file.get(), existing->st_mode & 07777);

    if (const int error = writeAll (file.get(), static_cast<const char*> (data), numBytes))
        return failure ("cannot write the file", error);

    // The content reaches the disk before the rename can make the target name point at it.
    if (::fsync (file.get()) != 0)
        return failure ("cannot write the file to the disk", errno);

    if (const int error = file.close())
        return failure ("cannot write the file", error);

    return juce::Result::ok();
}
} // namespace

namespace SafeFileWriter
{
juce::Result replaceWith (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File())
        return juce::Result::fail ("no file to write");

    const auto folder = target.getParentDirectory();

    if (!folder.isDirectory())
        return juce::Result::fail ("the folder " + folder.getFullPathName() + " does not exist");

    struct stat existing = {};
    const bool targetExists = ::lstat (target.getFullPathName().toRawUTF8(), &existing) == 0;
    const bool replacesRegularFile = targetExists && S_ISREG (existing.st_mode);

    // A directory, device or pipe at the target is refused; a symbolic link is let through, and
    // the rename replaces the link itself rather than the file it points to.
    if (targetExists && !replacesRegularFile && !S_ISLNK (existing.st_mode))
        return juce::Result::fail (target.getFullPathName() + " is not a regular file");

    juce::File temporary;
    const int fd = createTemporaryBeside (target, temporary);

    if (fd < 0)
        return failure ("cannot create a file in " + folder.getFullPathName(), errno);

    auto written = writeTemporary (fd, replacesRegularFile ? &existing : nullptr, data, numBytes);

    // The rename is tried only after a complete write, so a failed write never touches the target.
    if (written.wasOk()
        && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        written = failure ("cannot replace " + target.getFullPathName(), errno);

    if (written.failed())
    {
        ::unlink (temporary.getFullPathName().toRawUTF8());
        return written;
    }

    syncFolder (folder);
    return juce::Result::ok();
}

juce::Result replaceWith (const juce::File& target, const juce::MemoryBlock& content)
{
    return replaceWith (target, content.getData(), content.getSize());
}
} // namespace SafeFileWriter

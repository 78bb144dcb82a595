/*
 * Makes or checks a per-user folder with POSIX calls: mkdir with owner-only access, lstat to
 * confirm that a directory of this user stands there, then any group or other access is closed. On
 * Windows it only makes the folder.
 */
#include "PrivateTempFolder.h"

#if !JUCE_WINDOWS
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateTempFolder
{
juce::File obtain (const juce::File& parent, const juce::String& name)
{
    // A separator, "." or ".." would point outside parent, so such names are refused.
    if (parent == juce::File() || name.isEmpty() || name.containsAnyOf ("/\\") || name == "." || name == "..")
        return {};

    const auto folder = parent.getChildFile (name);

#if JUCE_WINDOWS
    // The temporary folder is the user's own here.
    return folder.createDirectory() ? folder : juce::File();
#else
    const auto path = folder.getFullPathName();

    if (::mkdir (path.toRawUTF8(), S_IRWXU) != 0 && errno != EEXIST)
        return {};

    struct stat status
    {
    };

    // lstat: a link planted at the name is seen as a link, never followed.
    if (::lstat (path.toRawUTF8(), &status) != 0 || !S_ISDIR (status.st_mode) || status.st_uid != ::geteuid())
        return {};

    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod (path.toRawUTF8(), S_IRWXU) != 0)
        return {};

    return folder;
#endif
}

juce::File forExports()
{
#if JUCE_WINDOWS
    const juce::String owner;
#else
    // The effective user id as a suffix, such as -1000, gives each user a folder name of their
    // own.
    const auto owner = "-" + juce::String (static_cast<juce::int64> (::geteuid()));
#endif

    return obtain (juce::File::getSpecialLocation (juce::File::tempDirectory), "Quendril" + owner);
}
} // namespace PrivateTempFolder

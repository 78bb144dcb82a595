/*
 * Turns typed or chosen names into names of files, and tells whether two files are one. legalName
 * strips control characters, lets juce::File::createLegalFileName drop the rest, and then trims
 * spaces and dots from both ends; withLegalName and withExtension build on it. sameFile falls back
 * to the device and inode numbers.
 */
#include "UserFileNames.h"

#include <sys/stat.h>

namespace
{
bool isControlCharacter (juce::juce_wchar c) noexcept
{
    return c < 0x20 || c == 0x7f;
}

juce::String withoutControlCharacters (const juce::String& text)
{
    juce::String result;
    // The input's UTF-8 size is enough, because removing characters only shortens the text.
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (const auto c = p.getAndAdvance(); !isControlCharacter (c))
            result += juce::String::charToString (c);

    return result;
}

bool isTrimmedAtEnds (juce::juce_wchar c) noexcept
{
    return c == '.' || juce::CharacterFunctions::isWhitespace (c);
}
} // namespace

namespace UserFileNames
{
juce::String legalName (const juce::String& typed)
{
    auto name = juce::File::createLegalFileName (withoutControlCharacters (typed));

    // Trimming runs after the illegal characters are gone, so one left at an end by that removal
    // is trimmed too: "..Lead. " becomes "Lead".
    while (name.isNotEmpty() && isTrimmedAtEnds (name[0]))
        name = name.substring (1);

    while (name.isNotEmpty() && isTrimmedAtEnds (name.getLastCharacter()))
        name = name.dropLastCharacters (1);

    return name;
}

juce::File withLegalName (const juce::File& chosen)
{
    if (chosen == juce::File())
        return {};

    const auto name = legalName (chosen.getFileName());

    if (name.isEmpty())
        return {};

    return chosen.getParentDirectory().getChildFile (name);
}

bool hasExtension (const juce::String& fileName, const juce::String& extension)
{
    // The strict length test means a name that is only the extension does not count: for an
    // extension such as ".qdx", the name ".qdx" would get it appended again.
    return fileName.length() > extension.length() && fileName.endsWithIgnoreCase (extension);
}

juce::File withExtension (const juce::File& file, const juce::String& extension)
{
    if (file == juce::File() || hasExtension (file.getFileName(), extension))
        return file;

    return file.getSiblingFile (file.getFileName() + extension);
}

bool sameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;

    struct stat first = {};
    struct stat second = {};

    // Both paths must exist here; a missing file makes the answer false.
    return stat (a.getFullPathName().toRawUTF8(), &first) == 0 && stat (b.getFullPathName().toRawUTF8(), &second) == 0
           && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
} // namespace UserFileNames

/*
 * Accepts a preset path only when std::filesystem sees a regular file after following links and
 * its size is at most StateDocumentReader::maximumTextBytes. Only then are the bytes loaded and
 * handed to StateDocumentReader::fromText.
 */
#include "PresetFileReader.h"

#include "StateDocumentReader.h"

#include <filesystem>

namespace
{
std::filesystem::path pathOf (const juce::File& file)
{
    return std::filesystem::path (file.getFullPathName().toStdString());
}
} // namespace

namespace PresetFileReader
{
bool isRegularFile (const juce::File& file)
{
    // A default File has no path, so it is refused before the filesystem is asked.
    if (file == juce::File())
        return false;

    std::error_code error;
    const auto status = std::filesystem::status (pathOf (file), error);
    return !error && std::filesystem::is_regular_file (status);
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (!isRegularFile (file))
        return nullptr;

    std::error_code error;
    // The size is asked for by path; an error here refuses the file as surely as an oversize does.
    const auto size = std::filesystem::file_size (pathOf (file), error);

    if (error || size > StateDocumentReader::maximumTextBytes)
        return nullptr;

    juce::MemoryBlock content;

    if (!file.loadFileAsData (content))
        return nullptr;

    return StateDocumentReader::fromText (content.getData(), content.getSize());
}
} // namespace PresetFileReader

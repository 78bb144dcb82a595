/*
 * Takes pictures of an editor window from the screen, turns the captured pixels into framework
 * images, and saves them as PNG files. captureWhenSettled runs the message loop between captures
 * so the editor can keep painting while it is polled, and stops once the picture has stopped
 * changing.
 */
#include "WindowShots.h"

namespace
{
constexpr int settledCaptures = 4;
constexpr int captureIntervalMs = 50;

bool samePicture (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes never match. Same-sized images are compared row by row over width
    // times pixel stride, so any padding at the end of a row is ignored.
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < first.height; ++y)
        if (std::memcmp (first.getLinePointer (y), second.getLinePointer (y),
                         static_cast<size_t> (first.width * first.pixelStride))
            != 0)
            return false;

    return true;
}
} // namespace

namespace WindowShots
{
juce::Image toImage (const ScreenCapture::Pixels& pixels)
{
    juce::Image image (juce::Image::ARGB, pixels.width, pixels.height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    // Opaque pixels: the framework's premultiplied ARGB is the plain value.
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy (data.getLinePointer (y), pixels.argb.data() + static_cast<size_t> (y * pixels.width),
                     static_cast<size_t> (pixels.width) * sizeof (std::uint32_t));

    return image;
}

std::optional<juce::Image> capture (const EditorWindow& window)
{
    if (const auto pixels = ScreenCapture::captureWindow (window.nativeWindow()))
        return toImage (*pixels);

    return std::nullopt;
}

std::optional<juce::Image> captureWhenSettled (const EditorWindow& window, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    std::optional<juce::Image> previous;
    int sameInARow = 0;

    while (juce::Time::getMillisecondCounter() < deadline)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (captureIntervalMs);
        auto current = capture (window);

        if (!current.has_value())
        {
            // A failed capture resets the run but keeps the last picture, so the next good capture
            // is still compared with it.
            sameInARow = 0;
            continue;
        }

        sameInARow = previous.has_value() && samePicture (*previous, *current) ? sameInARow + 1 : 0;
        previous = std::move (current);

        // sameInARow counts matches, which is one fewer than the pictures, so with settledCaptures
        // at 4 the fourth identical capture in a row is returned.
        if (sameInARow + 1 >= settledCaptures)
            return previous;
    }

    return std::nullopt;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // FileOutputStream appends to an existing file, so any old file is deleted first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace WindowShots

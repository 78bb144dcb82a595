/*
 * Turns the generated brand bytes back into usable forms: the wordmark SVG into a Drawable, the
 * logo PNG into an image, and the footer stream into a path. makerLogoForWidth shrinks the logo by
 * repeated 2×2 averaging until it is narrower than four times the requested width.
 */
#include "BrandDrawables.h"

#include "BrandData.h"

#include <array>

namespace BrandDrawables
{
std::unique_ptr<juce::Drawable> createWordmark()
{
    const auto bytes = BrandData::wordmarkSvg();
    return juce::Drawable::createFromImageData (bytes.data, bytes.size);
}

namespace
{
juce::Image makerLogoImage()
{
    const auto bytes = BrandData::makerLogoPng();
    // The image cache can hand back the already decoded image on later calls.
    return juce::ImageCache::getFromMemory (bytes.data, static_cast<int> (bytes.size));
}

// Each side is halved, rounding down, with a minimum of 1. Reads are clamped to the last row and
// column. Example: 5×3 becomes 2×1, and output (1,0) averages source (2,0),(3,0),(2,1),(3,1). The
// +2 rounds the mean of the four to nearest. Both images are read as four bytes per pixel.
juce::Image halved (const juce::Image& source)
{
    const int width = juce::jmax (1, source.getWidth() / 2);
    const int height = juce::jmax (1, source.getHeight() / 2);
    juce::Image result (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (result, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            std::array<int, 4> sums {};

            for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
            {
                const auto* pixel = from.getPixelPointer (juce::jmin (2 * x + dx, from.width - 1),
                                                          juce::jmin (2 * y + dy, from.height - 1));

                for (size_t channel = 0; channel < 4; ++channel)
                    sums[channel] += pixel[channel];
            }

            auto* target = to.getPixelPointer (x, y);

            for (size_t channel = 0; channel < 4; ++channel)
                target[channel] = static_cast<juce::uint8> ((sums[channel] + 2) / 4);
        }
    }

    return result;
}
} // namespace

std::unique_ptr<juce::DrawableImage> createMakerLogo()
{
    return std::make_unique<juce::DrawableImage> (makerLogoImage());
}

juce::Image makerLogoForWidth (float pixelWidth)
{
    // Converting to ARGB gives halved the four-channel layout it assumes.
    auto image = makerLogoImage().convertedToFormat (juce::Image::ARGB);

    // Example: a 400-pixel logo for width 60 halves once to 200, since 200 < 240. A one-pixel-wide
    // image stops the loop.
    while (image.isValid() && static_cast<float> (image.getWidth()) >= 4.0f * pixelWidth && image.getWidth() > 1)
        image = halved (image);

    return image;
}

juce::Path footerOutline()
{
    const auto bytes = BrandData::footerOutline();
    juce::Path path;
    path.loadPathFromData (bytes.data, bytes.size);
    return path;
}
} // namespace BrandDrawables

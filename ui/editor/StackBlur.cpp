/*
 * Blurs an image in place with running sums: blur runs blurLine along every row and then down
 * every column, and each pass keeps the nine pixels of its window in a ring with three sums. A
 * pixel therefore costs the same few additions however long the line is. The public functions only
 * pick how many bytes of each pixel are blurred.
 */
#include "StackBlur.h"

#include <array>

namespace
{
constexpr int stackSize = 2 * StackBlur::radius + 1;
// Each output is sum * 328 >> 13, close to sum / 25: a flat line of 200 gives 5000 * 328 =
// 1640000, and 1640000 >> 13 is 200; the largest sum, 25 * 255, still fits in 32 bits once
// multiplied.
constexpr juce::uint32 divisorMultiplier = 328;
constexpr int divisorShift = 13;

// One pass over a line of count pixels, channels bytes each, pixelStep bytes
// apart. Every read is of a pixel this pass has not written yet, except the
// last one, whose value is never used.
template <int channels>
void blurLine (juce::uint8* line, int count, int pixelStep)
{
    const int last = count - 1;
    const auto pixel = [line, pixelStep] (int index) { return line + static_cast<ptrdiff_t> (index) * pixelStep; };

    for (int channel = 0; channel < channels; ++channel)
    {
        const auto read = [&pixel, channel] (int index) { return static_cast<juce::uint32> (pixel (index)[channel]); };

        std::array<juce::uint32, stackSize> stack {};
        const juce::uint32 first = read (0);

        for (int i = 0; i <= StackBlur::radius; ++i)
            stack[static_cast<size_t> (i)] = first;

        // The left half of the window, centre included, starts as five copies of the first pixel
        // weighted 1 to 5, so sum starts at 15 * first and sumOut at their plain total.
        juce::uint32 sum = static_cast<juce::uint32> (StackBlur::radius + 1) * (StackBlur::radius + 2) / 2 * first;
        juce::uint32 sumOut = static_cast<juce::uint32> (StackBlur::radius + 1) * first;
        juce::uint32 sumIn = 0;

        for (int i = 1; i <= StackBlur::radius; ++i)
        {
            const auto value = read (juce::jmin (i, last));
            stack[static_cast<size_t> (StackBlur::radius + i)] = value;
            sum += value * static_cast<juce::uint32> (StackBlur::radius + 1 - i);
            sumIn += value;
        }

        int stackPointer = StackBlur::radius;
        int source = juce::jmin (StackBlur::radius, last);

        for (int x = 0; x < count; ++x)
        {
            // sumOut holds the left half with the centre and sumIn the right half: taking sumOut
            // from sum, then adding sumIn once the new pixel is in, moves every weight one place
            // along.
            pixel (x)[channel] = static_cast<juce::uint8> ((sum * divisorMultiplier) >> divisorShift);
            sum -= sumOut;

            // The slot radius + 1 past the centre holds the leftmost pixel; it is reused for the
            // pixel entering on the right, which repeats the last pixel once the edge is reached.
            auto& oldest = stack[static_cast<size_t> ((stackPointer + StackBlur::radius + 1) % stackSize)];
            sumOut -= oldest;

            if (source < last)
                ++source;

            oldest = read (source);
            sumIn += oldest;
            sum += sumIn;

            stackPointer = (stackPointer + 1) % stackSize;
            const auto centre = stack[static_cast<size_t> (stackPointer)];
            sumOut += centre;
            sumIn -= centre;
        }
    }
}

template <int channels>
void blur (juce::Image& image)
{
    if (image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    jassert (pixels.pixelStride == channels);

    for (int y = 0; y < pixels.height; ++y)
        blurLine<channels> (pixels.getLinePointer (y), pixels.width, pixels.pixelStride);

    for (int x = 0; x < pixels.width; ++x)
        blurLine<channels> (pixels.getPixelPointer (x, 0), pixels.height, pixels.lineStride);
}
} // namespace

namespace StackBlur
{
void blurARGB (juce::Image& image)
{
    blur<4> (image);
}

void blurRGB (juce::Image& image)
{
    blur<3> (image);
}

void blurSingleChannel (juce::Image& image)
{
    blur<1> (image);
}

void blurImage (juce::Image& image)
{
    switch (image.getFormat())
    {
        case juce::Image::ARGB: blurARGB (image); break;
        case juce::Image::RGB: blurRGB (image); break;
        case juce::Image::SingleChannel: blurSingleChannel (image); break;
        case juce::Image::UnknownFormat:
        default: break;
    }
}
} // namespace StackBlur

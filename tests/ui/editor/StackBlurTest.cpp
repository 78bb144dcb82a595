// The about window's backdrop blur: its numbers on small images, and the
// stack arithmetic against the plain definition (each output the 1-2-3-4-5-4-
// 3-2-1 weighted mean of its neighbours, edges repeated, rows then columns).
#include "StackBlur.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
juce::Image singleChannel (int width, int height, const std::vector<int>& values)
{
    // This is a one-byte-per-pixel software image, so the pointer write below sets the whole
    // pixel. Values must stay within 0..255 to survive the cast.
    juce::Image image (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *data.getPixelPointer (x, y) = static_cast<juce::uint8> (values[static_cast<size_t> (y * width + x)]);

    return image;
}

int valueAt (const juce::Image& image, int x, int y, int channel = 0)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // channel indexes bytes in memory order. Expected and actual values are both read this way, so
    // the order doesn't matter to the comparisons.
    return data.getPixelPointer (x, y)[channel];
}

// One line by the definition.
std::vector<int> blurredLine (const std::vector<int>& line)
{
    const int count = static_cast<int> (line.size());
    std::vector<int> result (line.size());

    for (int x = 0; x < count; ++x)
    {
        unsigned sum = 0;

        // The weights 5 − |offset| run 1, 2, 3, 4, 5, 4, 3, 2, 1 and total 25. The clamped index
        // repeats the edge pixel past either end.
        for (int offset = -4; offset <= 4; ++offset)
            sum += static_cast<unsigned> (line[static_cast<size_t> (juce::jlimit (0, count - 1, x + offset))])
                   * static_cast<unsigned> (5 - std::abs (offset));

        // Multiplying by 328 and shifting right by 13 approximates division by 25. A lone 255 at
        // the centre gives 1275 × 328 >> 13 = 51, and at weight 4 it gives 40, as the one-row test
        // expects.
        result[static_cast<size_t> (x)] = static_cast<int> ((sum * 328u) >> 13);
    }

    return result;
}

// The whole image by the definition, channel by channel.
std::vector<int> blurredByDefinition (const juce::Image& image, int channels)
{
    const int width = image.getWidth(), height = image.getHeight();
    // Values are flat, pixel by pixel with the channel innermost, the same layout the comparison
    // loop indexes.
    std::vector<int> values (static_cast<size_t> (width * height * channels));
    const auto index = [&] (int x, int y, int c) { return static_cast<size_t> ((y * width + x) * channels + c); };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                values[index (x, y, c)] = valueAt (image, x, y, c);

    // Rows are blurred first, and the columns read the row-blurred, already rounded values. Both
    // passes therefore round.
    for (int c = 0; c < channels; ++c)
    {
        for (int y = 0; y < height; ++y)
        {
            std::vector<int> line;

            for (int x = 0; x < width; ++x)
                line.push_back (values[index (x, y, c)]);

            const auto blurred = blurredLine (line);

            for (int x = 0; x < width; ++x)
                values[index (x, y, c)] = blurred[static_cast<size_t> (x)];
        }

        for (int x = 0; x < width; ++x)
        {
            std::vector<int> column;

            for (int y = 0; y < height; ++y)
                column.push_back (values[index (x, y, c)]);

            const auto blurred = blurredLine (column);

            for (int y = 0; y < height; ++y)
                values[index (x, y, c)] = blurred[static_cast<size_t> (y)];
        }
    }

    return values;
}
} // namespace

TEST (StackBlur, UniformImagesStayExactlyTheSame)
{
    // A uniform line sums to 25v, and 25v × 328 = 8200v. Shifting that right by 13 gives back v
    // for every v up to 255, since 8200 × 255 < 8192 × 256.
    for (int value = 0; value <= 255; ++value)
    {
        auto image = singleChannel (6, 5, std::vector<int> (30, value));
        StackBlur::blurImage (image);

        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ (valueAt (image, x, y), value) << "value " << value << " at " << x << ", " << y;
    }
}

TEST (StackBlur, OneWhitePixelSpreadsIntoANineByNinePatch)
{
    std::vector<int> values (15 * 15, 0);
    values[7 * 15 + 7] = 255;
    auto image = singleChannel (15, 15, values);

    StackBlur::blurImage (image);

    // The centre row's horizontal values are scaled by the vertical centre weight. For example 51
    // × 5 × 328 >> 13 = 10, and at the edge 10 × 5 × 328 >> 13 = 2.
    const std::vector<int> row { 2, 4, 6, 8, 10, 8, 6, 4, 2 };

    for (int x = 0; x < 15; ++x)
        EXPECT_EQ (valueAt (image, x, 7), x >= 3 && x <= 11 ? row[static_cast<size_t> (x - 3)] : 0) << x;

    EXPECT_EQ (valueAt (image, 7, 7), 10);
    // At a patch corner only weight 1 × 1 applies: 10 × 328 >> 13 = 0.
    EXPECT_EQ (valueAt (image, 3, 3), 0) << "corners of the patch";
    EXPECT_EQ (valueAt (image, 11, 11), 0);
    EXPECT_EQ (valueAt (image, 7, 2), 0) << "outside the patch";

    // The horizontal pass alone, seen through a one-row image.
    std::vector<int> line (15, 0);
    line[7] = 255;
    // With height 1 the vertical pass sees the same pixel 25 times and returns it unchanged, so
    // only the horizontal pass shows.
    auto oneRow = singleChannel (15, 1, line);
    StackBlur::blurImage (oneRow);
    const std::vector<int> expected { 0, 0, 0, 10, 20, 30, 40, 51, 40, 30, 20, 10, 0, 0, 0 };

    for (int x = 0; x < 15; ++x)
        EXPECT_EQ (valueAt (oneRow, x, 0), expected[static_cast<size_t> (x)]) << x;
}

// Random images of awkward sizes, each pixel format: the stack gives exactly
// the definition, edges included.
TEST (StackBlur, MatchesTheWeightedMeanOnEveryFormatAndSize)
{
    // A fixed seed gives the same images on every run, so any failure can be reproduced.
    juce::Random random (42);

    struct Format
    {
        juce::Image::PixelFormat format;
        int channels;
    };

    for (const auto& format :
         { Format { juce::Image::SingleChannel, 1 }, Format { juce::Image::RGB, 3 }, Format { juce::Image::ARGB, 4 } })
    {
        // Sizes smaller than the nine-tap window make the clamped edges cover whole lines.
        for (const auto& [width, height] :
             { std::pair { 1, 1 }, { 1, 7 }, { 7, 1 }, { 3, 3 }, { 2, 9 }, { 17, 5 }, { 9, 9 }, { 40, 23 } })
        {
            SCOPED_TRACE (std::to_string (format.channels) + " channels, " + std::to_string (width) + " x "
                          + std::to_string (height));
            juce::Image image (format.format, width, height, true, juce::SoftwareImageType());

            {
                // This access ends at the closing brace, before the definition reads the pixels
                // and the blur writes them.
                const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        for (int c = 0; c < format.channels; ++c)
                            data.getPixelPointer (x, y)[c] = static_cast<juce::uint8> (random.nextInt (256));
            }

            const auto expected = blurredByDefinition (image, format.channels);
            StackBlur::blurImage (image);

            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < format.channels; ++c)
                        ASSERT_EQ (valueAt (image, x, y, c),
                                   expected[static_cast<size_t> ((y * width + x) * format.channels + c)])
                            << "at " << x << ", " << y << ", channel " << c;
        }
    }
}

// Alpha is blurred like the colours, so premultiplied colours stay no larger
// than their alpha.
TEST (StackBlur, ArgbStaysPremultiplied)
{
    juce::Image image (juce::Image::ARGB, 12, 12, true, juce::SoftwareImageType());
    // For an ARGB image setPixelAt stores premultiplied colour. The half-alpha white pixel
    // therefore starts with each channel no larger than its alpha.
    image.setPixelAt (5, 5, juce::Colour (0xffff8040));
    image.setPixelAt (6, 5, juce::Colour (0x80ffffff));

    StackBlur::blurImage (image);

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < 12; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            EXPECT_LE (pixel->getRed(), pixel->getAlpha());
            EXPECT_LE (pixel->getGreen(), pixel->getAlpha());
            EXPECT_LE (pixel->getBlue(), pixel->getAlpha());
        }
    }

    EXPECT_GT (image.getPixelAt (5, 5).getAlpha(), 0);
    // Pixel (2, 2) is three steps from (5, 5), inside the four-pixel reach. Pixel (0, 0) is five
    // steps away on each axis from (5, 5), and even further from (6, 5).
    EXPECT_GT (image.getPixelAt (2, 2).getAlpha(), 0) << "spread four pixels out";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (StackBlur, EmptyImagesAreLeftAlone)
{
    juce::Image none;
    // A default-constructed image has no pixels, and it must come back still invalid.
    StackBlur::blurImage (none);
    EXPECT_FALSE (none.isValid());
}

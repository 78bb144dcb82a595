#pragma once

#include <juce_graphics/juce_graphics.h>

// A Stack Blur of radius 4 that works on an image in place: a horizontal pass
// over every row, then a vertical pass over every column of the result. Each
// output is the mean of the nine pixels around it weighted 1, 2, 3, 4, 5, 4, 3,
// 2, 1 (pixels beyond an edge count as copies of the edge pixel), rounded down,
// in integer arithmetic: the weight sum 25 is divided as a multiplication by
// 328 and a shift right by 13. Every channel is blurred alike, so an ARGB
// image's premultiplied values stay premultiplied. Allocates nothing.
namespace StackBlur
{
constexpr int radius = 4;

void blurARGB (juce::Image& image);
void blurRGB (juce::Image& image);
void blurSingleChannel (juce::Image& image);

// Chooses the variant by the image's pixel format; other formats and empty
// images are left alone.
void blurImage (juce::Image& image);
} // namespace StackBlur

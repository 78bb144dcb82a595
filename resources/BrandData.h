#pragma once

#include <cstddef>

// The product's wordmark, the maker's logo and the about window's footer line,
// generated at build time by tools/resgen from the interface font.
namespace BrandData
{
struct Bytes
{
    const unsigned char* data;
    size_t size;
};

// An SVG document of 166 x 18 units; its ink lies within the first 120.
Bytes wordmarkSvg() noexcept;

// A PNG image of 251 x 96 pixels, white on transparent.
Bytes makerLogoPng() noexcept;

// One line of text as an outline in the framework's binary path format.
Bytes footerOutline() noexcept;
} // namespace BrandData

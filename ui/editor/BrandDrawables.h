#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The embedded brand drawings, decoded for display.
namespace BrandDrawables
{
// The product wordmark, 166 x 18 units.
std::unique_ptr<juce::Drawable> createWordmark();
// The maker's logo, 251 x 96 pixels, white on transparent.
std::unique_ptr<juce::Drawable> createMakerLogo();
// The about window's footer line as an outline.
juce::Path footerOutline();
} // namespace BrandDrawables

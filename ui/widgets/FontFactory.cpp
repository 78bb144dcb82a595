/*
 * Makes regular fonts by typeface name, sized either by the framework's height or by an em size
 * converted with the embedded font's metrics.
 */
#include "FontFactory.h"

#include "InterfaceFont.h"
#include "TrueTypeMetrics.h"

namespace FontFactory
{
float heightForPointHeight (float pointHeight)
{
    // The metrics are read once, on the first call.
    static const float heightPerEm = readTrueTypeMetrics (InterfaceFont::data(), InterfaceFont::size()).heightPerEm();
    return pointHeight * heightPerEm;
}

juce::Font withPointHeight (const juce::String& typefaceName, float pointHeight)
{
    return withHeight (typefaceName, heightForPointHeight (pointHeight));
}

juce::Font withHeight (const juce::String& typefaceName, float height)
{
    return juce::Font (typefaceName, "Regular", height);
}

juce::Font withKerningFactor (const juce::Font& font, float kerningFactor)
{
    return font.withExtraKerningFactor (kerningFactor);
}
} // namespace FontFactory

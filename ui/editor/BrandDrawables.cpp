#include "BrandDrawables.h"

#include "BrandData.h"

namespace BrandDrawables
{
std::unique_ptr<juce::Drawable> createWordmark()
{
    const auto bytes = BrandData::wordmarkSvg();
    return juce::Drawable::createFromImageData (bytes.data, bytes.size);
}

std::unique_ptr<juce::Drawable> createMakerLogo()
{
    const auto bytes = BrandData::makerLogoPng();
    return juce::Drawable::createFromImageData (bytes.data, bytes.size);
}

juce::Path footerOutline()
{
    const auto bytes = BrandData::footerOutline();
    juce::Path path;
    path.loadPathFromData (bytes.data, bytes.size);
    return path;
}
} // namespace BrandDrawables

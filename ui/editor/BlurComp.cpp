/*
 * Paints its backdrop image stretched over black to fill the component, and hands mouse presses,
 * in local coordinates, to onPress when a callback is set.
 */
#include "BlurComp.h"

BlurComp::BlurComp (juce::ScaledImage image) : backdrop (std::move (image))
{
    setOpaque (true);
}

BlurComp::~BlurComp() = default;

void BlurComp::setBackdrop (juce::ScaledImage image)
{
    backdrop = std::move (image);
    repaint();
}

void BlurComp::paint (juce::Graphics& g)
{
    // Black comes first because the component is opaque, and an invalid image leaves nothing else
    // painted.
    g.fillAll (juce::Colours::black);
    const auto& image = backdrop.getImage();

    if (!image.isValid())
        return;

    g.drawImageTransformed (image, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                       .getTransformToFit (image.getBounds().toFloat(), getLocalBounds().toFloat()));
}

void BlurComp::mouseDown (const juce::MouseEvent& event)
{
    if (onPress != nullptr)
        onPress (event.getPosition());
}

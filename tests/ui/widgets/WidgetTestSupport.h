#pragma once

#include "ComponentRender.h"
#include "DefaultLookScope.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Widgets draw their text with the interface typefaces only while the shared
// base look is the default look, as in the editor.
class WidgetTest : public testing::Test
{
protected:
    DefaultLookScope defaultLook;
};

// A mouse event at the centre of a component, with the given modifier keys.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::ModifierKeys mods = {}, int clicks = 1)
{
    return syntheticMouseEvent (component, component.getLocalBounds().getCentre().toFloat(), mods, clicks);
}

// Something drawn with a graphics context onto a transparent image.
inline juce::Image draw (int width, int height, const std::function<void (juce::Graphics&)>& painter,
                         float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (width) * scale),
                       juce::roundToInt (static_cast<float> (height) * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g);
    return image;
}

// The most opaque pixel of an area (the first found); transparent when the
// area holds no ink.
inline juce::Colour mostOpaqueIn (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour best = juce::Colours::transparentBlack;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > best.getAlpha())
                best = pixel;

    return best;
}

inline bool hasInk (const juce::Image& image, juce::Rectangle<int> area)
{
    return mostOpaqueIn (image, area).getAlpha() > 0;
}

inline bool hasInk (const juce::Image& image)
{
    return hasInk (image, image.getBounds());
}

// Colours compared channel by channel within a tolerance (reading back
// partly transparent pixels rounds).
inline testing::AssertionResult sameColour (juce::Colour actual, juce::Colour expected, int tolerance = 0)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << ", expected "
                                       << expected.toDisplayString (true);
}

// Records what a component asks to repaint: every repaint of the component or
// of any of its children reaches it as an invalidated area. The component takes
// ownership of it (Component::setCachedComponentImage).
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override { }
    bool invalidateAll() override
    {
        everything = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override { }

    void clear()
    {
        areas.clear();
        everything = false;
    }

    std::vector<juce::Rectangle<int>> areas;
    bool everything = false;
};

// Runs the message loop until the condition holds, for at most the timeout.
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

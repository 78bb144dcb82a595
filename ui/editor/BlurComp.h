#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The backdrop behind the about window: opaque black with an image stretched
// over the whole component (the editor's blurred snapshot). It takes the
// presses meant for the editor beneath and hands them to onPress.
class BlurComp : public juce::Component
{
public:
    explicit BlurComp (juce::ScaledImage image = {});
    ~BlurComp() override;

    void setBackdrop (juce::ScaledImage image);
    const juce::ScaledImage& getBackdrop() const noexcept { return backdrop; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

    std::function<void (juce::Point<int>)> onPress;

private:
    juce::ScaledImage backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurComp)
};

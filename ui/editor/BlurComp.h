#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The backdrop behind the about window: opaque black with an image stretched
// over the whole component (the editor's blurred snapshot).
class BlurComp : public juce::Component
{
public:
    explicit BlurComp (juce::ScaledImage image = {});
    ~BlurComp() override;

    void setBackdrop (juce::ScaledImage image);
    const juce::ScaledImage& getBackdrop() const noexcept { return backdrop; }

    void paint (juce::Graphics& g) override;

private:
    juce::ScaledImage backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurComp)
};

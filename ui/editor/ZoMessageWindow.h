#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The about window: a black rounded panel with the product wordmark, the
// version, three lines of credits and a footer line. The editor places and
// scales it; a press anywhere on it closes it.
class ZoMessageWindow : public juce::Component
{
public:
    static constexpr int width = 376;
    static constexpr int height = 246;
    static constexpr float corner = 6.0f;
    static constexpr juce::uint32 backgroundColour = 0xff000000;
    static constexpr juce::uint32 textColour = 0xffffffff;
    static constexpr float textPointHeight = 13.0f;
    static constexpr float minimumHorizontalScale = 0.8f;

    ZoMessageWindow();
    ~ZoMessageWindow() override;

    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    const juce::DrawablePath& getTextShape() const noexcept { return textShape; }

private:
    juce::DrawablePath background;
    juce::DrawablePath textShape;
    std::unique_ptr<juce::Drawable> wordmark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoMessageWindow)
};

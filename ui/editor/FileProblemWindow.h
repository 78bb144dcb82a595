#pragma once

#include "FocusReturn.h"
#include "HoverFadeWidgets.h"
#include "SharedLooks.h"

#include <functional>

// The message that tells the user why a file could not be saved, renamed or
// exported, in the look of the about window: a black rounded panel with a
// title, the reason, and one "OK" button. OK, Return and Escape dismiss it;
// the editor places, scales and removes it. While it is shown it has the
// keyboard: it is modal over the window it lies in, so that a key meant for
// any control of that window comes to it, and it takes the focus, which goes
// back where it was when the message goes.
class FileProblemWindow : public juce::Component
{
public:
    static constexpr int width = 376;
    static constexpr int margin = 24;
    static constexpr int titleHeight = 18;
    static constexpr int titleGap = 12;
    static constexpr int buttonGap = 20;
    static constexpr int buttonWidth = 96;
    static constexpr int buttonHeight = 24;
    static constexpr int maximumReasonLines = 8;
    static constexpr float corner = 6.0f;
    static constexpr float titlePointHeight = 14.0f;
    static constexpr float reasonPointHeight = 13.0f;
    static constexpr float reasonLeading = 3.0f;
    static constexpr float okHoverBrighten = 0.08f;

    struct Colours
    {
        static constexpr juce::uint32 background = 0xff000000;
        static constexpr juce::uint32 title = 0xffffffff;
        static constexpr juce::uint32 reason = 0xb2ffffff;
        static constexpr juce::uint32 okButton = 0xff4d5159;
    };

    // The reason may be long (it names files); it is wrapped, and a path
    // without blanks is broken where the line ends.
    FileProblemWindow (const juce::String& title, const juce::String& reason);
    ~FileProblemWindow() override;

    // Called once, after the call that dismissed the window has returned, so
    // the window may be deleted there.
    std::function<void()> onDismiss;

    // The height that the title, the reason and the button need.
    int getIdealHeight() const noexcept { return idealHeight; }
    juce::Button& getOkButton() noexcept { return okButton; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getReason() const noexcept { return reason; }

    // Once the window is in its place: from now on the keys come to it.
    void takeKeyboard();
    // Before the window is removed: the keys go where they went before.
    void releaseKeyboard();

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool canModalEventBeSentToComponent (const juce::Component* target) override;
    void inputAttemptWhenModal() override;

private:
    juce::GlyphArrangement reasonGlyphs (float top) const;
    void dismiss();

    FocusReturn focusReturn;
    juce::String title, reason;
    Shared<ZoCLAF_OkButton> okButtonLook;
    juce::DrawablePath background;
    juce::DrawablePath titleShape;
    juce::DrawablePath reasonShape;
    AniButton okButton;
    int idealHeight = 0;
    bool dismissed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileProblemWindow)
};

#pragma once

#include "DeferredCalls.h"
#include "HoverFadeWidgets.h"
#include "SharedLooks.h"

#include <functional>
#include <memory>

// The small modal dialog in which the user types a new name for a preset or a
// scale preset. It renames nothing itself: it ends its modal state with 1
// (confirmed, the name field holds a name) or 0 (cancelled), and the opener
// reads the name from it. An empty name cannot be confirmed.
class RenameWindow : public juce::AlertWindow
{
public:
    enum Result
    {
        cancelled = 0,
        confirmed = 1
    };

    struct Colours
    {
        static constexpr juce::uint32 background = 0xff40434a;
        static constexpr juce::uint32 title = 0xb2ffffff;
        static constexpr juce::uint32 text = 0xb2ffffff;
        static constexpr juce::uint32 highlightedText = 0xffffffff;
        static constexpr juce::uint32 field = 0xff1a1b1e;
        static constexpr juce::uint32 hint = 0x80ffffff;
        static constexpr juce::uint32 okButton = 0xff4d5159;
        static constexpr juce::uint32 cancelButton = 0xff40434a;
    };

    static constexpr int width = 292;
    static constexpr int height = 136;
    static constexpr float corner = 4.0f;
    static constexpr int margin = 12;
    static constexpr int titleHeight = 16;
    static constexpr int fieldHeight = 24;
    static constexpr int gap = 24;
    static constexpr int cancelWidth = 68;
    static constexpr int okMaximumWidth = 176;
    static constexpr float titlePointHeight = 13.0f;
    static constexpr float okHoverBrighten = 0.08f;
    static constexpr int focusReleaseDelayMs = 50;
    static constexpr const char* titleText = "Rename Preset";
    static constexpr const char* hintText = "Enter New Preset Name";

    // Puts itself on the desktop (as every alert window does), without a size
    // or a position: the opener gives it both.
    RenameWindow();
    ~RenameWindow() override;

    // Shows a new window in the holder at a screen position, in its modal
    // state and with the keyboard focus. When it closes, the focus goes back
    // where it was, the holder lets the window go, and onClosed gets the
    // result and the typed name. The holder's owner keeps the window until
    // then (or closes it by letting it go, which calls nothing).
    static void open (std::unique_ptr<RenameWindow>& holder, juce::Point<int> screenPosition,
                      std::function<void (int result, const juce::String& name)> onClosed);

    juce::String getNewName() const { return nameEditor.getText(); }
    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // Notes a press on the name field.
    struct PressRecord : juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent&) override { pressed = true; }
        bool pressed = false;
    };

    void confirmIfNamed();

    Shared<ZoCLAF_Base> baseLook;
    Shared<ZoCLAF_OkButton> okButtonLook;
    juce::DrawablePath titleShape;
    juce::TextEditor nameEditor;
    juce::TextButton cancelButton;
    AniButton okButton;
    PressRecord fieldPresses;
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameWindow)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// While a popup of the editor is open (a menu, a call-out box, a window that
// floats over the editor), a transparent guard covers the editor beneath it.
// The press that closes the popup lands on the guard and ends there, with its
// drag and release: it never reaches the control under the pointer. A modal
// popup closes itself at that press (the framework closes it and then hands
// the press on); a popup that is not modal is closed by the guard. The guard
// goes with the release of that press, or at once when the popup closes some
// other way, and the editor repaints what the popup covered. A popup still
// open when the editor changes size is closed: it was placed for the old size.
//
// A guard owns itself: it goes when its popup has closed, or with the editor.
class PopupClickGuard final : public juce::Component, private juce::ComponentListener
{
public:
    static constexpr const char* componentId = "popupguard";

    struct Options
    {
        // Closes the popup; unset, a modal popup leaves its modal state.
        std::function<void()> close;
        // Presses on the components for which this holds go through to them.
        std::function<bool (juce::Component&)> letsThrough;
    };

    // Guards a popup over `covered`: the popup is a child of it or a window of
    // its own.
    static void guard (juce::Component& covered, juce::Component& popup, Options options = {});
    // Guards the menu just shown for a control: the window in front of every
    // other that takes the input.
    static void guardShownMenu (juce::Component& target);
    // What a popup of this control covers: its editor, or outside an editor
    // the window it is in.
    static juce::Component& coveredFor (juce::Component& target);

    ~PopupClickGuard() override;

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    // Follows the pointer over the menu windows while a menu is open, to learn
    // the area its sub-menus cover.
    class MenuAreaWatcher : public juce::MouseListener
    {
    public:
        explicit MenuAreaWatcher (PopupClickGuard& owner) : guard (owner) { }

        void mouseMove (const juce::MouseEvent&) override { guard.noteMenuWindows(); }
        void mouseDrag (const juce::MouseEvent&) override { guard.noteMenuWindows(); }

    private:
        PopupClickGuard& guard;
    };

    PopupClickGuard (juce::Component& covered, juce::Component& popup, Options options);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

    juce::Component* componentBeneath (juce::Point<int> position);
    void noteMenuWindows();
    void closePopup();
    void popupClosed();
    void leave();

    juce::Component& covered;
    juce::Component* popup;
    juce::Component* const popupParent;
    Options options;
    juce::Rectangle<int> coveredScreenArea;
    MenuAreaWatcher menuAreaWatcher { *this };
    bool watchingMenus = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupClickGuard)
};

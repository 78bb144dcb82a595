#pragma once

#include "MessagePump.h"
#include "PluginEditor.h"
#include "ProcessorHarness.h"
#include "StateKeys.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

#include <memory>

// An editor opened on a prepared processor as a host opens one: through the
// processor, which then knows it as its active editor. The processor lives in
// a home folder of its own; the scale stored in its settings file is chosen
// before the editor opens. Closing tells the processor first, as the plug-in
// wrappers do.
class EditorHarness
{
public:
    explicit EditorHarness (float storedScale = 1.0f)
    {
        storeWindowScale (storedScale);
        harness.processor.setEditorFactory (&PluginEditor::create);
    }

    ~EditorHarness() { close(); }

    // Writes the scale into the settings file and has the processor read it
    // again, as a new instance would.
    void storeWindowScale (float scale)
    {
        processor().properties.closeFiles();
        const auto file = PluginSettingState::settingsFileOptions().getDefaultFile();
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                              "  <VALUE name=\"window_scalefactor\" val=\""
                              + juce::String (scale) + "\"/>\n</PROPERTIES>\n");
        processor().loadSettings();
    }

    static juce::File settingsFile() { return PluginSettingState::settingsFileOptions().getDefaultFile(); }

    PluginEditor& open()
    {
        editorObject.reset (dynamic_cast<PluginEditor*> (processor().createEditorIfNeeded()));
        EXPECT_NE (editorObject, nullptr);
        return *editorObject;
    }

    // Opens the editor and waits until it has set itself up: resize rules in
    // place, panels laid out and bound to the main tree.
    PluginEditor& openAndSettle()
    {
        auto& opened = open();
        EXPECT_TRUE (pumpUntil ([&] { return isSetUp(); }));
        return opened;
    }

    bool isSetUp() { return editorObject != nullptr && isSetUp (*editorObject); }

    static bool isSetUp (PluginEditor& editor)
    {
        return editor.getConstrainer()->getFixedAspectRatio() > 0.0
               && editor.getMainPanel().getMenuPanel().getMainTree().isValid();
    }

    void close()
    {
        if (editorObject != nullptr)
        {
            editorObject->removeFromDesktop();
            processor().editorBeingDeleted (editorObject.get());
            editorObject.reset();
        }
    }

    PluginProcessor& processor() noexcept { return harness.processor; }
    PluginEditor& editor() { return *editorObject; }
    MainPanel& mainPanel() { return editorObject->getMainPanel(); }
    ProcessorHarness& processorHarness() noexcept { return harness; }

    juce::var tree (const char* key) { return processor().mainTree.getProperty (key); }

    // Puts the editor on the screen as a window of its own (the private X
    // server of the test process), and waits until it is showing.
    void showOnScreen (juce::Point<int> position = { 0, 0 })
    {
        editorObject->setTopLeftPosition (position);
        editorObject->addToDesktop (0);
        editorObject->setVisible (true);
        EXPECT_TRUE (pumpUntil ([this] { return editorObject->isShowing(); }));
    }

private:
    ProcessorHarness harness;
    std::unique_ptr<PluginEditor> editorObject;
};

// A mouse event at a point of a component, in its own coordinates.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return syntheticMouseEvent (component, position, mods);
}

// Moves the pointer of the test's X server to a point of the screen with a
// real pointer event (xdotool); returns whether that worked.
inline bool movePointerTo (juce::Point<int> screenPoint)
{
    juce::ChildProcess xdotool;

    if (!xdotool.start (
            juce::StringArray { "xdotool", "mousemove", juce::String (screenPoint.x), juce::String (screenPoint.y) },
            0))
        return false;

    return pumpUntil ([&] { return !xdotool.isRunning(); }) && xdotool.getExitCode() == 0;
}

// A toggle button's click done at once rather than posted: the toggle flips,
// then the click handler runs, as for a click of the mouse.
inline void clickNow (juce::Button& button)
{
    button.setToggleState (!button.getToggleState(), juce::sendNotificationSync);

    if (button.onClick != nullptr)
        button.onClick();
}

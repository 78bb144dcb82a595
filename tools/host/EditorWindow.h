#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A window of the host's own that holds a hosted plug-in's editor, as a DAW
// shows a plug-in window: it takes the editor's size and follows it when the
// editor resizes itself. The native title bar keeps the window's inside
// exactly the editor (and gives none on a bare X server).
class EditorWindow : public juce::DocumentWindow
{
public:
    // Opens the plug-in's editor and shows the window at the given position.
    EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> position = { 0, 0 });
    ~EditorWindow() override;

    void closeButtonPressed() override;
    bool wasClosed() const noexcept { return closed; }

    // Null when the plug-in has no editor.
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor; }
    // The native window (an X window id); 0 before the window is on screen.
    unsigned long nativeWindow() const;

private:
    juce::AudioProcessorEditor* editor = nullptr;
    bool closed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorWindow)
};

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A window of the host's own that holds a hosted plug-in's editor, as a DAW
// shows a plug-in window: it takes the editor's size and follows it when the
// editor resizes itself. The native title bar keeps the window's inside
// exactly the editor (and gives none on a bare X server).
class EditorWindow : public juce::DocumentWindow
{
public:
    // When a window shows relative to its editor's making.
    enum class Placing
    {
        afterTheEditor, // the editor is made, then the window shows with it
        beforeTheEditor // the window shows first, then takes the editor (a DAW restoring a window where it was)
    };

    // Opens the plug-in's editor and shows the window at the given position.
    // A host scale above 1 shows the editor larger, as a host does on a
    // display of high density: the plug-in is told the scale.
    EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> position = { 0, 0 }, float hostScale = 1.0f,
                  Placing placing = Placing::afterTheEditor);
    ~EditorWindow() override;

    void closeButtonPressed() override;
    void resized() override;
    // Every size the window has had on the screen, from the first, in order.
    const std::vector<juce::Point<int>>& getSizesShown() const noexcept { return sizesShown; }
    bool wasClosed() const noexcept { return closed; }

    // Null when the plug-in has no editor.
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor; }
    // The native window (an X window id); 0 before the window is on screen.
    unsigned long nativeWindow() const;

private:
    static constexpr int placeholderSize = 100; // a window made before its editor, until it takes the editor's size

    void noteSizeShown();

    juce::AudioProcessorEditor* editor = nullptr;
    bool closed = false;
    std::vector<juce::Point<int>> sizesShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorWindow)
};

#include "EditorWindow.h"

EditorWindow::EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> position)
    : juce::DocumentWindow (plugin.getName() + " (" + plugin.getPluginDescription().pluginFormatName + ")",
                            juce::Colours::black, juce::DocumentWindow::closeButton, false)
{
    setUsingNativeTitleBar (true);
    editor = plugin.createEditorIfNeeded();

    if (editor != nullptr)
    {
        setContentNonOwned (editor, true);
        setResizable (editor->isResizable(), false);
    }

    setTopLeftPosition (position);
    addToDesktop();
    setVisible (true);
}

EditorWindow::~EditorWindow()
{
    // The plug-in is told before its editor goes, as every host does.
    if (editor != nullptr)
    {
        clearContentComponent();
        editor->processor.editorBeingDeleted (editor);
        delete editor;
    }
}

void EditorWindow::closeButtonPressed()
{
    closed = true;
}

unsigned long EditorWindow::nativeWindow() const
{
    if (auto* peer = getPeer())
        return static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()));

    return 0;
}

#include "EditorWindow.h"

EditorWindow::EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> position, float hostScale)
    : juce::DocumentWindow (plugin.getName() + " (" + plugin.getPluginDescription().pluginFormatName + ")",
                            juce::Colours::black, juce::DocumentWindow::closeButton, false)
{
    setUsingNativeTitleBar (true);
    editor = plugin.createEditorIfNeeded();

    if (editor != nullptr)
    {
        editor->setScaleFactor (hostScale);
        setContentNonOwned (editor, true);
        // Asked once, when the window is made, as DAWs do.
        setResizable (editor->isResizable(), false);
    }

    setTopLeftPosition (position);
    addToDesktop();
    noteSizeShown();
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

void EditorWindow::resized()
{
    juce::DocumentWindow::resized();

    if (isOnDesktop())
        noteSizeShown();
}

void EditorWindow::noteSizeShown()
{
    const juce::Point<int> size (getWidth(), getHeight());

    if (sizesShown.empty() || sizesShown.back() != size)
        sizesShown.push_back (size);
}

unsigned long EditorWindow::nativeWindow() const
{
    if (auto* peer = getPeer())
        return static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()));

    return 0;
}

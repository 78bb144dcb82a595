#include "EditorWindow.h"

EditorWindow::EditorWindow (juce::AudioPluginInstance& plugin, juce::Point<int> position, float hostScale,
                            Placing placing)
    : juce::DocumentWindow (plugin.getName() + " (" + plugin.getPluginDescription().pluginFormatName + ")",
                            juce::Colours::black, juce::DocumentWindow::closeButton, false)
{
    setUsingNativeTitleBar (true);

    if (placing == Placing::beforeTheEditor)
    {
        setBounds (position.x, position.y, placeholderSize, placeholderSize);
        addToDesktop();
        setVisible (true);
    }

    editor = plugin.createEditorIfNeeded();

    if (editor != nullptr)
    {
        editor->setScaleFactor (hostScale);
        setContentNonOwned (editor, true);

        // Asked once, when the window is made, as DAWs do; a window made
        // before its editor keeps the frame it was made with.
        if (placing == Placing::afterTheEditor)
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

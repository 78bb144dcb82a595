#include "PluginEditor.h"

#include "EditorLayout.h"
#include "HostResizing.h"
#include "OverwriteQuestion.h"
#include "PluginProcessor.h"
#include "StackBlur.h"
#include "StateKeys.h"

namespace
{
constexpr const char* presetNotSaved = "The preset was not saved";
constexpr const char* presetNotRenamed = "The preset was not renamed";
} // namespace

PluginEditor::PluginEditor (PluginProcessor& owner, juce::ValueTree tree, GlobalData& globalData,
                            juce::UndoManager& undo)
    : juce::AudioProcessorEditor (owner), pluginProcessor (owner), undoManager (undo), mainTree (tree),
      presetLibrary (owner)
{
    setWantsKeyboardFocus (true);
    // What a host shows of its own window around the editor takes this colour.
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (backgroundColour));

    mainPanel = std::make_unique<MainPanel> (pluginProcessor.parameters, mainTree, globalData, undoManager);
    addAndMakeVisible (*mainPanel);

    // Its size for the layout (fitting the display), limits, shape, resize
    // corner and whether the host may resize it, all from the start: a host
    // asks how large the window is and whether it may resize it as soon as the
    // editor exists, and keeps what it was told.
    const auto opening =
        EditorLayout::openingSize (pluginProcessor.windowScale, EditorLayout::logicalHeight (mainTree));
    setSize (opening.x, opening.y);
    applyLayout (getWidth());

    blur.setVisible (false);
    // The backdrop lies over the main panel at the same logical size: a press
    // on the wordmark closes the about window again.
    blur.onPress = [this] (juce::Point<int> position)
    {
        if (MainPanel::isAboutArea (position))
            closeMessageWindow();
    };

    deferred.schedule (bindPanelsDelayMs,
                       [this]
                       {
                           mainPanel->setMainTree (mainTree);
                           handleCommandMessage (PluginProcessor::undoButtonsCommand);
                       });
}

PluginEditor::~PluginEditor()
{
    for (const auto id : { scaleRefreshTimer, undoButtonsTimer, backdropTimer })
        stopTimer (id);

    undoManager.removeChangeListener (this);
}

juce::AudioProcessorEditor* PluginEditor::create (PluginProcessor& owner)
{
    return new PluginEditor (owner, owner.mainTree, owner.globalData, owner.undoManager);
}

void PluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

// The display the window is on, or before it is on one the display a host
// puts a new window on. A machine without a display has none.
std::optional<int> PluginEditor::tallestFittingHeight() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display =
        getPeer() != nullptr ? displays.getDisplayForRect (getScreenBounds()) : displays.getPrimaryDisplay();

    if (display == nullptr)
        return std::nullopt;

    // A host that scales its plug-in windows shows this one larger than its size.
    const auto hostScale = juce::Component::getApproximateScaleFactorForComponent (this);
    auto tallest = EditorLayout::tallestFitting (display->userArea.getHeight(), hostScale);

    // Dragged by its resize corner, the window grows no further down than the
    // display reaches from where it lies: the corner stays where the pointer
    // can take it. Nothing else is held to that: a window that opens where
    // its host puts it is laid out at its stored size.
    if (tallest.has_value() && resizableCorner != nullptr && resizableCorner->isMouseButtonDown())
        tallest = juce::jmin (*tallest, EditorLayout::tallestReachable (display->userArea.getBottom() - getScreenY(),
                                                                        hostScale, laidOutHeight));

    return tallest;
}

int PluginEditor::widthFittingTheDisplay (int width, int logicalHeight) const
{
    if (const auto tallest = tallestFittingHeight())
        if (const auto fitting = EditorLayout::widthFitting (width, logicalHeight, *tallest))
            return *fitting;

    return width;
}

bool PluginEditor::fitToWorkArea()
{
    if (widthFittingTheDisplay (getWidth(), EditorLayout::logicalHeight (mainTree)) == getWidth())
        return false;

    applyLayout (getWidth()); // lays out again at the fitting size
    return true;
}

// The work area is known once the window is on a screen, which a host may do
// long after it made the editor: the window fits it as soon as it is there
// (after the host's own steps of showing it).
void PluginEditor::parentHierarchyChanged()
{
    auto* peer = getPeer();

    if (peer == nullptr || peer == fittedPeer)
        return;

    fittedPeer = peer;
    juce::MessageManager::callAsync (
        [editor = SafePointer<PluginEditor> (this)]
        {
            if (editor != nullptr)
                editor->fitToWorkArea();
        });
}

void PluginEditor::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    fitToWorkArea();
}

void PluginEditor::resized()
{
    if (fitToWorkArea())
        return;

    scale = static_cast<float> (getWidth()) / static_cast<float> (EditorLayout::baseWidth);
    pluginProcessor.setWindowScale (scale);

    const auto* sizeRules = getConstrainer();
    const double aspect = sizeRules != nullptr ? sizeRules->getFixedAspectRatio() : 0.0;

    if (aspect > 0.0)
    {
        const int contentHeight = EditorLayout::contentHeightForAspect (aspect);

        // The transform first: the panel's layout picks the logo's image for
        // the scale, and lays out again when only the scale changed.
        const juce::Rectangle<int> contentBounds (0, 0, EditorLayout::baseWidth, contentHeight);
        const bool sameBounds = mainPanel->getBounds() == contentBounds;

        for (auto* content : std::initializer_list<juce::Component*> { mainPanel.get(), &blur })
        {
            content->setTransform (juce::AffineTransform::scale (scale));
            content->setBounds (contentBounds);
        }

        if (sameBounds)
            mainPanel->resized();
    }

    if (messageWindow != nullptr)
        placeMessageWindow();

    if (fileProblemWindow != nullptr)
        placeFileProblemWindow();

    laidOutHeight = getHeight();
}

void PluginEditor::applyResizeLimits (int logicalHeight)
{
    const auto limits = EditorLayout::resizeLimits (logicalHeight);
    setResizeLimits (limits.minimumWidth, limits.minimumHeight, limits.maximumWidth, limits.maximumHeight);
    // Setting limits reports the window to the host as resizable: put the
    // host's say back.
    setResizable (HostResizing::currentHostMayResize(), true);
}

void PluginEditor::updateLayoutFromState()
{
    applyLayout (getWidth());
}

void PluginEditor::applyLayout (int width)
{
    const int logicalHeight = EditorLayout::logicalHeight (mainTree);
    const auto limits = EditorLayout::resizeLimits (logicalHeight);
    // A host may hold the window at a passing size of its own (a window of
    // one pixel while it embeds it): the layout never asks for less than the
    // smallest window.
    const int fittingWidth =
        widthFittingTheDisplay (juce::jlimit (limits.minimumWidth, limits.maximumWidth, width), logicalHeight);
    const int height = EditorLayout::heightForWidth (fittingWidth, logicalHeight);

    applyResizeLimits (logicalHeight);
    getConstrainer()->setFixedAspectRatio (EditorLayout::aspectRatioFor (fittingWidth, height));

    // The content is laid out again also when the window keeps its size.
    if (getWidth() == fittingWidth && getHeight() == height)
        resized();
    else
        setSize (fittingWidth, height);
}

void PluginEditor::handleCommandMessage (int commandId)
{
    switch (commandId)
    {
        case PluginProcessor::rebindCommand:
            mainPanel->setMainTree (pluginProcessor.mainTree);
            mainTree = pluginProcessor.mainTree;
            isStepLockModeOn();
            break;

        case PluginProcessor::relayoutCommand:
            mainPanel->showParameterValues();
            mainPanel->resized();
            mainPanel->getBottomPanel().rebindAfterStateLoad();
            updateLayoutFromState();
            break;

        case PluginProcessor::undoButtonsCommand:
            followUndoManager();
            startTimer (undoButtonsTimer, followUndoManagerDelayMs);
            break;

        case PluginProcessor::playheadsMovedCommand: playheadClock->wake(); break;

        default: break;
    }
}

// The buttons follow every change of the undo manager; the refresh itself runs
// once per change, so nothing polls while nothing changes.
void PluginEditor::followUndoManager()
{
    if (!followingUndoManager)
    {
        undoManager.addChangeListener (this);
        followingUndoManager = true;
    }
}

void PluginEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    startTimer (undoButtonsTimer, undoButtonsRefreshMs);
}

void PluginEditor::refreshUndoButtons()
{
    mainPanel->getMenuPanel().setUndoRedoEnabled ({ undoManager.canUndo(), undoManager.canRedo() });
}

void PluginEditor::timerCallback (int timerId)
{
    stopTimer (timerId);

    switch (timerId)
    {
        case scaleRefreshTimer: mainPanel->getBottomPanel().refreshAfterUndo(); break;
        case undoButtonsTimer: refreshUndoButtons(); break;
        case backdropTimer: showBlurBackdrop(); break;
        default: break;
    }
}

void PluginEditor::undoOrRedo (bool redo)
{
    const bool performed =
        redo ? undoManager.canRedo() && undoManager.redo() : undoManager.canUndo() && undoManager.undo();

    if (performed)
    {
        startTimer (scaleRefreshTimer, scaleRefreshDelayMs);
        // The step may have hidden or shown the bottom panel.
        updateLayoutFromState();
    }

    startTimer (undoButtonsTimer, undoButtonsRefreshMs);
}

bool PluginEditor::isStepLockModeOn()
{
    stepLockMode = EditorLayout::readFlag (mainTree.getProperty (StateKeys::stepLockMode)) > 0;
    return stepLockMode;
}

std::array<bool, 4> PluginEditor::getMuteStates() const
{
    std::array<bool, 4> muted {};

    for (size_t lane = 0; lane < muted.size(); ++lane)
        if (const auto* value =
                pluginProcessor.parameters.getRawParameterValue (pluginProcessor.muteParameterIds[lane]))
            muted[lane] = value->load() > 0.5f;

    return muted;
}

int PluginEditor::getAdvanceMode() const
{
    const auto& id = pluginProcessor.parameterIds[ParameterIndex::advanceMode];

    if (const auto* value = pluginProcessor.parameters.getRawParameterValue (id))
        return static_cast<int> (value->load());

    return 0;
}

void PluginEditor::takeBlurSnapshot()
{
    blurSnapshot = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    StackBlur::blurImage (blurSnapshot);
}

void PluginEditor::showMessageWindow()
{
    if (messageWindow != nullptr)
    {
        closeMessageWindow();
        return;
    }

    messageWindow = std::make_unique<ZoMessageWindow>();
    takeBlurSnapshot();
    addAndMakeVisible (*messageWindow);
    placeMessageWindow();
    messageWindow->setAlwaysOnTop (true);
    startTimer (backdropTimer, backdropDelayMs);
}

// Horizontally centred, aboutWindowTop logical units below the top, at the
// editor's scale.
void PluginEditor::placeMessageWindow()
{
    const int editorWidth = getWidth();
    const float top = aboutWindowTop * scale;
    messageWindow->setBounds (editorWidth / 2 - ZoMessageWindow::width / 2, static_cast<int> (top),
                              ZoMessageWindow::width, ZoMessageWindow::height);
    messageWindow->setTransform (
        juce::AffineTransform::scale (scale, scale, static_cast<float> (editorWidth) / 2.0f, top));
}

// Only while the about window is open: closed before the backdrop came up, it
// must not leave a backdrop that covers the whole editor.
void PluginEditor::showBlurBackdrop()
{
    if (messageWindow == nullptr)
        return;

    blur.setBackdrop (juce::ScaledImage (blurSnapshot, scale));
    addAndMakeVisible (blur);
}

void PluginEditor::closeMessageWindow()
{
    stopTimer (backdropTimer);

    if (messageWindow != nullptr)
    {
        removeChildComponent (messageWindow.get());
        messageWindow->setVisible (false);
        messageWindow.reset();
    }

    removeBlurBackdrop();
}

void PluginEditor::removeBlurBackdrop()
{
    if (blur.isVisible())
        removeChildComponent (&blur);
}

void PluginEditor::tellFolderNotOpened (const juce::String& title, const juce::File& folder)
{
    showFileProblem (title, "Open \"" + folder.getFullPathName() + "\" in a file manager");
}

void PluginEditor::tellIfFailed (const FileOperationResult& result, const juce::String& failedTitle)
{
    if (result.error.isNotEmpty())
        showFileProblem (result.succeeded() ? "The old file is still there" : failedTitle, result.error);
}

// The backdrop comes up at once: it also keeps every click off the panels
// until the message is dismissed.
void PluginEditor::showFileProblem (const juce::String& title, const juce::String& reason)
{
    closeMessageWindow();
    closeFileProblem();

    fileProblemWindow = std::make_unique<FileProblemWindow> (title, reason);
    const SafePointer<PluginEditor> editor (this);
    fileProblemWindow->onDismiss = [editor]
    {
        if (editor != nullptr)
            editor->closeFileProblem();
    };

    takeBlurSnapshot();
    blur.setBackdrop (juce::ScaledImage (blurSnapshot, scale));
    addAndMakeVisible (blur);
    addAndMakeVisible (*fileProblemWindow);
    placeFileProblemWindow();
    fileProblemWindow->setAlwaysOnTop (true);
    fileProblemWindow->takeKeyboard();
}

// Centred in the editor, at the editor's scale.
void PluginEditor::placeFileProblemWindow()
{
    const auto size = juce::Point<int> (FileProblemWindow::width, fileProblemWindow->getIdealHeight());
    const int top = juce::jmax (
        0, static_cast<int> ((static_cast<float> (getHeight()) - static_cast<float> (size.y) * scale) / 2.0f));
    fileProblemWindow->setBounds (getWidth() / 2 - size.x / 2, top, size.x, size.y);
    fileProblemWindow->setTransform (
        juce::AffineTransform::scale (scale, scale, static_cast<float> (getWidth()) / 2.0f, static_cast<float> (top)));
}

void PluginEditor::closeFileProblem()
{
    if (fileProblemWindow == nullptr)
        return;

    fileProblemWindow->releaseKeyboard();
    removeChildComponent (fileProblemWindow.get());
    fileProblemWindow.reset();
    removeBlurBackdrop();
}

void PluginEditor::openRenameWindow (std::function<void (const juce::String&)> onConfirmed)
{
    const SafePointer<PluginEditor> editor (this);
    RenameWindow::open (renameWindow, getScreenPosition() + juce::Point<int> (renameWindowOffsetX, renameWindowOffsetY),
                        [editor, onConfirmed = std::move (onConfirmed)] (int result, const juce::String& name)
                        {
                            if (editor != nullptr && result == RenameWindow::confirmed && onConfirmed != nullptr)
                                onConfirmed (name);
                        });
}

void PluginEditor::stepPreset (bool next)
{
    presetLibrary.step (next);
}

juce::PopupMenu::Options PluginEditor::presetMenuOptions (juce::Component& anchor)
{
    return juce::PopupMenu::Options()
        .withTargetComponent (&anchor)
        .withTargetScreenArea (anchor.getScreenBounds().translated (0, -presetMenuLift))
        .withMinimumWidth (presetMenuMinimumWidth)
        .withStandardItemHeight (presetMenuItemHeight)
        .withMaximumNumColumns (presetMenuColumns);
}

void PluginEditor::openPresetMenu (juce::Component& anchor)
{
    menus.show (presetLibrary.buildPresetMenu(), presetMenuOptions (anchor),
                [this] (int result) { presetLibrary.loadFromMenu (result); });
}

void PluginEditor::openGlobalMenu (juce::Component& anchor)
{
    menus.show (presetLibrary.buildCommandMenu(), presetMenuOptions (anchor),
                [this] (int result) { menuHandler (result); });
}

void PluginEditor::menuHandler (int result)
{
    switch (result)
    {
        case PresetLibrary::newPresetId:
            presetLibrary.newPreset (
                [this] { mainPanel->getBottomPanel().getScalePanel().getScaleType1Panel().initializeScale(); });
            break;

        case PresetLibrary::openPresetId: openPresetFileDialog(); break;

        case PresetLibrary::savePresetId:
        {
            const auto saved = presetLibrary.save();

            if (saved.outcome == FileOutcome::needsFileChoice)
                openPresetSaveDialog();
            else
                tellIfFailed (saved, presetNotSaved);

            break;
        }

        case PresetLibrary::savePresetAsId: openPresetSaveDialog(); break;
        case PresetLibrary::saveAsDefaultId:
            tellIfFailed (presetLibrary.saveAsDefault(), "The default preset was not saved");
            break;

        case PresetLibrary::renameId:
            if (presetLibrary.canRename())
                openPresetRenameWindow();
            break;

        case PresetLibrary::openPresetFolderId:
            presetLibrary.openPresetFolder (
                [editor = SafePointer<PluginEditor> (this)] (const juce::File& folder)
                {
                    if (editor != nullptr)
                        editor->tellFolderNotOpened ("The preset folder could not be opened", folder);
                });
            break;

        case PresetLibrary::setPresetFolderId: pluginProcessor.selectPresetFolderLocation(); break;
        default: presetLibrary.loadFromMenu (result); break;
    }
}

// The dialogs are windows of their own (no parent): the editor may be too
// small at its smaller scales to hold one.
void PluginEditor::openPresetFileDialog()
{
    fileChooser = std::make_unique<juce::FileChooser> (PresetLibrary::openDialogTitle, presetLibrary.openDialogFolder(),
                                                       presetLibrary.presetWildcard(), true);
    const SafePointer<PluginEditor> editor (this);
    fileChooser->launchAsync (PresetLibrary::openDialogFlags,
                              [editor] (const juce::FileChooser& chooser)
                              {
                                  if (editor != nullptr)
                                      editor->presetFileChosen (chooser.getResult());
                              });
}

void PluginEditor::presetFileChosen (const juce::File& file)
{
    presetLibrary.load (file);
}

void PluginEditor::openPresetSaveDialog()
{
    fileChooser = std::make_unique<juce::FileChooser> (PresetLibrary::saveDialogTitle, presetLibrary.saveDialogFolder(),
                                                       PresetLibrary::saveDialogPattern, true);
    const SafePointer<PluginEditor> editor (this);
    fileChooser->launchAsync (PresetLibrary::saveDialogFlags,
                              [editor] (const juce::FileChooser& chooser)
                              {
                                  if (editor != nullptr)
                                      editor->presetSaveAsChosen (chooser.getResult());
                              });
}

void PluginEditor::presetSaveAsChosen (const juce::File& chosen)
{
    confirmPresetOverwrite (presetLibrary.saveAs (chosen), presetNotSaved,
                            [this, chosen] { return presetLibrary.saveAs (chosen, Overwrite::allowed); });
}

void PluginEditor::openPresetRenameWindow()
{
    const SafePointer<PluginEditor> editor (this);
    openRenameWindow (
        [editor] (const juce::String& typedName)
        {
            if (editor != nullptr)
                editor->renamePresetTo (typedName);
        });
}

void PluginEditor::renamePresetTo (const juce::String& typedName)
{
    confirmPresetOverwrite (presetLibrary.rename (typedName), presetNotRenamed,
                            [this, typedName] { return presetLibrary.rename (typedName, Overwrite::allowed); });
}

void PluginEditor::confirmPresetOverwrite (const FileOperationResult& result, const juce::String& failedTitle,
                                           std::function<FileOperationResult()> overwrite)
{
    if (result.outcome != FileOutcome::targetExists)
    {
        tellIfFailed (result, failedTitle);
        return;
    }

    const SafePointer<PluginEditor> editor (this);
    OverwriteQuestion::ask (menus, mainPanel->getMenuPanel().getButton (MenuPanel::presetMenu), result.file,
                            [editor, failedTitle, overwrite = std::move (overwrite)]
                            {
                                const auto overwritten = overwrite();

                                if (editor != nullptr)
                                    editor->tellIfFailed (overwritten, failedTitle);
                            });
}

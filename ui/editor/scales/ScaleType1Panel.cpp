/*
 * Builds the scale editor panel: twelve key toggles, root key and scale order boxes bound to the
 * main tree, a scale lock bound to the scale tree, and a name selector and scale menu that go
 * through the ScalePresetLibrary. Most work is deferred through a MultiTimer: clicks, box changes
 * and state loads only start timers, and timerCallback then stores the keys, relights them from
 * the engine's scale data or refreshes everything. The panel shares mainTree and scaleTree with
 * the rest of the program, and re-finds scaleTree whenever the main tree may have changed it.
 * File, folder and rename dialogs run asynchronously and reach the panel back only through
 * SafePointers.
 */
#include "ScaleType1Panel.h"

#include "ClickOnlyMenuItem.h"
#include "FontFactory.h"
#include "GlobalData.h"
#include "KeyboardFocus.h"
#include "OverwriteQuestion.h"
#include "PathFitting.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "StateKeys.h"
#include "TreeBindings.h"

namespace
{
// Brighten amounts for the Ani widgets' onBrighten/offBrighten (or brighten on combo boxes); each
// pair belongs to one widget kind set up in the constructor.
constexpr float keyOnBrighten = 0.2f;
constexpr float keyOffBrighten = 0.07f;
constexpr float editOnBrighten = 0.001f;
constexpr float editOffBrighten = 0.045f;
constexpr float menuOnBrighten = 0.001f;
constexpr float menuOffBrighten = 0.05f;
constexpr float accentOnBrighten = 0.19f;
constexpr float boxOffBrighten = 0.05f;
constexpr float comboBrighten = 0.065f;
// Stored on the root key box under the "arrowsize" property at construction.
constexpr double rootArrowSize = 0.33;
const juce::Identifier arrowSize { "arrowsize" };
// Passed as failedTitle to showSavedName when a save or a rename fails.
constexpr const char* scaleNotSaved = "The scale was not saved";
constexpr const char* scaleNotRenamed = "The scale was not renamed";

// The scale folder lives in the processor's settings; the parameter state is
// the panel's way to its processor.
PluginSettingState& settingsOf (juce::AudioProcessorValueTreeState& parameters)
{
    // A reference dynamic_cast throws std::bad_cast unless the parameters belong to a
    // PluginProcessor.
    return dynamic_cast<PluginProcessor&> (parameters.processor);
}

// Lays out the text "SCALE" at the origin; resized() fits the outline into Layout::title,
// rebuilding it on every resize.
juce::Path titleOutline()
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (FontFactory::withPointHeight ("Medium", 20.0f), "SCALE", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}
} // namespace

ScaleType1Panel::ScaleType1Panel (juce::AudioProcessorValueTreeState& parameters, GlobalData& globalData,
                                  juce::ValueTree tree, juce::UndoManager& undo)
    : mainTree (tree), data (globalData), undoManager (undo), library (settingsOf (parameters))
{
    // The scale lock is bound to this tree only by attachScaleTree, not here.
    scaleTree = ScaleKeys::findOrCreateScaleTree (mainTree);

    titleShape.setFill (juce::Colour (Colours::title));
    addAndMakeVisible (titleShape);

    // Buttons are indexed by semitone, 0 being C, matching noteNames.
    for (int semitone = 0; semitone < ScaleKeys::numKeys; ++semitone)
        setUpKeyButton (keyButtons[static_cast<size_t> (semitone)], semitone);

    setUpIconButton (editModeButton, "pen", "Enter the scale edit mode.");
    editModeButton.setClickingTogglesState (true);
    editModeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::iconOn));
    editModeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::accent));
    editModeButton.onBrighten = editOnBrighten;
    editModeButton.offBrighten = editOffBrighten;
    // Toggling edit mode switches the keys' enablement and labels at once, without a timer.
    editModeButton.onClick = [this] { refreshEditMode(); };

    addAndMakeVisible (rootShiftButton);
    rootShiftButton.setButtonText ("Root Shift");
    rootShiftButton.setTooltip ("Root SHift");
    rootShiftButton.setLookAndFeel (&dirButtonLook.get());
    rootShiftButton.setClickingTogglesState (true);
    // Besides this button, the scale menu's root shift item also flips it.
    KeyboardFocus::keepOff (rootShiftButton);

    addAndMakeVisible (scaleSelector);
    scaleSelector.setName ("Preset");
    scaleSelector.setButtonText ("Preset");
    scaleSelector.setLookAndFeel (&selectorLook.get());
    scaleSelector.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::accent));
    scaleSelector.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::box));
    scaleSelector.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::selectorText));
    scaleSelector.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::selectorText));
    scaleSelector.onColour = juce::Colour (Colours::accent);
    scaleSelector.offColour = juce::Colour (Colours::box);
    scaleSelector.onBrighten = accentOnBrighten;
    scaleSelector.offBrighten = boxOffBrighten;
    scaleSelector.setTooltip ("Select the scale.");
    scaleSelector.onClick = [this] { openScaleSelectMenu(); };

    setUpIconButton (scaleMenuButton, "menu", "Click to open the scale menu.");
    scaleMenuButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::iconOff));
    scaleMenuButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::accent));
    scaleMenuButton.onBrighten = menuOnBrighten;
    scaleMenuButton.offBrighten = menuOffBrighten;
    scaleMenuButton.onClick = [this] { openScaleMenu(); };

    setUpComboBox (rootKeyBox);
    // Set once here, because setUpComboBox is shared with the scale order box.
    rootKeyBox.getProperties().set (arrowSize, rootArrowSize);

    // Item ids are semitone + 1 because a ComboBox id of 0 means no selection: C is 1, B is 12.
    // rootIndex subtracts the 1 again.
    for (int semitone = 0; semitone < ScaleKeys::numKeys; ++semitone)
        rootKeyBox.addItem (noteNames[static_cast<size_t> (semitone)], semitone + 1);

    rootKeyBox.setTooltip ("Select the root key.");
    // The box follows "Z_d" also when an undo or a preset load changes it.
    rootKeyBox.onChange = [this] { startTimer (refreshTimer, rootKeyRefreshMs); };

    setUpComboBox (scaleOrderBox);
    scaleOrderBox.addItem ("Before Scale", 1);
    scaleOrderBox.addItem ("After Scale", 2);
    scaleOrderBox.setTooltip ("Define if the selected scale is forced before or after transposition of the sequence.");

    addAndMakeVisible (scaleLockButton);
    scaleLockButton.setButtonText ("Scale Lock");
    scaleLockButton.setLookAndFeel (&lockLook.get());
    scaleLockButton.setClickingTogglesState (true);
    scaleLockButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::accent));
    scaleLockButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::box));
    scaleLockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::lockTextOff));
    scaleLockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::lockTextOn));
    scaleLockButton.onColour = juce::Colour (Colours::accent);
    scaleLockButton.offColour = juce::Colour (Colours::box);
    scaleLockButton.onBrighten = accentOnBrighten;
    scaleLockButton.offBrighten = boxOffBrighten;
    scaleLockButton.setTooltip (
        "Lock scale. When enabled, loading a new preset won't affect the current key and scale selection.");

    // Binds the root shift, root key and scale order controls with the undo manager.
    bindMainTreeControls();

    // The library is rescanned before findScaleName, which names the keys through that same
    // library.
    deferred.schedule (firstShowDelayMs,
                       [this]
                       {
                           library.rescan();
                           refreshEditMode();
                           layoutKeys();
                           findScaleName();
                       });
}

ScaleType1Panel::~ScaleType1Panel()
{
    // Every TimerId is stopped so no pending callback runs during teardown.
    for (const auto id : { refreshTimer, relayoutTimer, commitKeysTimer, chromaticTimer, menuButtonTimer })
        stopTimer (id);

    scaleRenameWindow.reset();
    scaleFileChooser.reset();

    // Each child's LookAndFeel pointer is cleared before the look members are destroyed; JUCE
    // asserts when a LookAndFeel dies while a component still uses it.
    for (auto* component : getChildren())
        component->setLookAndFeel (nullptr);
}

// A click does not store the key at once: it starts commitKeysTimer, and while that runs,
// layoutKeys leaves every toggle state as the user left it.
void ScaleType1Panel::setUpKeyButton (AniButton& key, int semitone)
{
    addAndMakeVisible (key);
    key.setButtonText (noteNames[static_cast<size_t> (semitone)]);
    key.setLookAndFeel (&keyLook.get());
    key.setClickingTogglesState (true);
    key.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::keyOn));
    key.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::keyOff));
    key.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::keyTextOff));
    key.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::keyTextOn));
    key.onColour = juce::Colour (Colours::keyOn);
    key.offColour = juce::Colour (Colours::keyOff);
    key.onBrighten = keyOnBrighten;
    key.offBrighten = keyOffBrighten;
    key.onClick = [this] { startTimer (commitKeysTimer, commitKeysMs); };
}

// Both on and off colours are the same icon background, so the two states differ only by the
// brighten amounts and text colours each caller sets.
void ScaleType1Panel::setUpIconButton (AniButton& button, const char* icon, const char* tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText (icon);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&iconMenuLook.get());
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::iconOff));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::iconButton));
    button.onColour = juce::Colour (Colours::iconButton);
    button.offColour = juce::Colour (Colours::iconButton);
}

// menuBoxLook is one object shared by both combo boxes, so its popup background is set again on
// each call.
void ScaleType1Panel::setUpComboBox (AniCombo& box)
{
    addAndMakeVisible (box);
    box.setLookAndFeel (&menuBoxLook);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (Colours::box));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (Colours::boxText));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (Colours::boxText));
    box.baseColour = juce::Colour (Colours::box);
    box.brighten = comboBrighten;
    menuBoxLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (Colours::menuBackground));
}

// Called again whenever attachScaleTree receives a different main tree, so the three bindings
// follow the new tree.
void ScaleType1Panel::bindMainTreeControls()
{
    attachButtonToTree (mainTree, &undoManager, StateKeys::rootShift, rootShiftButton);
    attachComboToTree (mainTree, &undoManager, StateKeys::rootKey, rootKeyBox);
    attachComboToTree (mainTree, &undoManager, StateKeys::scaleOrder, scaleOrderBox);
}

// An invalid tree is ignored entirely. The main controls are rebound only for a different tree,
// while the scale tree, the keys and the scale lock binding are renewed on every call.
void ScaleType1Panel::attachScaleTree (juce::ValueTree tree)
{
    if (!tree.isValid())
        return;

    if (tree != mainTree)
    {
        mainTree = tree;
        bindMainTreeControls();
    }

    scaleTree = ScaleKeys::findOrCreateScaleTree (mainTree);
    layoutKeys();
    attachButtonToTree (scaleTree, &undoManager, StateKeys::scaleLock, scaleLockButton);
}

// Reattaches to the current main tree because a load may have replaced its scale tree. Keys and
// name follow at 100 ms and the full refresh at 200 ms.
void ScaleType1Panel::refreshAfterStateLoad()
{
    attachScaleTree (mainTree);
    startTimer (relayoutTimer, stateLoadRelayoutMs);
    startTimer (refreshTimer, stateLoadRefreshMs);
}

void ScaleType1Panel::refreshAfterUndo()
{
    startTimer (refreshTimer, undoRefreshMs);
}

// Positions are fixed panel coordinates from Layout and do not scale with the panel's size.
void ScaleType1Panel::resized()
{
    titleShape.setPath (PathFitting::fitted (titleOutline(), Layout::title));
    editModeButton.setBounds (Layout::editModeButton);
    scaleMenuButton.setBounds (Layout::scaleMenuButton);

    // Example: slot 7 is C# (semitone 1), a 34 x 34 box at (68, 28). Buttons receive these bounds
    // in layoutKeys.
    for (size_t slot = 0; slot < keyBounds.size(); ++slot)
        keyBounds[slot] = { Layout::slotPositions[slot].x, Layout::slotPositions[slot].y, Layout::keySize,
                            Layout::keySize };

    scaleLockButton.setBounds (Layout::scaleLockButton);
    rootKeyBox.setBounds (Layout::rootKeyBox);
    scaleSelector.setBounds (Layout::scaleSelector);
    layoutKeys();
}

// layoutKeys does nothing while disabled, so re-enabling catches up here.
void ScaleType1Panel::enablementChanged()
{
    layoutKeys();
}

void ScaleType1Panel::layoutKeys()
{
    // Only the panel and its direct parent are checked; while either is disabled, the keys are
    // neither relit nor moved.
    if (!isEnabled() || (getParentComponent() != nullptr && !getParentComponent()->isEnabled()))
        return;

    // The lit keys come from the engine's scale data (its scale index and note map), not from the
    // scale tree.
    const auto lit = ScaleKeys::litKeys (data.scaleData.scaleIndex.get(), data.scaleData.messageTables().noteMap);
    // A key click not yet stored keeps showing as the user left it.
    const bool keyEditPending = isTimerRunning (commitKeysTimer);

    for (size_t slot = 0; slot < Layout::slotSemitones.size(); ++slot)
    {
        // Slots are walked in layout order, but buttons are picked by semitone: slot 1 lights and
        // places the D button.
        const auto semitone = static_cast<size_t> (Layout::slotSemitones[slot]);

        // Setting the state with dontSendNotification does not run onClick, so no commit timer
        // starts.
        if (!keyEditPending)
            keyButtons[semitone].setToggleState (lit[semitone], juce::dontSendNotification);

        keyButtons[semitone].setBounds (keyBounds[slot]);
    }
}

// The root as the state holds it: the root box follows the state a moment
// later, so right after a load or an undo the box may still show the old one.
int ScaleType1Panel::rootIndex() const
{
    // A missing property counts as 1, giving index 0 (C). Example: rootKey 3 gives index 2 (D);
    // out-of-range values are clamped to 0..11.
    return juce::jlimit (0, ScaleKeys::numKeys - 1,
                         static_cast<int> (mainTree.getProperty (StateKeys::rootKey, 1)) - 1);
}

void ScaleType1Panel::refreshEditMode()
{
    const bool editing = editModeButton.getToggleState();

    for (auto& key : keyButtons)
    {
        // istext tells the key look whether to draw the note name: 1 in edit mode, 0 outside it.
        key.getProperties().set (PropertyNames::istext, editing ? 1 : 0);
        key.setEnabled (editing);
        key.repaint();
    }

    // The root is handled after the loop so its settings replace what the loop gave it: it is
    // never clickable, and its name shows only outside edit mode.
    auto& root = keyButtons[static_cast<size_t> (rootIndex())];
    root.getProperties().set (PropertyNames::istext, editing ? 0 : 1);
    root.setEnabled (false);
    root.repaint();
}

void ScaleType1Panel::commitKeyToggles()
{
    // shown is indexed by semitone from C; patternOfShownKeys turns it into a pattern relative to
    // rootIndex().
    std::array<bool, ScaleKeys::numKeys> shown {};

    for (size_t semitone = 0; semitone < shown.size(); ++semitone)
        shown[semitone] = keyButtons[semitone].getToggleState();

    ScaleKeys::writeKeyValues (scaleTree, ScaleKeys::patternOfShownKeys (shown, rootIndex()));
}

void ScaleType1Panel::findScaleName()
{
    scaleSelector.setButtonText (library.nameOf (ScaleKeys::keySetOf (scaleTree)));
}

// The edit mode comes first so the root's disabled state is in place before the keys are relit.
// The callback is optional and skipped when unset.
void ScaleType1Panel::refreshAll()
{
    refreshEditMode();
    layoutKeys();

    if (onScaleSettingsChanged != nullptr)
        onScaleSettingsChanged();

    findScaleName();
}

void ScaleType1Panel::writeKeys (const ScaleKeySet& keys)
{
    ScaleKeys::writeKeySet (scaleTree, keys, nullptr);
}

// When library.choose yields nothing (a dismissed menu gives 0), nothing is written, but the
// refresh below still runs.
void ScaleType1Panel::selectScale (int menuId)
{
    if (const auto keys = library.choose (menuId))
    {
        // Chromatic chosen over a smaller scale lands a moment later, once the
        // menu has gone; any other choice lands at once.
        const bool chromaticOverSmaller = static_cast<int> (keys->size()) == ScaleKeys::numKeys
                                          && data.scaleData.messageTables().setSize != ScaleKeys::numKeys;

        if (chromaticOverSmaller)
        {
            // A second chromatic pick within the delay replaces the pending set and restarts the
            // timer.
            pendingChromatic = keys;
            startTimer (chromaticTimer, chromaticDelayMs);
            return;
        }

        writeKeys (*keys);
    }

    // The refresh waits 350 ms, giving the engine time to rebuild the scale that layoutKeys reads
    // back.
    startTimer (refreshTimer, appliedScaleRefreshMs);
}

void ScaleType1Panel::initializeScale()
{
    // Goes through the undo manager, and may replace the scale tree, which is why it is looked up
    // again.
    ScaleKeys::initializeScale (mainTree, &undoManager);
    scaleTree = ScaleKeys::findOrCreateScaleTree (mainTree);
    // The name is set directly below rather than through findScaleName, and the library no longer
    // ties the shown scale to a file.
    library.forgetCurrentScaleFile();
    scaleSelector.setButtonText (ScaleKeys::initialScaleName);
    startTimer (refreshTimer, initializedRefreshMs);
}

void ScaleType1Panel::timerCallback (int timerId)
{
    // All timers but menuButtonTimer are one-shot: they are stopped before their work runs.
    // menuButtonTimer keeps polling every 200 ms until the pointer has left.
    if (timerId != menuButtonTimer)
        stopTimer (timerId);

    switch (timerId)
    {
        case refreshTimer: refreshAll(); break;

        case relayoutTimer:
            layoutKeys();
            findScaleName();
            break;

        case commitKeysTimer:
            commitKeyToggles();
            findScaleName();
            break;

        case chromaticTimer:
            // std::exchange empties pendingChromatic while taking its keys, so a later firing
            // finds nothing to write.
            if (pendingChromatic.has_value())
                writeKeys (*std::exchange (pendingChromatic, std::nullopt));

            startTimer (refreshTimer, appliedScaleRefreshMs);
            break;

        case menuButtonTimer:
            // While the pointer stays over the button, it keeps whatever state the mouse gives it
            // and the poll continues.
            if (!scaleMenuButton.isMouseOver())
            {
                scaleMenuButton.setState (juce::Button::buttonNormal);
                scaleMenuButton.repaint();
                stopTimer (menuButtonTimer);
            }
            break;

        default: break;
    }
}

//==============================================================================
void ScaleType1Panel::openScaleMenu()
{
    // Anchored at the menu button, with up to 16 columns.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&scaleMenuButton)
                             .withMinimumWidth (Layout::scaleMenuMinimumWidth)
                             .withStandardItemHeight (Layout::scaleMenuItemHeight)
                             .withMaximumNumColumns (Layout::scaleMenuColumns);

    // The menu's items depend on the shown name and the root shift state. After the show, the
    // button is forced back to normal, and polling keeps it normal once the pointer leaves.
    menus.show (library.buildScaleMenu (scaleSelector.getButtonText(), rootShiftButton.getToggleState()), options,
                [this] (int result) { menuHandler (result); });
    scaleMenuButton.setState (juce::Button::buttonNormal);
    startTimer (menuButtonTimer, menuButtonPollMs);
}

void ScaleType1Panel::openScaleSelectMenu()
{
    const auto pointer = juce::Desktop::getMousePosition();
    // The zero-size screen area at the pointer replaces the area given by withTargetComponent, so
    // this menu opens where the mouse is.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&scaleMenuButton)
                             .withTargetScreenArea ({ pointer.x, pointer.y, 0, 0 })
                             .withMinimumWidth (Layout::selectMenuMinimumWidth)
                             .withStandardItemHeight (Layout::selectMenuItemHeight)
                             .withMaximumNumColumns (1);

    menus.show (library.buildSelectMenu (scaleSelector.getButtonText()), options,
                [this] (int result) { selectScale (result); });
}

void ScaleType1Panel::menuHandler (int result)
{
    // Ids not listed here, including 0 from a dismissed menu, do nothing.
    switch (result)
    {
        case ScalePresetLibrary::saveScaleId: saveScale(); break;
        case ScalePresetLibrary::saveScaleAsId: openSaveDialog(); break;
        case ScalePresetLibrary::renameId: openRenameWindow(); break;
        case ScalePresetLibrary::initializeId: initializeScale(); break;
        case ScalePresetLibrary::rootShiftId:
            // sendNotification makes the button's listeners run as if it had been clicked.
            rootShiftButton.setToggleState (!rootShiftButton.getToggleState(), juce::sendNotification);
            break;
        case ScalePresetLibrary::openScaleFolderId:
            // The callback reports a folder that could not be opened. It may run after the panel
            // is gone, hence the SafePointer check.
            library.openScaleFolder (
                [panel = SafePointer<ScaleType1Panel> (this)] (const juce::File& folder)
                {
                    if (panel != nullptr)
                        if (auto* editor = panel->findParentComponentOfClass<PluginEditor>())
                            editor->tellFolderNotOpened ("The scale folder could not be opened", folder);
                });
            break;

        case ScalePresetLibrary::setScaleFolderId: openFolderDialog(); break;
        default: break;
    }
}

ScaleFile::Content ScaleType1Panel::currentContent() const
{
    // Root shift counts as on above 0.5; a missing property reads 0, which is off.
    return { rootIndex(), static_cast<double> (mainTree.getProperty (StateKeys::rootShift, 0)) > 0.5, scaleTree };
}

void ScaleType1Panel::showSavedName (const FileOperationResult& result, const juce::String& failedTitle)
{
    // On success the shown name becomes the file name without its extension. The editor is asked
    // every time, and tellIfFailed decides whether anything is shown.
    if (result.succeeded())
        scaleSelector.setButtonText (result.file.getFileNameWithoutExtension());

    if (auto* editor = findParentComponentOfClass<PluginEditor>())
        editor->tellIfFailed (result, failedTitle);
}

juce::PopupMenu ScaleType1Panel::buildOverwriteMenu()
{
    juce::PopupMenu menu;
    ClickOnlyMenuItem::addTo (menu, ScalePresetLibrary::overwriteId, "Overwrite");
    menu.addItem (ScalePresetLibrary::saveAsNewId, "Save as new");
    return menu;
}

void ScaleType1Panel::saveScale()
{
    // The library decides the path: ask overwrite or save-as-new, go straight to the save dialog,
    // or do nothing.
    switch (library.saveStep())
    {
        case ScalePresetLibrary::SaveStep::askOverwriteOrSaveAsNew:
        {
            // Items are 1.5 times the button height: a 20 px button gives 30 px items.
            const auto options = juce::PopupMenu::Options()
                                     .withTargetComponent (&scaleMenuButton)
                                     .withMinimumWidth (scaleMenuButton.getWidth())
                                     .withStandardItemHeight (scaleMenuButton.getHeight() * 3 / 2);
            menus.show (buildOverwriteMenu(), options,
                        [this] (int choice)
                        {
                            // Any other choice, including a dismissed menu, saves nothing.
                            if (choice == ScalePresetLibrary::overwriteId)
                                showSavedName (library.overwriteCurrent (currentContent()), scaleNotSaved);
                            else if (choice == ScalePresetLibrary::saveAsNewId)
                                openSaveDialog();
                        });
            break;
        }

        case ScalePresetLibrary::SaveStep::openSaveDialog: openSaveDialog(); break;
        case ScalePresetLibrary::SaveStep::nothing: break;
    }
}

void ScaleType1Panel::openSaveDialog()
{
    const auto folder = library.saveDialogFolder();

    // An empty File means there is no folder to start in, so no dialog opens.
    if (folder == juce::File())
        return;

    // The chooser is kept as a member because launchAsync needs it alive until the callback runs.
    scaleFileChooser =
        std::make_unique<juce::FileChooser> (ScalePresetLibrary::saveDialogTitle, folder, ScaleFile::wildcard, true);
    const SafePointer<ScaleType1Panel> panel (this);
    scaleFileChooser->launchAsync (ScalePresetLibrary::saveDialogFlags,
                                   [panel] (const juce::FileChooser& chooser)
                                   {
                                       if (panel != nullptr)
                                           panel->saveAsChosen (chooser.getResult());
                                   });
}

void ScaleType1Panel::saveAsChosen (const juce::File& chosen)
{
    // The first attempt does not overwrite. If the target exists, the user is asked, and only a
    // yes repeats the save with Overwrite::allowed.
    const auto result = library.saveAs (chosen, currentContent());

    if (result.outcome == FileOutcome::targetExists)
        confirmOverwrite (
            result, [this, chosen]
            { showSavedName (library.saveAs (chosen, currentContent(), Overwrite::allowed), scaleNotSaved); });
    else
        showSavedName (result, scaleNotSaved);
}

void ScaleType1Panel::openFolderDialog()
{
    // The empty wildcard string applies no file filter.
    scaleFileChooser = std::make_unique<juce::FileChooser> (ScalePresetLibrary::folderDialogTitle,
                                                            library.folderDialogStart(), juce::String(), true);
    const SafePointer<ScaleType1Panel> panel (this);
    scaleFileChooser->launchAsync (ScalePresetLibrary::folderDialogFlags,
                                   [panel] (const juce::FileChooser& chooser)
                                   {
                                       if (panel != nullptr)
                                           panel->scaleFolderChosen (chooser.getResult());
                                   });
}

void ScaleType1Panel::scaleFolderChosen (const juce::File& folder)
{
    // The name is refreshed only when the library accepts the folder.
    if (library.applyChosenScaleFolder (folder))
        findScaleName();
}

void ScaleType1Panel::openRenameWindow()
{
    // Nothing opens when the library does not allow renaming the shown scale.
    if (!library.canRename (scaleSelector.getButtonText()))
        return;

    const SafePointer<ScaleType1Panel> panel (this);
    RenameWindow::open (scaleRenameWindow, getScreenPosition() + Layout::renameWindowOffset,
                        [panel] (int result, const juce::String& name)
                        {
                            if (panel != nullptr && result == RenameWindow::confirmed)
                                panel->renameTo (name);
                        });
}

void ScaleType1Panel::renameTo (const juce::String& typedName)
{
    // Taken before the rename, so a confirmed overwrite repeats the rename from the same shown
    // name.
    const auto shownName = scaleSelector.getButtonText();
    const auto result = library.rename (typedName, shownName, currentContent());

    if (result.outcome == FileOutcome::targetExists)
        confirmOverwrite (result,
                          [this, typedName, shownName] {
                              showSavedName (
                                  library.rename (typedName, shownName, currentContent(), Overwrite::allowed),
                                  scaleNotRenamed);
                          });
    else
        showSavedName (result, scaleNotRenamed);
}

void ScaleType1Panel::confirmOverwrite (const FileOperationResult& result, std::function<void()> overwrite)
{
    // The overwrite question is anchored at the scale menu button.
    OverwriteQuestion::ask (menus, scaleMenuButton, result.file, std::move (overwrite));
}

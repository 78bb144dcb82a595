// Opening and closing the editor in every awkward moment: many times over,
// with its dialogs and a menu open, with the processor going away, two at
// once, before the processor is prepared. Run under the sanitizers, a stray
// timer, callback or leak of a closed editor fails here.
#include "AfterlifeWatch.h"
#include "AsyncMenu.h"
#include "EditorHarness.h"
#include "ScaleType1Panel.h"
#include "StateTestSupport.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace
{
AfterlifeWatch<PluginEditor>* storageOfTheNextEditor = nullptr;

juce::AudioProcessorEditor* createEditorInWatchedStorage (PluginProcessor& processor)
{
    return &storageOfTheNextEditor->create (processor, processor.mainTree, processor.globalData, processor.undoManager);
}

// Opens an editor as a host does, through its processor, in storage the test
// watches after the editor has gone.
PluginEditor& openWatchedEditor (PluginProcessor& processor, AfterlifeWatch<PluginEditor>& storage)
{
    const juce::ScopedValueSetter<AfterlifeWatch<PluginEditor>*> next (storageOfTheNextEditor, &storage);
    processor.setEditorFactory (&createEditorInWatchedStorage);
    processor.createEditorIfNeeded();
    processor.setEditorFactory (&PluginEditor::create);
    return storage.object();
}

// Closes it as the plug-in wrappers do.
void closeWatchedEditor (PluginProcessor& processor, AfterlifeWatch<PluginEditor>& storage)
{
    processor.editorBeingDeleted (&storage.object());
    storage.destroy();
}
} // namespace

TEST (EditorRobustness, OpensAndClosesTwoHundredTimes)
{
    EditorHarness harness;
    harness.openAndSettle(); // an editor creates the layout properties it finds missing
    harness.close();
    const auto before = StateTest::stateOf (harness.processor());

    for (int cycle = 0; cycle < 200; ++cycle)
    {
        auto& editor = harness.open();

        // Close at every stage of the set-up: at once, and after a growing
        // number of message-loop turns (timers and deferred calls pending).
        for (int turn = 0; turn < cycle % 7; ++turn)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        if (cycle % 50 == 0)
            editor.showMessageWindow();

        harness.close();
        EXPECT_EQ (harness.processor().getActiveEditor(), nullptr);
    }

    // Whatever the closed editors had scheduled must not run.
    pumpMessages (700);
    EXPECT_EQ (StateTest::stateOf (harness.processor()), before) << "closed editors leave the state alone";
}

TEST (EditorRobustness, ClosesWithTheRenameWindowOpen)
{
    EditorHarness harness;
    auto& editor = harness.open();
    harness.showOnScreen();
    bool answered = false;
    editor.openRenameWindow ([&] (const juce::String&) { answered = true; });
    editor.getRenameWindow()->getNameEditor().setText ("Left open");
    ASSERT_TRUE (editor.getRenameWindow()->isCurrentlyModal());

    harness.close();
    pumpMessages (200);
    EXPECT_FALSE (answered);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// The editor closes with the about window open, before and after its blurred
// backdrop has come: nothing of theirs may run on the closed editor, whose
// storage traps every access from then on (AfterlifeWatch). Another editor of
// the same processor, given the same, shows when the backdrop's time has come.
TEST (EditorRobustness, ClosesWithTheAboutWindowOpen)
{
    for (const bool backdropShown : { false, true })
    {
        SCOPED_TRACE (backdropShown);
        EditorHarness harness;
        AfterlifeWatch<PluginEditor> closed;
        auto& editor = openWatchedEditor (harness.processor(), closed);
        ASSERT_TRUE (pumpUntil ([&] { return EditorHarness::isSetUp (editor); }));
        editor.showMessageWindow();

        if (backdropShown)
        {
            ASSERT_TRUE (pumpUntil ([&] { return editor.getBlur().getParentComponent() == &editor; }));
        }
        else
        {
            EXPECT_EQ (editor.getBlur().getParentComponent(), nullptr) << "the backdrop is still to come";
        }

        closeWatchedEditor (harness.processor(), closed);

        auto& witness = harness.open();
        witness.showMessageWindow();
        EXPECT_TRUE (pumpUntil ([&] { return witness.getBlur().getParentComponent() == &witness; }));
        EXPECT_TRUE (deliverPostedMessages());
    }
}

// A menu of the top bar is open when the editor closes: the menu goes away
// with its target and its result reaches nobody.
TEST (EditorRobustness, ClosesWithAPopupMenuOpen)
{
    EditorHarness harness;
    auto& editor = harness.open();
    harness.showOnScreen();
    ASSERT_TRUE (pumpUntil ([&] { return harness.isSetUp(); }));
    auto& anchor = harness.mainPanel().getMenuPanel().getButton (MenuPanel::presetMenu);
    bool chosen = false;

    juce::PopupMenu menu;
    menu.addItem (1, "New preset");
    menu.addItem (2, "Open preset");
    AsyncMenu::show (menu, AsyncMenu::optionsFor (anchor, editor.getWidth()), { &anchor, &editor },
                     [&] (int) { chosen = true; });
    ASSERT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));

    harness.close();
    EXPECT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    pumpMessages (100);
    EXPECT_FALSE (chosen);
}

// Every menu, file dialog and rename window of the scale panel and the top
// bar is open when the editor closes: each goes with it, nothing it would
// have answered runs, and the state stays as it was.
TEST (EditorRobustness, ClosesWithAScaleOrPresetDialogOpen)
{
    using Opener = std::function<void (PluginEditor&)>;
    const auto scalePanel = [] (PluginEditor& editor) -> ScaleType1Panel&
    { return editor.getMainPanel().getBottomPanel().getScalePanel().getScaleType1Panel(); };

    const std::vector<std::pair<const char*, Opener>> openers {
        { "scale menu", [&] (PluginEditor& editor) { scalePanel (editor).openScaleMenu(); } },
        { "scale selection menu", [&] (PluginEditor& editor) { scalePanel (editor).openScaleSelectMenu(); } },
        { "scale save dialog",
          [&] (PluginEditor& editor) { scalePanel (editor).menuHandler (ScalePresetLibrary::saveScaleAsId); } },
        { "scale folder dialog",
          [&] (PluginEditor& editor) { scalePanel (editor).menuHandler (ScalePresetLibrary::setScaleFolderId); } },
        { "scale rename window",
          [&] (PluginEditor& editor)
          {
              auto& panel = scalePanel (editor);
              panel.saveAsChosen (panel.getLibrary().scaleFolder().getChildFile ("Left open"));
              panel.menuHandler (ScalePresetLibrary::renameId);
          } },
        { "preset list", [] (PluginEditor& editor)
          { editor.openPresetMenu (editor.getMainPanel().getMenuPanel().getButton (MenuPanel::presetName)); } },
        { "preset command menu", [] (PluginEditor& editor)
          { editor.openGlobalMenu (editor.getMainPanel().getMenuPanel().getButton (MenuPanel::presetMenu)); } },
        { "preset open dialog", [] (PluginEditor& editor) { editor.menuHandler (PresetLibrary::openPresetId); } },
        { "preset save dialog", [] (PluginEditor& editor) { editor.menuHandler (PresetLibrary::savePresetAsId); } },
    };

    for (const auto& [what, open] : openers)
    {
        EditorHarness harness;
        const auto scales =
            juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Robust scales");
        scales.createDirectory();
        harness.processor().scaleFolder = scales.getFullPathName();
        harness.processor().presetLocation = scales.getFullPathName();
        harness.processor().createPresetXml()->writeTo (scales.getChildFile ("Listed.qdx"));
        auto& editor = harness.openAndSettle();
        harness.showOnScreen ({ 100, 100 });
        open (editor);
        EXPECT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }))
            << what << " is open";
        const auto before = StateTest::stateOf (harness.processor());

        harness.close();
        EXPECT_TRUE (
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }))
            << what << " went with the editor";
        pumpMessages (450);
        EXPECT_EQ (StateTest::stateOf (harness.processor()), before) << what;
        scales.deleteRecursively();
    }
}

// The plug-in goes away while its editor is open: the wrapper deletes the
// editor and then the processor at once, with the processor's command
// messages and the editor's timers and delayed calls still pending. None of
// them may run on either once they are gone: their storage traps every access
// from then on (AfterlifeWatch), so the test gets to its end only if nothing
// did. A pair given the same work after the first has gone shows when all of
// that work has come due.
TEST (EditorRobustness, ProcessorGoesAwayWithItsEditorOpen)
{
    const auto leaveWorkPending = [] (PluginProcessor& processor, PluginEditor& editor)
    {
        StateTest::load (processor, StateTest::stateOf (processor)); // commands on their way
        editor.showMessageWindow();
    };
    constexpr std::array<int, 4> commandTimers { PluginProcessor::editorRebindTimer,
                                                 PluginProcessor::editorRelayoutTimer,
                                                 PluginProcessor::editorUndoButtonsTimer,
                                                 PluginProcessor::clearUndoHistoryTimer };

    for (const int turns : { 0, 3, 40 })
    {
        SCOPED_TRACE (turns);
        AfterlifeWatch<ProcessorHarness> goneProcessor;
        AfterlifeWatch<PluginEditor> goneEditor;
        auto& processor = goneProcessor.create().processor;
        leaveWorkPending (processor, openWatchedEditor (processor, goneEditor));

        if (turns == 0)
        {
            for (const int timerId : commandTimers)
                EXPECT_TRUE (processor.isTimerRunning (timerId)) << "timer " << timerId;
        }

        for (int turn = 0; turn < turns; ++turn)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        closeWatchedEditor (processor, goneEditor);
        goneProcessor.destroy();

        EditorHarness witness;
        auto& witnessEditor = witness.open();
        leaveWorkPending (witness.processor(), witnessEditor);
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                return witness.isSetUp() && witnessEditor.getBlur().getParentComponent() == &witnessEditor
                       && std::none_of (commandTimers.begin(), commandTimers.end(),
                                        [&] (int timerId) { return witness.processor().isTimerRunning (timerId); });
            }));
        EXPECT_TRUE (deliverPostedMessages());
    }
}

TEST (EditorRobustness, TwoInstancesWithEditorsOpen)
{
    std::optional<EditorHarness> first (std::in_place), second (std::in_place, 2.0f);
    auto& a = first->open();
    auto& b = second->open();
    first->showOnScreen ({ 0, 0 });
    second->showOnScreen ({ 1200, 0 });
    ASSERT_TRUE (pumpUntil ([&] { return first->isSetUp() && second->isSetUp(); }));
    EXPECT_EQ (a.getWidth(), 1142);
    EXPECT_EQ (b.getWidth(), 2284);

    first->mainPanel().getTooltipPanel().getSettingsToggle().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return a.getHeight() == 760; }));
    EXPECT_EQ (b.getHeight(), 1842) << "each editor follows its own processor";

    a.showMessageWindow();
    first.reset();
    EXPECT_NE (dynamic_cast<ZoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr)
        << "the other editor keeps the shared look installed";
    b.showMessageWindow();
    ASSERT_TRUE (pumpUntil ([&] { return b.getBlur().getParentComponent() == &b; }));
    second.reset();
    EXPECT_EQ (dynamic_cast<ZoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr)
        << "the last editor gives the framework its own look back";
}

TEST (EditorRobustness, OpensBeforeTheProcessorIsPrepared)
{
    PrivateHome home;
    PluginProcessor processor;
    processor.setEditorFactory (&PluginEditor::create);
    ASSERT_TRUE (processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return editor->getConstrainer()->getFixedAspectRatio() > 0.0; }));

    processor.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);
    pumpMessages (400);

    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

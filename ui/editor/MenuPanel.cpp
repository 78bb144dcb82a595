/*
 * Builds the top bar's button strip and wires each button to the PluginEditor found among its
 * parents at click time, so clicks do nothing while there is none. The preset name is bound after
 * a delay to the processor's presetName value, and changes of that value relabel the name button.
 * The lock switch is bound to the step-lock property of the main tree once setMainTree hands the
 * tree over. Each click on the switch starts a short timer that clears the per-step lock flags if
 * the switch is then off.
 */
#include "MenuPanel.h"

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "SequenceLimits.h"
#include "StateKeys.h"

namespace
{
// Widths of the items from the left, at full height, and the gaps between them.
constexpr int squareButton = 32;
constexpr int presetNameWidth = 209;
constexpr int presetGap = 8;
constexpr int menuGap = 16;
constexpr int undoGap = 16;
constexpr int lockGap = 32;
} // namespace

MenuPanel::MenuPanel()
{
    const juce::var one (1), none (0), svgOn (1.0);
    setUpButton (prevButton, "<", one, "Previous preset.");
    setUpButton (nextButton, ">", one, "Next preset.");
    setUpButton (presetNameButton, unnamedPreset, none, "Select preset.");
    setUpButton (menuButton, "menu", one, "Open preset menu.");
    setUpButton (undoButton, "undo", svgOn, "Undo");
    setUpButton (redoButton, "redo", svgOn, "Redo");
    setUpButton (lockButton, "lock", svgOn, "Enable Step Locks. A locked step won't be affected by Random or Reset.");

    // The four preset buttons form one joined row; only the outer ends of previous and menu stay
    // unconnected.
    prevButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    nextButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    presetNameButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    menuButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    // Wraps an action so that the editor is looked up when the button is clicked, not now, while
    // the panel still has no parent; with no editor the click does nothing.
    const auto withEditor = [this] (auto action)
    {
        return [this, action]
        {
            if (auto* editor = findParentComponentOfClass<PluginEditor>())
                action (*editor);
        };
    };

    prevButton.onClick = withEditor ([] (PluginEditor& editor) { editor.stepPreset (false); });
    nextButton.onClick = withEditor ([] (PluginEditor& editor) { editor.stepPreset (true); });
    presetNameButton.onClick = withEditor ([this] (PluginEditor& editor) { editor.openPresetMenu (presetNameButton); });
    menuButton.onClick = withEditor ([this] (PluginEditor& editor) { editor.openGlobalMenu (menuButton); });
    undoButton.onClick = withEditor ([] (PluginEditor& editor) { editor.undoOrRedo (false); });
    redoButton.onClick = withEditor ([] (PluginEditor& editor) { editor.undoOrRedo (true); });

    // Both start disabled until setUndoRedoEnabled reports otherwise.
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);

    lockButton.setClickingTogglesState (true);
    lockButton.setLookAndFeel (&stepLockLook.get());
    lockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::lockTextOff));
    lockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::lockTextOn));

    // Bound later, since the editor that holds the processor cannot be found from inside this
    // constructor.
    deferred.schedule (presetNameDelayMs, [this] { bindPresetName(); });
}

MenuPanel::~MenuPanel()
{
    // The timer is stopped and the listener removed first, so no callback reaches the panel while
    // its members are being destroyed.
    stopTimer();
    presetNameValue.removeListener (this);

    // Each button drops the shared look-and-feel before the members holding those looks are
    // released.
    for (auto* button : buttons)
        button->setLookAndFeel (nullptr);
}

void MenuPanel::setUpButton (AniButton& button, const juce::String& text, const juce::var& svg,
                             const juce::String& tooltip)
{
    addAndMakeVisible (button);
    auto& drawingState = button.getProperties();
    drawingState.set (PropertyNames::svg, svg);
    drawingState.set (PropertyNames::cornerfactor, cornerFactor);
    drawingState.set (PropertyNames::fontsize, fontSize);
    drawingState.set (PropertyNames::fontface, "Regular");
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::buttonOn));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::button));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::textOff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::textOn));
    button.setLookAndFeel (&presetButtonLook.get());
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.onColour = juce::Colour (Colours::fadeOn);
    button.offColour = juce::Colour (Colours::fadeOff);
    button.onBrighten = 0.0f;
    button.offBrighten = fadeOffBrighten;
}

void MenuPanel::bindPresetName()
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    // Without an editor parent the name stays unbound; the deferred call is not repeated.
    if (editor == nullptr)
        return;

    // referTo shares the processor's value, so a later change of the preset name there reaches
    // valueChanged.
    presetNameValue.referTo (editor->getProcessor().presetName);
    presetNameValue.addListener (this);
    updatePresetName();
    lockButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::button));
}

void MenuPanel::resized()
{
    auto area = getLocalBounds();
    // Each slice takes at most what remains, so a narrow panel leaves later buttons with zero
    // width. The full row needs 481 units, so in the 480-wide menu area the lock button gets 31.
    const auto slice = [&area] (int width) { return area.removeFromLeft (juce::jmin (width, area.getWidth())); };

    prevButton.setBounds (slice (squareButton));
    nextButton.setBounds (slice (squareButton));
    slice (presetGap);
    presetNameButton.setBounds (slice (presetNameWidth));
    slice (presetGap);
    menuButton.setBounds (slice (squareButton));
    slice (menuGap);
    undoButton.setBounds (slice (squareButton));
    slice (undoGap);
    redoButton.setBounds (slice (squareButton));
    slice (lockGap);
    lockButton.setBounds (slice (squareButton));
}

void MenuPanel::valueChanged (juce::Value&)
{
    updatePresetName();
}

void MenuPanel::updatePresetName()
{
    const auto name = presetNameValue.toString();
    // An empty name shows the placeholder text instead.
    presetNameButton.setButtonText (name.isNotEmpty() ? name : juce::String (unnamedPreset));
}

void MenuPanel::setUndoRedoEnabled (const std::array<bool, 2>& canUndoAndRedo)
{
    // Index 0 drives undo and index 1 redo.
    for (auto [button, enable] : { std::pair { &undoButton, canUndoAndRedo[0] }, { &redoButton, canUndoAndRedo[1] } })
    {
        // A button already in the wanted state is skipped, which spares a repaint.
        if (button->isEnabled() == enable)
            continue;

        button->setEnabled (enable);
        button->repaint();
    }
}

void MenuPanel::setMainTree (juce::ValueTree tree)
{
    mainTree = tree;

    if (!mainTree.isValid())
        return;

    // The property is created first, so the switch refers to a property that holds 0 rather than
    // to a missing one.
    if (!mainTree.hasProperty (StateKeys::stepLockMode))
        mainTree.setProperty (StateKeys::stepLockMode, 0, nullptr);

    // A two-way binding: clicking the switch writes the tree property without undo, and changes of
    // the property move the switch.
    lockButton.getToggleStateValue().referTo (mainTree.getPropertyAsValue (StateKeys::stepLockMode, nullptr));
    // Each click restarts the 100 ms timer; the flags are cleared only if the switch is still off
    // when it fires.
    lockButton.onClick = [this] { startTimer (stepLockFlagDelayMs); };
}

void MenuPanel::timerCallback()
{
    // Stopped first, so the timer fires once per click.
    stopTimer();
    clearStepLockFlags();
}

void MenuPanel::clearStepLockFlags()
{
    // Nothing is cleared while the locks are on or before a tree has been attached.
    if (lockButton.getToggleState() || !mainTree.isValid())
        return;

    // Walks each letter of the zero-terminated row list and each step, and builds the flag name
    // from both.
    for (const auto* letter = StateKeys::stepLockFlagRowLetters; *letter != 0; ++letter)
    {
        for (int step = 0; step < SequenceLimits::numSteps; ++step)
        {
            const juce::Identifier flag (StateKeys::stepLockFlagName (*letter, step));
            const auto* value = mainTree.getPropertyPointer (flag);

            // Writes only flags that are missing or not 0; missing ones are created as 0, and
            // flags already at 0 cause no property change.
            if (value == nullptr || !(*value == juce::var (0)))
                mainTree.setProperty (flag, 0, nullptr);
        }
    }
}

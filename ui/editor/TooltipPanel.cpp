/*
 * Builds the bottom strip: it styles the tooltip label and the toggle, and binds the toggle's
 * state through BottomPanelFlag to the main tree's bottom-panel property, fetched as a Value that
 * records its writes in the undo manager. A click first flips the toggle, which writes the flag,
 * and then onClick has the enclosing editor lay itself out from the tree.
 */
#include "TooltipPanel.h"

#include "EditorLayout.h"
#include "PluginEditor.h"
#include "StateKeys.h"

namespace
{
// The toggle's view of "A_g": on exactly when the editor's rule hides the
// bottom panel, so the toggle and the layout never disagree over a value
// other than 0 or 1; a click writes 0 or 1.
class BottomPanelFlag : public juce::Value::ValueSource, private juce::Value::Listener
{
public:
    explicit BottomPanelFlag (const juce::Value& property) : treeValue (property) { treeValue.addListener (this); }
    ~BottomPanelFlag() override { treeValue.removeListener (this); }

    juce::var getValue() const override { return EditorLayout::bottomPanelHidden (treeValue.getValue()); }

    void setValue (const juce::var& newValue) override
    {
        // Writes only when the stored flag differs, so a click that leaves the flag as it reads
        // records no undo step.
        const int flag = static_cast<bool> (newValue) ? 1 : 0;

        if (EditorLayout::readFlag (treeValue.getValue()) != flag)
            treeValue = flag;
    }

private:
    // Passes tree changes on synchronously, so the toggle shows an undo or any other write to the
    // property at once.
    void valueChanged (juce::Value&) override { sendChangeMessage (true); }

    juce::Value treeValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanelFlag)
};
} // namespace

TooltipPanel::TooltipPanel (juce::ValueTree tree, juce::UndoManager& undoManager) : mainTree (tree)
{
    addAndMakeVisible (tooltipLine);
    tooltipLine.setLookAndFeel (&tooltipLook.get());
    tooltipLine.setJustificationType (juce::Justification::centredLeft);
    tooltipLine.setColour (juce::Label::textColourId, juce::Colour (Colours::tooltipText));

    addAndMakeVisible (settingsToggle);
    settingsToggle.setName ("Preset");
    settingsToggle.setClickingTogglesState (true);
    settingsToggle.setLookAndFeel (&toggleLook.get());
    settingsToggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::toggle));
    settingsToggle.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::toggle));
    settingsToggle.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::toggleText));
    settingsToggle.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::toggleText));
    settingsToggle.onColour = juce::Colour (Colours::toggle);
    settingsToggle.offColour = juce::Colour (Colours::toggle);
    settingsToggle.onBrighten = toggleBrighten;
    settingsToggle.offBrighten = toggleBrighten;

    // The default goes in without the undo manager, so opening the editor leaves nothing to undo.
    if (!mainTree.hasProperty (StateKeys::bottomPanelHidden))
        mainTree.setProperty (StateKeys::bottomPanelHidden, 0, nullptr);

    // The new Value takes over the source; from here the toggle reads and writes the property only
    // through BottomPanelFlag.
    settingsToggle.getToggleStateValue().referTo (
        juce::Value (new BottomPanelFlag (mainTree.getPropertyAsValue (StateKeys::bottomPanelHidden, &undoManager))));

    settingsToggle.onClick = [this]
    {
        if (auto* editor = findParentComponentOfClass<PluginEditor>())
            editor->updateLayoutFromState();
    };
}

TooltipPanel::~TooltipPanel()
{
    tooltipLine.setLookAndFeel (nullptr);
    settingsToggle.setLookAndFeel (nullptr);
}

void TooltipPanel::resized()
{
    // Centred vertically: on a 32-pixel strip the line's top is at 32 / 2 - 16 / 2 = 8.
    tooltipLine.setBounds (tooltipX, getHeight() / 2 - tooltipHeight / 2, tooltipWidth, tooltipHeight);
    settingsToggle.setBounds (toggleBounds);
}

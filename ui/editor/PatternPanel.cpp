/*
 * Builds the pattern column: two slot rows bound to the same current pattern, of which only one
 * shows at a time, picked by the MIDI pattern-select toggle; the Retrig toggle; a bar-size knob;
 * and the generate button with its drag-out export item. setAttachment must run before the two
 * toggles follow the stored state, and it may run again because it drops the previous Retrig
 * attachment first. Generating starts the processor's generator and disables both export controls.
 * renderWaitTimer then checks GlobalData every 300 ms until renderBusy clears, and
 * enableExportTimer re-enables the controls 100 ms later.
 */
#include "PatternPanel.h"

#include "CaptionOutlines.h"
#include "GlobalData.h"
#include "ParameterIds.h"
#include "PathFitting.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "StateKeys.h"
#include "TreeBindings.h"

namespace
{
constexpr juce::uint32 accent = 0xff737fbc;
constexpr juce::uint32 toggleOff = 0xff27282c;
constexpr juce::uint32 toggleTextOff = 0x99ffffff;
constexpr juce::uint32 toggleTextOn = 0xff1a1b1e;
constexpr float toggleOnBrighten = 0.19f;
constexpr float toggleOffBrighten = 0.065f;
constexpr juce::uint32 commonTextOff = 0xff353535;
constexpr juce::uint32 generateColour = 0xb2ffffff;
constexpr juce::uint32 generateTextOff = 0xff353535;
constexpr juce::uint32 generateTextOn = 0xff111111;
constexpr float generateBrighten = 0.7f;
constexpr juce::uint32 knobText = 0xb2ffffff;
constexpr juce::uint32 knobBackground = 0xff27282c;
constexpr float knobBrighten = 0.06f;

const juce::Rectangle<float> titleBox { 16.0f, 7.0f, 48.0f, 10.0f };
const juce::Rectangle<int> gridPlace { 27, 29, 317, 65 };
const juce::Rectangle<int> keyboardPlace { 42, 28, 286, 68 };
const juce::Rectangle<int> midiSelectPlace { 17, 116, 82, 24 };
const juce::Rectangle<int> retrigPlace { 103, 116, 66, 24 };
const juce::Rectangle<int> barSizePlace { 238, 116, 80, 24 };
const juce::Rectangle<int> generatePlace { 242, 116, 20, 24 };
constexpr int exportItemWidth = 36;

// Colour text as the looks read it: lower-case hexadecimal without leading zeros.
juce::String colourText (juce::Colour colour)
{
    // Widened to 64 bits so the full unsigned 32-bit ARGB value stays non-negative; a colour whose
    // ARGB is 0x0000ff00 gives "ff00".
    return juce::String::toHexString (static_cast<juce::int64> (colour.getARGB()));
}
} // namespace

PatternPanel::PatternPanel (juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& data)
    : mainTree (tree), globalData (data)
{
    addAndMakeVisible (background);
    background.setFill (juce::Colour (backgroundFill));
    // The background covers the whole panel, so it lets presses fall through to the panel instead
    // of taking them.
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);
    title.setFill (juce::Colour (titleFill));
    title.setInterceptsMouseClicks (false, false);
    // Built once here; resized() fits it into titleBox on every layout.
    titleOutline = CaptionOutlines::of ("PATTERN");

    addAndMakeVisible (midiFileItem);
    // Stays disabled until a render has finished: only the enableExportTimer branch of
    // timerCallback turns it on.
    midiFileItem.setEnabled (false);

    addAndMakeVisible (patternButton);
    // Both rows bind to the same current-pattern key, so a selection made in either also moves the
    // other.
    patternButton.bindToCurrentPattern (mainTree, undoManager);
    addAndMakeVisible (patternButton2);
    patternButton2.bindToCurrentPattern (mainTree, undoManager);

    styleButton (midiSelectButton, midiKeyButtonLook.get());
    // Set now so the button has a caption at once, and again by the deferred call once the panel
    // sits inside an editor.
    midiSelectButton.setButtonText (noteNames->rangeText (patternSelectLow, patternSelectHigh));
    midiSelectButton.setTooltip ("Select patterns via Midi when enabled.");
    midiSelectButton.onClick = [this] { showRowForToggle(); };

    styleButton (retrigButton, clkGateButtonLook.get());
    retrigButton.setButtonText ("Retrig");
    retrigButton.setTooltip ("Restart every lane from its first step when the pattern changes.");

    // Runs after styleButton, so these colours replace the panel-coloured on and off fills that
    // styleButton set for these two toggles.
    for (auto* toggle : { &midiSelectButton, &retrigButton })
    {
        toggle->setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent));
        toggle->setColour (juce::TextButton::buttonColourId, juce::Colour (toggleOff));
        toggle->setColour (juce::TextButton::textColourOffId, juce::Colour (toggleTextOff));
        toggle->setColour (juce::TextButton::textColourOnId, juce::Colour (toggleTextOn));
        toggle->onColour = juce::Colour (accent);
        toggle->onBrighten = toggleOnBrighten;
        toggle->offColour = juce::Colour (toggleOff);
        toggle->offBrighten = toggleOffBrighten;
    }

    addAndMakeVisible (barSizeSlider);
    barSizeSlider.setName ("Bar Size");
    barSizeSlider.setLookAndFeel (&barboxLook.get());
    barSizeSlider.setTooltip ("Set the export length.");
    barSizeSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    barSizeSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    barSizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Dragging does not notify on every step; only the value at release is reported.
    barSizeSlider.setChangeNotificationOnlyOnRelease (true);
    barSizeSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (knobText));
    barSizeSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (knobBackground));
    barSizeSlider.baseColour = juce::Colour (knobBackground);
    barSizeSlider.brighten = knobBrighten;
    barSizeSlider.setRange (0.0, static_cast<double> (maximumBarExponent), 1.0);
    // The knob holds the exponent, and the caption shows the bar count: a value of 3 reads "8",
    // and the clamp keeps the shift between 1 and 128.
    barSizeSlider.textFromValueFunction = [] (double value)
    { return juce::String (1 << juce::jlimit (0, maximumBarExponent, static_cast<int> (value))); };
    // Starts at 1 bar without firing a change.
    barSizeSlider.setValue (0.0, juce::dontSendNotification);

    styleButton (generateButton, genButtonLook.get());
    // Must follow styleButton, which made every styled button toggle; the generate button acts
    // once per press.
    generateButton.setClickingTogglesState (false);
    generateButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (generateColour));
    generateButton.setColour (juce::TextButton::buttonColourId, juce::Colour (generateColour));
    generateButton.setColour (juce::TextButton::textColourOffId, juce::Colour (generateTextOff));
    generateButton.setColour (juce::TextButton::textColourOnId, juce::Colour (generateTextOn));
    // The same colour for both states, so the button looks the same whatever its toggle state.
    generateButton.onColour = juce::Colour (generateColour);
    generateButton.onBrighten = generateBrighten;
    generateButton.offColour = juce::Colour (generateColour);
    generateButton.offBrighten = generateBrighten;
    generateButton.setTooltip ("Generate the sequence as a Midi file according to the export length.");
    generateButton.onClick = [this] { generateMidiFile(); };

    deferred.schedule (captionDelayMs, [this] { updateKeyRangeText(); });
}

PatternPanel::~PatternPanel()
{
    // Stopped first so no timer callback reaches members that are being destroyed.
    stopTimer (renderWaitTimer);
    stopTimer (enableExportTimer);
    retrigAttachment.reset();

    // The buttons and the slider give back their shared looks, so none still refers to a look when
    // the look is released.
    for (auto* button : { &midiSelectButton, &generateButton, &retrigButton })
        button->setLookAndFeel (nullptr);

    barSizeSlider.setLookAndFeel (nullptr);
}

void PatternPanel::styleButton (AniButton& button, juce::LookAndFeel& look)
{
    // The theme's panel colour fills both button states and also goes in as text for the look's
    // background property.
    const auto panelColour = colourTheme->colours[QuilSeq_ColorTheme::panelBackground];

    addAndMakeVisible (button);
    button.setLookAndFeel (&look);
    button.setClickingTogglesState (true);
    button.getProperties().set (PropertyNames::fontsize, 0.63);
    button.getProperties().set (PropertyNames::cornerfactor, 3.0);
    button.getProperties().set (PropertyNames::fontface, "Regular");
    // The look reads these as properties; the colours go in as hexadecimal text through
    // colourText.
    button.getProperties().set (PropertyNames::outlinecolor, colourText (juce::Colour (accent)));
    button.getProperties().set (PropertyNames::bgcolor, colourText (panelColour));
    button.setColour (juce::TextButton::buttonOnColourId, panelColour);
    button.setColour (juce::TextButton::buttonColourId, panelColour);
    button.setColour (juce::TextButton::textColourOnId, panelColour.darker (0.05f));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (commonTextOff));
}

void PatternPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager)
{
    attachButtonToTree (mainTree, &undoManager, StateKeys::midiPatternSelect, midiSelectButton);
    // Called right after binding so the visible row matches the stored toggle value rather than
    // the button's default.
    showRowForToggle();

    // The old attachment goes first, so a second call never leaves two attachments driving the
    // button; if the parameter is not found, Retrig stays unbound.
    retrigAttachment.reset();
    if (auto* retrigger = parameters.getParameter (ParameterIds::at (parameters, ParameterIndex::retrigger)))
        retrigAttachment = std::make_unique<UndoableButtonAttachment> (*retrigger, retrigButton, undoManager);
}

void PatternPanel::showRowForToggle()
{
    // On shows the keyboard row and off shows the grid, so exactly one of the two is visible.
    const bool keyboard = midiSelectButton.getToggleState();
    patternButton.setVisible (!keyboard);
    patternButton2.setVisible (keyboard);
}

void PatternPanel::rebindScaleTree()
{
    const auto child = mainTree.getChildWithName (StateKeys::scaleTree);

    // An invalid child, or the tree already held, leaves scaleTree as it was.
    if (child.isValid() && child != scaleTree)
        scaleTree = child;
}

int PatternPanel::barsToRender() const
{
    // A knob value of 5 gives 1 << 5 = 32 bars; the clamp keeps any value within 1 to 128.
    return 1 << juce::jlimit (0, maximumBarExponent, static_cast<int> (barSizeSlider.getValue()));
}

void PatternPanel::generateMidiFile()
{
    // Keeps the previous file from being dragged out while the new render is under way.
    midiFileItem.setEnabled (false);
    // Clicks that queued up while the render held the message thread find the
    // button disabled and render nothing more.
    generateButton.setEnabled (false);

    // Nothing is rendered outside an editor, but the timer still starts, so the button comes back
    // on anyway.
    if (auto* editor = findParentComponentOfClass<PluginEditor>())
    {
        auto& generator = editor->getProcessor().midiFileGenerator;
        // The generator is reset before each new sequence.
        generator.reset();
        generator.generateSequence (barsToRender());
    }

    startTimer (renderWaitTimer, renderWaitMs);
}

void PatternPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        // While the render is busy this timer keeps firing every 300 ms; once the render is clear,
        // it hands over to a single 100 ms wait.
        case renderWaitTimer:
            if (globalData.renderBusy.get())
                return;

            stopTimer (renderWaitTimer);
            startTimer (enableExportTimer, enableExportMs);
            break;

        case enableExportTimer:
            stopTimer (enableExportTimer);
            // The export item comes on only if the render reports done; the generate button comes
            // on either way.
            midiFileItem.setEnabled (globalData.renderDone.get());
            generateButton.setEnabled (true);
            break;

        default: break;
    }
}

void PatternPanel::updateKeyRangeText()
{
    if (findParentComponentOfClass<PluginEditor>() == nullptr)
        return;

    midiSelectButton.setButtonText (noteNames->rangeText (patternSelectLow, patternSelectHigh));
}

void PatternPanel::resized()
{
    juce::Path rounded;
    rounded.addRoundedRectangle (getLocalBounds().toFloat(), corner);
    background.setPath (rounded);
    // The caption outline is scaled into titleBox each time, together with the rounded background
    // of the current size.
    title.setPath (PathFitting::fitted (titleOutline, titleBox));

    // The hidden row is laid out as well, so toggling between the rows needs no new layout.
    patternButton.setBounds (gridPlace);
    patternButton2.setBounds (keyboardPlace);
    midiSelectButton.setBounds (midiSelectPlace);
    retrigButton.setBounds (retrigPlace);
    barSizeSlider.setBounds (barSizePlace);
    generateButton.setBounds (generatePlace);
    // Placed just right of the bar-size knob: x = 238 + 80 + 1 = 319 and y = 116, at 36 by 24.
    midiFileItem.setBounds (barSizePlace.getRight() + 1, barSizePlace.getY(), exportItemWidth,
                            barSizePlace.getHeight());
}

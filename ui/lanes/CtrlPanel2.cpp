/*
 * Builds the right-hand strip of a lane row and passes its actions to the enclosing StepPanel.
 * setAttachment binds the step-size box to the main tree and recolours the strip for its lane, and
 * attachParameters binds hidden sliders to the lane's probability and, on value rows, range
 * parameters. Step-size changes, whether from the user or from the tree, reach the row as its last
 * step. The menu button opens a LaneCtrlPanel in a call-out box; when that menu is destroyed it
 * calls laneMenuClosed, which turns the button off after a short timer.
 */
#include "CtrlPanel2.h"

#include "CallOutPopup.h"
#include "LaneCtrlPanel.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "StepPanel.h"
#include "TreeBindings.h"

namespace
{
juce::Colour scaledChannels (juce::Colour colour, float factor)
{
    const auto scale = [factor] (juce::uint8 channel)
    { return static_cast<juce::uint8> (static_cast<float> (channel) * factor); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()),
                         colour.getAlpha());
}
} // namespace

CtrlPanel2::CtrlPanel2 (int sectionIndex, int laneIndex, GlobalData& data, bool isValueRow, bool isPitchRow)
    : section (LaneNames::clampSection (sectionIndex)), lane (LaneNames::clampLane (laneIndex)), valueRow (isValueRow),
      pitchRow (isPitchRow), globalData (data)
{
    // Index 0 is the dice and 1 the menu button, matching getDiceButton and getMenuButton.
    const char* texts[] = { "dice", "menu" };
    const char* tips[] = { "Randomize all active lane values according to the lane menu settings.",
                           "Open the lane menu to set randomization, range and default values." };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = buttons[i];
        addAndMakeVisible (button);
        button.setLookAndFeel (&iconLook.get());
        button.setButtonText (texts[i]);
        button.setTooltip (tips[i]);
    }

    auto& menuButton = buttons[1];
    // The click toggles the state before onClick runs, and openLaneMenu opens only when the button
    // is now on, so a click that turns it off opens nothing.
    menuButton.setClickingTogglesState (true);
    menuButton.onClick = [this] { openLaneMenu(); };
    buttons[0].onClick = [this] { randomise(); };

    addAndMakeVisible (stepSize);
    stepSize.setName ("Step Size");
    stepSize.setLookAndFeel (&stepSizeLook.get());
    stepSize.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    stepSize.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    stepSize.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    stepSize.baseColour = juce::Colour (stepSizeHoverBase);
    stepSize.brighten = stepSizeHoverBrighten;
    stepSize.setTooltip (
        "Adjust the amount of steps in the corresponding lane to create polyrhythms and non-linearities.");
    // The value is the last step's index, 0 to 15, and is shown one higher: a value of 15 reads
    // "16".
    stepSize.setRange (0.0, 15.0, 1.0);
    stepSize.textFromValueFunction = [] (double value) { return juce::String (static_cast<int> (value) + 1); };

    // ready is set before recolour and checked by laneMenuClosed, so the release timer starts only
    // on a fully built strip.
    ready = true;
    recolour();
}

CtrlPanel2::~CtrlPanel2()
{
    // Clearing ready first stops a menu that closes during teardown from starting the timer again.
    ready = false;
    stopTimer (menuReleaseTimer);
    stepSize.getValueObject().removeListener (this);
    probabilityAttachment.reset();

    for (auto& attachment : rangeAttachments)
        attachment.reset();

    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);

    stepSize.setLookAndFeel (nullptr);
}

void CtrlPanel2::recolour()
{
    const auto on = scaledChannels (laneColour, onColourFactor);

    for (auto& button : buttons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, on);
        button.setColour (juce::TextButton::buttonColourId, laneColour);
        button.setColour (juce::TextButton::textColourOffId, laneColour);
        button.setColour (juce::TextButton::textColourOnId, laneColour);
        button.onColour = laneColour;
        button.offColour = laneColour;
        // Until setAttachment supplies a valid tree, the buttons do not brighten; setAttachment
        // calls recolour again.
        button.onBrighten = mainTree.isValid() ? onBrighten : 0.0f;
        button.offBrighten = mainTree.isValid() ? offBrighten : 0.0f;
    }

    stepSize.setColour (juce::Slider::textBoxTextColourId, laneColour);
}

void CtrlPanel2::setAttachment (juce::ValueTree& tree, juce::UndoManager& undoManager, const juce::String& propertyName,
                                int sectionIndex, int laneIndex)
{
    // May rebind the strip to another section and lane. The step size gets its default of numSteps
    // - 1, the last step; user edits report a user change, while the Value listener path
    // (tree-driven changes) and the first apply do not.
    mainTree = tree;
    section = LaneNames::clampSection (sectionIndex);
    lane = LaneNames::clampLane (laneIndex);
    laneColour = colourTheme->laneColour (lane);
    recolour();

    attachSliderToTree (mainTree, &undoManager, propertyName, static_cast<float> (LaneNames::numSteps - 1),
                        { 0.0, 15.0, 1.0, 1.0 }, stepSize);
    stepSize.onValueChange = [this] { applyStepSize (true); };
    applyStepSize (false);
    stepSize.getValueObject().addListener (this);
}

void CtrlPanel2::attachParameters (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager,
                                   int sectionIndex, int laneIndex)
{
    // Parameter IDs are the lane prefix plus a letter: "a" is the probability, "c" and "d" the
    // range bounds, used only on value rows. clearLaneStepLocks needs this prefix to be set.
    prefix = LaneNames::keysOf (sectionIndex, laneIndex).prefix;

    if (auto* probability = parameters.getParameter (prefix + "a"))
        probabilityAttachment =
            std::make_unique<UndoableSliderAttachment> (*probability, probabilitySlider, undoManager);

    if (!valueRow)
        return;

    const char letters[] = { 'c', 'd' };

    for (size_t i = 0; i < rangeAttachments.size(); ++i)
        if (auto* bound = parameters.getParameter (prefix + juce::String::charToString (letters[i])))
            rangeAttachments[i] = std::make_unique<UndoableSliderAttachment> (*bound, rangeSliders[i], undoManager);
}

void CtrlPanel2::applyStepSize (bool userChange)
{
    // Without a StepPanel ancestor the change goes nowhere; the row's flag is moved to the same
    // last step.
    if (auto* row = findParentComponentOfClass<StepPanel>())
    {
        const int last = static_cast<int> (stepSize.getValue());
        row->setLastStep (last, userChange);
        row->placeStepSizeFlag (last);
    }
}

void CtrlPanel2::valueChanged (juce::Value&)
{
    applyStepSize (false);
}

void CtrlPanel2::randomise()
{
    // The dice uses the hidden probability slider's value for the row's randomisation.
    if (auto* row = findParentComponentOfClass<StepPanel>())
        row->randomizeOrReset (false, static_cast<float> (probabilitySlider.getValue()));
}

void CtrlPanel2::openLaneMenu()
{
    auto& menuButton = buttons[1];

    if (!menuButton.getToggleState())
        return;

    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    // The menu is sized per section, for example section 1 gives 191 by 304 + 39 = 343, and the
    // call-out box takes ownership of it.
    auto menu = std::make_unique<LaneCtrlPanel> (*this, globalData, laneColour, section, editor->isStepLockModeOn());
    menu->setAttachment (editor->getProcessor().parameters, editor->getUndoManager(), section, lane);
    menu->setSize (laneMenuWidth, laneMenuHeights[static_cast<size_t> (section)] + laneMenuExtraHeight);
    CallOutPopup::launch (std::move (menu), menuButton, *editor);
}

void CtrlPanel2::laneMenuClosed()
{
    // Called when the lane menu is destroyed; the menu button stays on for 200 ms before turning
    // off.
    if (ready)
        startTimer (menuReleaseTimer, menuReleaseMs);
}

void CtrlPanel2::timerCallback (int timerId)
{
    if (timerId != menuReleaseTimer)
        return;

    // The timer fires once and turns the button off without calling onClick, so the menu does not
    // reopen.
    stopTimer (menuReleaseTimer);
    buttons[1].setToggleState (false, juce::dontSendNotification);
}

void CtrlPanel2::resized()
{
    // Columns are taken left to right, each clamped to the width left, so a narrow strip gives
    // zero-width columns. At width 120, 104 is available: the step box at 8, the dice at 42 and
    // the menu at 76, each 32 wide with 2-pixel gaps.
    int x = insetX;
    int available = juce::jmax (getWidth() - 2 * insetX, 0);

    const auto takeColumn = [&x, &available] (int width)
    {
        const int taken = juce::jmin (width, juce::jmax (available, 0));
        const int start = x;
        x += taken;
        available -= taken;
        return std::pair<int, int> { start, taken };
    };

    const auto [stepX, stepW] = takeColumn (columnWidth);
    // Centred on the inner area: its top is (H - 10) / 2 - 20, rounded down.
    stepSize.setBounds (stepX, (getHeight() - 2 * insetY) / 2 - (stepSizeHeight / 2 - insetY), stepW, stepSizeHeight);
    takeColumn (columnGap);

    for (auto& button : buttons)
    {
        const auto [bx, bw] = takeColumn (columnWidth);
        // Buttons run from y = 10 to 10 above the bottom.
        button.setBounds (bx, buttonTop, bw, juce::jmax (getHeight() - 2 * buttonTop, 0));
        takeColumn (columnGap);
    }
}

void CtrlPanel2::enablementChanged()
{
    // Only a repaint is needed so the buttons' look follows the new enablement.
    for (auto& button : buttons)
        button.repaint();
}

void clearLaneStepLocks (CtrlPanel2& strip)
{
    auto& tree = strip.getMainTree();

    // Does nothing until both setAttachment and attachParameters have run; the properties are set
    // without an undo manager.
    if (!tree.isValid() || strip.getPrefix().isEmpty())
        return;

    for (const auto& lock : LaneNames::keysOf (strip.getSection(), strip.getLane()).stepLocks)
        tree.setProperty (lock, 0, nullptr);
}

/*
 * Builds the left-hand block of a lane row and the floating play-mode strip it opens. CtrlPanel
 * owns its DirSelWindow as a member but shows it as a child of the PluginEditor, tagged with a
 * shared component ID and the opening panel's section number, so a press on any row's direction
 * box can find and remove whichever window is open. A mode button writes the chosen mode into the
 * owner's direction box and then asks the owner to close the window. A click on the lane letter
 * mutes, solos or clears lanes through the processor, while hidden buttons bound to the mute and
 * solo parameters prompt MainPanel to refresh on each change.
 */
#include "CtrlPanel.h"

#include "FontFactory.h"
#include "MainPanel.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "PopupClickGuard.h"

namespace
{
// Indexed by play mode, which is also the direction box's value, so the order must match the mode
// numbering.
const std::array<const char*, SequenceLimits::numPlayModes> modeTips {
    "Play mode: Forward.",
    "Play mode: Backward.",
    "Play mode: Pendulum (no step repeat).",
    "Play mode: Pendulum (repeats the first and last step ).",
    "Play mode: Random.",
    "Play mode: Random (no step repeat).",
};

constexpr juce::uint32 modeOffColour = 0xff40434a;
} // namespace

// openDirectionWindow stores the opening panel's section under this key and reads it back to tell
// a second press on the same row from a press on another row.
const juce::Identifier DirSelWindow::sectionProperty { "prmindex" };

// Buttons start in the theme's play-mode colour; openDirectionWindow recolours them in the lane
// colour before each showing.
DirSelWindow::DirSelWindow (CtrlPanel& owningPanel) : owner (owningPanel)
{
    const auto first = colourTheme->colours[QuilSeq_ColorTheme::playModeButton];

    for (int i = 0; i < SequenceLimits::numPlayModes; ++i)
    {
        auto& button = modeButtons[static_cast<size_t> (i)];
        addAndMakeVisible (button);
        button.setLookAndFeel (&dirSvgLook.get());
        // The shared radio group turns the other buttons off when one is turned on, so only one
        // mode shows as on.
        button.setRadioGroupId (radioGroup);
        button.setColour (juce::TextButton::buttonOnColourId, first);
        button.setColour (juce::TextButton::textColourOffId, first);
        button.setColour (juce::TextButton::textColourOnId, first);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (modeOffColour));
        button.onColour = first;
        button.offColour = juce::Colour (modeOffColour);
        button.onBrighten = onBrighten;
        button.offBrighten = offBrighten;
        button.setTooltip (modeTips[static_cast<size_t> (i)]);
        button.setButtonText (juce::String (i));
        button.getProperties().set (PropertyNames::index, i);
        // The value is set synchronously so the box's listeners see the new mode before
        // closeDirectionWindow takes the window out of the editor.
        button.onClick = [this, i]
        {
            // The window may close (and the owner go) only after the choice is made.
            owner.getDirectionBox().setValue (i, juce::sendNotificationSync);
            owner.closeDirectionWindow();
        };
    }
}

// A window still shown in the editor leaves it with the component's own
// destruction.
DirSelWindow::~DirSelWindow()
{
    // Detaches the shared look so no button keeps a pointer to it after the window goes.
    for (auto& button : modeButtons)
        button.setLookAndFeel (nullptr);
}

void DirSelWindow::resized()
{
    // Each column is a sixth of the width, rounded down, and the last button takes the remainder:
    // at width 180 the column is 29, buttons 0 to 4 get 29 each (145) and the last gets 35.
    const int column = static_cast<int> (static_cast<float> (getWidth()) * columnFactor);
    int x = 0;

    for (int i = 0; i < SequenceLimits::numPlayModes; ++i)
    {
        const int remaining = juce::jmax (getWidth() - x, 0);
        const int width = i == SequenceLimits::numPlayModes - 1 ? remaining : juce::jmin (column, remaining);
        modeButtons[static_cast<size_t> (i)].setBounds (x, 0, width, getHeight());
        x += width;
    }
}

void DirSelWindow::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);
}

//==============================================================================
void CtrlPanel::PopupSlider::mouseDown (const juce::MouseEvent&)
{
    // Replaces the slider's own press handling, so a press never starts a drag and only opens or
    // closes the play-mode window.
    owner->openDirectionWindow();
}

// The clamped lane picks both the colour and the mute and solo parameter IDs; the direction window
// is built here but joins the editor only when opened.
CtrlPanel::CtrlPanel (juce::AudioProcessorValueTreeState& parameters, int sectionIndex, int laneIndex)
    : section (LaneNames::clampSection (sectionIndex)), lane (LaneNames::clampLane (laneIndex)),
      laneColour (colourTheme->laneColour (lane)), directionBox (*this), directionWindow (*this)
{
    addAndMakeVisible (laneLetter);
    laneLetter.setFill (laneColour);
    laneLetter.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (directionBox);
    directionBox.setName ("Directions");
    directionBox.setLookAndFeel (&dirboxLook.get());
    directionBox.setTooltip ("Play direction. Click to open the play mode menu.");
    directionBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    directionBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    directionBox.baseColour = juce::Colour (hoverBase);
    directionBox.brighten = hoverBrighten;
    directionBox.setDoubleClickReturnValue (false, 0.0, juce::ModifierKeys::altModifier);
    directionBox.setColour (juce::Slider::textBoxTextColourId, laneColour);

    // The mute and solo buttons are never added as children: they exist only for their parameter
    // attachments, and a toggle-state change driven by the mute parameter asks MainPanel to
    // refresh the lanes.
    muteButton.setClickingTogglesState (true);
    soloButton.setClickingTogglesState (true);
    muteButton.onStateChange = [this]
    {
        if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
            mainPanel->updateLaneMuteState();
    };

    // A missing parameter leaves the attachment null, which showParameterValues skips.
    if (auto* mute = parameters.getParameter (LaneSwitchIds::mute[static_cast<size_t> (lane)]))
        muteAttachment = std::make_unique<juce::ButtonParameterAttachment> (*mute, muteButton, nullptr);

    if (auto* solo = parameters.getParameter (LaneSwitchIds::solo[static_cast<size_t> (lane)]))
        soloAttachment = std::make_unique<juce::ButtonParameterAttachment> (*solo, soloButton, nullptr);
}

// Attachments go first, while the buttons they drive still exist.
CtrlPanel::~CtrlPanel()
{
    muteAttachment.reset();
    soloAttachment.reset();
    directionBox.setLookAndFeel (nullptr);
}

void CtrlPanel::showParameterValues()
{
    for (auto* attachment : { muteAttachment.get(), soloAttachment.get() })
        if (attachment != nullptr)
            attachment->sendInitialUpdate();
}

// A plain click toggles this lane's mute. An Alt-click clears every mute and solo when this lane
// is muted or every other lane is already muted, and otherwise solos this lane: with lanes A to D,
// an Alt-click on B while A, C and D are muted and B is not clears them all.
void CtrlPanel::mouseDown (const juce::MouseEvent& event)
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();

    if (!event.mods.isAltDown())
    {
        processor.toggleMute (lane);
        return;
    }

    const auto muted = editor->getMuteStates();
    bool othersMuted = true;

    for (int l = 0; l < LaneNames::numLanes; ++l)
        if (l != lane && !muted[static_cast<size_t> (l)])
            othersMuted = false;

    if (muted[static_cast<size_t> (lane)] || othersMuted)
        processor.clearMuteSolo();
    else
        processor.soloLane (lane);
}

void CtrlPanel::enablementChanged()
{
    // Unchanged fills are skipped so enablement changes that keep the colour do not reset the
    // path's fill.
    const juce::FillType fill (isEnabled() ? laneColour : juce::Colour (disabledLetterColour));

    if (laneLetter.getFill() != fill)
        laneLetter.setFill (fill);
}

void CtrlPanel::parentSizeChanged()
{
    // The window's bounds came from the editor's size at opening, so any resize of the parent
    // closes it.
    closeDirectionWindow();
}

void CtrlPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    juce::GlyphArrangement glyphs;
    // The letter is 'A' plus the lane index (lane 2 gives "C"), fitted into a box at (8, 15), then
    // turned into a path so the DrawablePath fill colours it. At 100 by 70 the box is min(84, 32)
    // = 32 wide and 40 high.
    glyphs.addFittedText (FontFactory::withPointHeight ("Regular", letterPointHeight),
                          juce::String::charToString (static_cast<juce::juce_wchar> ('A' + lane)),
                          static_cast<float> (letterX), static_cast<float> (letterY),
                          static_cast<float> (juce::jmin (juce::jmax (w - 16, 0), letterMaxWidth)),
                          static_cast<float> (juce::jmax (h - 30, 0)), juce::Justification::centred, 1, 1.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    laneLetter.setPath (outline);

    // The box's top is (h - 30) / 2 - 1, so a height of 70 gives 19.
    directionBox.setBounds (boxX, juce::jmax (h - 30, 0) / 2 - 1, boxSize, boxSize);
}

void CtrlPanel::openDirectionWindow()
{
    auto* parent = getParentComponent();

    // A disabled panel or parent opens no window.
    if (!isEnabled() || parent == nullptr || !parent->isEnabled())
        return;

    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    // Any open window is removed first. If it was opened by this same section, the press only
    // closes it; otherwise the loop stops and this panel's window opens in its place.
    for (auto* child : editor->getChildren())
    {
        if (child->getComponentID() != DirSelWindow::componentId)
            continue;

        // The section is stored as a var and read back through its string form as an int.
        const int openSection = child->getProperties()[DirSelWindow::sectionProperty].toString().getIntValue();
        editor->removeChildComponent (child);

        if (openSection == section)
        {
            directionWindow.setVisible (false);
            return;
        }

        break;
    }

    directionWindow.setComponentID (DirSelWindow::componentId);
    directionWindow.getProperties().set (DirSelWindow::sectionProperty, section);

    for (int i = 0; i < SequenceLimits::numPlayModes; ++i)
    {
        auto& button = directionWindow.modeButton (i);
        button.setColour (juce::TextButton::buttonOnColourId, laneColour);
        button.setColour (juce::TextButton::textColourOffId, laneColour);
        button.setColour (juce::TextButton::textColourOnId, laneColour);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (modeOffColour));
        button.onColour = laneColour;
        button.offColour = juce::Colour (modeOffColour);
    }

    // The current direction value, clamped to the mode range, picks the button shown as on; no
    // notification is sent, so that button's onClick does not write the value back.
    const int mode = juce::jlimit (0, SequenceLimits::numPlayModes - 1, static_cast<int> (directionBox.getValue()));
    directionWindow.modeButton (mode).setToggleState (true, juce::dontSendNotification);

    // The window sits below the direction box in editor coordinates, sized from the editor. For a
    // 1000 by 600 editor it starts 31 left of the box and 4 below its bottom, and is 239 wide and
    // 39 high (239.006 times a sixth, rounded down).
    const auto box = editor->getLocalArea (&directionBox, directionBox.getLocalBounds());
    const auto width = static_cast<float> (editor->getWidth());
    const auto height = static_cast<float> (editor->getHeight());
    directionWindow.setBounds (
        box.getX() - static_cast<int> (width * windowX), box.getBottom() + static_cast<int> (height * windowY),
        static_cast<int> (width * windowWidth), static_cast<int> (width * windowWidth * windowAspect));
    // addChildComponent leaves visibility as it is, so the window is made visible first;
    // toFront(false) raises it without taking keyboard focus.
    directionWindow.setVisible (true);
    editor->addChildComponent (directionWindow);
    directionWindow.toFront (false);

    // A press outside the window closes it and does nothing else, but one on a
    // direction box keeps the boxes' own rules. The window was placed for the
    // editor's size: a rescale closes it.
    PopupClickGuard::Options guardOptions;
    // The SafePointer makes the close callback do nothing if this panel is deleted before the
    // guard calls it.
    guardOptions.close = [panel = SafePointer<CtrlPanel> (this)]
    {
        if (panel != nullptr)
            panel->closeDirectionWindow();
    };
    // Presses on any direction box pass through, so that box's own press decides: the same row
    // closes the window, another row swaps it.
    guardOptions.letsThrough = [] (juce::Component& beneath)
    { return dynamic_cast<PopupSlider*> (&beneath) != nullptr; };
    PopupClickGuard::guard (*editor, directionWindow, std::move (guardOptions));
}

// Removes the first editor child with the shared window ID, whichever panel opened it; with no
// editor, the window is only hidden.
void CtrlPanel::closeDirectionWindow()
{
    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
    {
        directionWindow.setVisible (false);
        return;
    }

    for (auto* child : editor->getChildren())
    {
        if (child->getComponentID() == DirSelWindow::componentId)
        {
            editor->removeChildComponent (child);
            directionWindow.setVisible (false);
            return;
        }
    }
}

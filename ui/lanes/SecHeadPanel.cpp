/*
 * Draws a section's header bar and owns the button that opens the section lane menu. The
 * background and title are DrawablePaths rebuilt in resized, and they let clicks through, so a
 * press anywhere else on the bar reaches mouseDown and asks the enclosing MainPanel to expand or
 * collapse the section. The menu button is a toggle: turning it on launches a LaneCtrlPanel2
 * call-out bound to the section. When the menu reports that it has closed, a short timer turns the
 * button off again. setLaneLengthForAll writes every lane's last step through the undo manager.
 */
#include "SecHeadPanel.h"

#include "CallOutPopup.h"
#include "FontFactory.h"
#include "LaneCtrlPanel2.h"
#include "MainPanel.h"
#include "PluginEditor.h"

SecHeadPanel::SecHeadPanel (const juce::String& title, juce::ValueTree tree, juce::UndoManager& undo, GlobalData& data,
                            int index, bool canCollapse)
    : collapsible (canCollapse), sectionIndex (index), titleText (title), globalData (data), mainTree (tree),
      undoManager (undo)
{
    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (colourTheme->colours[QuilSeq_ColorTheme::sectionBackground]);
    addAndMakeVisible (titleShape);
    titleShape.setFill (juce::Colour (titleColour));
    // Both shapes ignore the mouse, so presses on the drawn bar and title land on this component
    // and reach mouseDown.
    backgroundShape.setInterceptsMouseClicks (false, false);
    titleShape.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (menuButton);
    menuButton.setLookAndFeel (&iconLook.get());

    for (auto id : { juce::TextButton::buttonOnColourId, juce::TextButton::buttonColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        menuButton.setColour (id, juce::Colour (buttonColour));

    menuButton.setButtonText ("menu");
    menuButton.onBrighten = buttonOnBrighten;
    menuButton.offBrighten = buttonOffBrighten;
    menuButton.setTooltip ("Open the lane menu to set randomization, range and default values.");
    // The click flips the toggle before onClick runs, so openLaneMenu reads the new state: on
    // opens the menu, off does nothing.
    menuButton.setClickingTogglesState (true);
    menuButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnColour));
    menuButton.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
    menuButton.onColour = juce::Colour (buttonColour);
    menuButton.offColour = juce::Colour (buttonColour);
    menuButton.onClick = [this] { openLaneMenu(); };
}

SecHeadPanel::~SecHeadPanel()
{
    // Stopping the timer first keeps a pending callback from touching the button while it is being
    // destroyed.
    stopTimer (menuReleaseTimer);
    menuButton.setLookAndFeel (nullptr);
}

void SecHeadPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    juce::Path bar;
    bar.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (w), static_cast<float> (h), barCorner, barCorner, true,
                             true, false, false);
    backgroundShape.setPath (bar);

    // The title starts at titleX and is at most titleMaxWidth wide, both clamped to the bar: w =
    // 60 gives x0 = 12 and w0 = 48, and w = 5 gives x0 = 5 and w0 = 0.
    const int x0 = juce::jmin (w, titleX);
    const int w0 = juce::jmin (w - x0, titleMaxWidth);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (FontFactory::withPointHeight ("Light", titlePointHeight), titleText, static_cast<float> (x0),
                          0.0f, static_cast<float> (w0), static_cast<float> (h), juce::Justification::centredLeft, 1,
                          1.0f);
    juce::Path title;
    glyphs.createPath (title);
    titleShape.setPath (title);

    // The button sits in the rightmost 40 px, inset by 4 px: w = 200 and h = 30 give x = 164,
    // width 24 and height 22; every size is clamped at zero on narrow bars.
    const int m = juce::jmin (w, 40);
    menuButton.setBounds (w - m + 4, 4, juce::jmax (juce::jmax (m - 8, 0) - 8, 0), juce::jmax (h - 8, 0));
}

void SecHeadPanel::mouseDown (const juce::MouseEvent&)
{
    // Header bars built as non-collapsible, or with a negative section index, do not react to
    // clicks.
    if (!collapsible || sectionIndex < 0)
        return;

    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->toggleExpandedSection (sectionIndex);
}

void SecHeadPanel::openLaneMenu()
{
    if (!menuButton.getToggleState())
        return;

    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    // The step-lock mode is read once, when the menu is created.
    auto menu =
        std::make_unique<LaneCtrlPanel2> (*this, globalData, juce::Colour (menuColour), editor->isStepLockModeOn());
    menu->setAttachment (mainTree, undoManager, sectionIndex);
    menu->setSize (menuWidth, menuHeight);
    // The call-out takes ownership of the menu and anchors it to the button inside the editor.
    CallOutPopup::launch (std::move (menu), menuButton, *editor);
}

void SecHeadPanel::setLaneLengthForAll (int lastStep)
{
    for (int l = 0; l < LaneNames::numLanes; ++l)
        mainTree.setProperty (LaneNames::keysOf (sectionIndex, l).lastStep, static_cast<double> (lastStep),
                              &undoManager);
}

void SecHeadPanel::laneMenuClosed()
{
    // While the timer runs the button stays on, so a click on it within menuReleaseMs turns it off
    // rather than opening a new menu.
    startTimer (menuReleaseTimer, menuReleaseMs);
}

void SecHeadPanel::timerCallback (int timerId)
{
    if (timerId != menuReleaseTimer)
        return;

    stopTimer (menuReleaseTimer);
    // dontSendNotification keeps onClick, and so openLaneMenu, from running on this reset.
    menuButton.setToggleState (false, juce::dontSendNotification);
}

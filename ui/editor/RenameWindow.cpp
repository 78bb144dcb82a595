/*
 * The rename dialog is a modal alert window with no title or icon, drawn as a rounded panel. The
 * title is a filled glyph path, above a single-line name field and Cancel and OK buttons. open
 * builds the window into the caller's holder at a screen position and runs it modally. On close,
 * its callback reads the typed name, hands back the focus, destroys the window by resetting the
 * holder, and only then reports the result and name. OK and Return confirm only a non-empty name.
 */
#include "RenameWindow.h"

#include "FocusReturn.h"
#include "FontFactory.h"

RenameWindow::RenameWindow() : juce::AlertWindow ({}, {}, juce::MessageBoxIconType::NoIcon, nullptr)
{
    // A fully transparent background, with setOpaque (false) in open, lets the corners outside
    // paint's rounded rectangle show what lies behind.
    setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));

    titleShape.setFill (juce::Colour (Colours::title));
    addAndMakeVisible (titleShape);

    addAndMakeVisible (nameEditor);
    nameEditor.setSelectAllWhenFocused (true);
    // The field passes Return and Escape on to the window instead of swallowing them.
    nameEditor.setEscapeAndReturnKeysConsumed (false);
    nameEditor.setIndents (3, 0);
    nameEditor.setLookAndFeel (&baseLook.get());
    nameEditor.setColour (juce::TextEditor::textColourId, juce::Colour (Colours::text));
    nameEditor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (Colours::highlightedText));
    nameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (Colours::field));
    nameEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    nameEditor.setMultiLine (false);
    nameEditor.setJustification (juce::Justification::centredLeft);
    // Return with an empty field does nothing and the window stays open, whereas OK with an empty
    // field closes it as cancelled.
    nameEditor.onReturnKey = [this] { confirmIfNamed(); };
    nameEditor.setTextToShowWhenEmpty (hintText, juce::Colour (Colours::hint));

    addAndMakeVisible (okButton);
    okButton.setButtonText ("OK");
    okButton.setLookAndFeel (&okButtonLook.get());
    okButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::okButton));
    okButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::okButton));
    okButton.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::text));
    okButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::text));
    okButton.onColour = juce::Colour (Colours::okButton);
    okButton.offColour = juce::Colour (Colours::okButton);
    okButton.onBrighten = 0.0f;
    okButton.offBrighten = okHoverBrighten;

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText ("Cancel");
    cancelButton.setLookAndFeel (&okButtonLook.get());
    cancelButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::cancelButton));
    cancelButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::cancelButton));
    cancelButton.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::text));
    cancelButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::text));

    cancelButton.onClick = [this] { exitModalState (cancelled); };
    // onClosed therefore never sees confirmed together with an empty name.
    okButton.onClick = [this] { exitModalState (nameEditor.isEmpty() ? cancelled : confirmed); };

    // With no component focused, the empty field shows its hint; a field that
    // the user has already clicked into keeps the focus the click gave it.
    nameEditor.addMouseListener (&fieldPresses, true);
    deferred.schedule (focusReleaseDelayMs,
                       [this]
                       {
                           // A press recorded by fieldPresses before the delay runs means the user
                           // chose the field, so its focus is left alone.
                           if (!fieldPresses.pressed)
                               juce::Component::unfocusAllComponents();
                       });
}

RenameWindow::~RenameWindow()
{
    // The listener and look-and-feels are detached before the members are destroyed, so no
    // component keeps a pointer to something that is gone.
    nameEditor.removeMouseListener (&fieldPresses);
    nameEditor.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void RenameWindow::open (std::unique_ptr<RenameWindow>& holder, juce::Point<int> screenPosition,
                         std::function<void (int, const juce::String&)> onClosed)
{
    // Made before the window exists, so it holds the focus from before opening; a copy travels
    // into the callback to restore it.
    const FocusReturn focusReturn;
    holder = std::make_unique<RenameWindow>();
    holder->setOpaque (false);
    holder->setBounds (screenPosition.x, screenPosition.y, width, height);
    holder->setVisible (true);

    // If the window is deleted before it closes, for instance by the holder being reset, the
    // pointer turns null and the callback neither resets the holder nor calls onClosed.
    const SafePointer<RenameWindow> window (holder.get());
    holder->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [window, &holder, focusReturn, onClosed = std::move (onClosed)] (int result)
                                 {
                                     // A window that is still there is still in its holder.
                                     if (window == nullptr)
                                         return;

                                     // Read before holder.reset(), which deletes the window that
                                     // window points to.
                                     const auto name = window->getNewName();
                                     focusReturn.giveBack (*window);
                                     holder.reset();

                                     // Called after the window is gone, so onClosed may open a new
                                     // rename window into the same holder.
                                     if (onClosed != nullptr)
                                         onClosed (result, name);
                                 }),
                             false);
}

void RenameWindow::confirmIfNamed()
{
    if (!nameEditor.isEmpty())
        exitModalState (confirmed);
}

void RenameWindow::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Colours::background));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);
}

void RenameWindow::resized()
{
    auto area = getLocalBounds().reduced (margin);
    // Each piece is clamped to what remains, so a window too small for the layout yields empty
    // pieces rather than negative ones: with 30 pixels left, fromTop (40) takes 30 and leaves 0.
    const auto fromTop = [&area] (int amount) { return area.removeFromTop (juce::jmin (amount, area.getHeight())); };
    const auto fromLeft = [] (juce::Rectangle<int>& row, int amount)
    { return row.removeFromLeft (juce::jmin (amount, row.getWidth())); };

    const auto titleArea = fromTop (titleHeight);
    fromTop (gap);
    nameEditor.setBounds (fromTop (fieldHeight));
    fromTop (gap);

    // Cancel sits at the left, then a gap, then OK up to okMaximumWidth; any width left over stays
    // empty.
    auto buttonRow = area;
    cancelButton.setBounds (fromLeft (buttonRow, cancelWidth));
    fromLeft (buttonRow, gap);
    okButton.setBounds (fromLeft (buttonRow, okMaximumWidth));

    // The title is rebuilt as a path on every resize, fitted on one line with a minimum horizontal
    // scale of 1, so it is never squeezed.
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (FontFactory::withPointHeight ("Regular", titlePointHeight), titleText,
                          static_cast<float> (titleArea.getX()), static_cast<float> (titleArea.getY()),
                          static_cast<float> (titleArea.getWidth()), static_cast<float> (titleArea.getHeight()),
                          juce::Justification::centredLeft, 1, 1.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    titleShape.setPath (outline);
}

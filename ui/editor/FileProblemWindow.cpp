/*
 * Builds the file problem message: the title and the wrapped reason are turned into glyph outlines
 * drawn by path drawables over a rounded panel, with an OK button centred below. The constructor
 * measures the reason to fix the ideal height, and resized lays out the shapes and the button.
 * takeKeyboard and releaseKeyboard bracket the modal state. While it lasts, only components of
 * other top-level windows take events, and a click elsewhere in its own window returns the focus
 * to it. Each way of dismissing runs through dismiss, which calls onDismiss once, asynchronously.
 */
#include "FileProblemWindow.h"

#include "FontFactory.h"

namespace
{
// 328 units: the window width less one margin on each side.
constexpr float textWidth = static_cast<float> (FileProblemWindow::width - 2 * FileProblemWindow::margin);
// 54: the reason starts below the top margin, the title and the gap under it.
constexpr float reasonTop =
    static_cast<float> (FileProblemWindow::margin + FileProblemWindow::titleHeight + FileProblemWindow::titleGap);

juce::Font reasonFont()
{
    return FontFactory::withPointHeight ("Regular", FileProblemWindow::reasonPointHeight);
}

float lineHeight()
{
    return reasonFont().getHeight() + FileProblemWindow::reasonLeading;
}

// The reason as a sentence: a capital first letter and a closing full stop.
juce::String asSentence (const juce::String& text)
{
    // For example "  disk is full" becomes "Disk is full."; text that is blank after trimming
    // stays empty.
    auto sentence = text.trim();

    if (sentence.isEmpty())
        return sentence;

    sentence = sentence.substring (0, 1).toUpperCase() + sentence.substring (1);
    return sentence.endsWithChar ('.') ? sentence : sentence + ".";
}
} // namespace

FileProblemWindow::FileProblemWindow (const juce::String& titleText, const juce::String& reasonText)
    : title (titleText), reason (asSentence (reasonText))
{
    setWantsKeyboardFocus (true);

    background.setFill (juce::Colour (Colours::background));
    titleShape.setFill (juce::Colour (Colours::title));
    reasonShape.setFill (juce::Colour (Colours::reason));
    addAndMakeVisible (background);
    addAndMakeVisible (titleShape);
    addAndMakeVisible (reasonShape);

    addAndMakeVisible (okButton);
    okButton.setButtonText ("OK");
    okButton.setLookAndFeel (&okButtonLook.get());
    okButton.setColour (juce::TextButton::buttonColourId, juce::Colour (Colours::okButton));
    okButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (Colours::okButton));
    okButton.setColour (juce::TextButton::textColourOffId, juce::Colour (Colours::reason));
    okButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Colours::reason));
    okButton.onColour = juce::Colour (Colours::okButton);
    okButton.offColour = juce::Colour (Colours::okButton);
    okButton.offBrighten = okHoverBrighten;
    okButton.setWantsKeyboardFocus (false);
    okButton.onClick = [this] { dismiss(); };

    // The reason is laid out once at top 0 to count its lines: the height of its bounds over the
    // line height, rounded and kept to 1..8.
    const auto lines =
        juce::jlimit (1, maximumReasonLines,
                      juce::roundToInt (reasonGlyphs (0.0f).getBoundingBox (0, -1, true).getHeight() / lineHeight()));
    // Adds the reason's lines below reasonTop, rounded up, then the gap, the button and the bottom
    // margin; for one line this is ceil(54 + lineHeight) + 68.
    idealHeight = static_cast<int> (std::ceil (reasonTop + static_cast<float> (lines) * lineHeight())) + buttonGap
                  + buttonHeight + margin;
    setSize (width, idealHeight);
}

FileProblemWindow::~FileProblemWindow()
{
    // The button stops using the shared look before the members are destroyed.
    okButton.setLookAndFeel (nullptr);
}

// Wrapped at word breaks, or inside a word that is wider than a line; lines
// past the last one that fits are left out.
juce::GlyphArrangement FileProblemWindow::reasonGlyphs (float top) const
{
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText (reasonFont(), reason, static_cast<float> (margin), top + reasonFont().getAscent(),
                             textWidth, juce::Justification::horizontallyCentred, reasonLeading);

    // The eight-line limit is measured from the given top, so the same glyphs are kept when
    // measuring at 0 and when drawing at reasonTop.
    const auto bottom = top + static_cast<float> (maximumReasonLines) * lineHeight();

    // Counts down so that each removal leaves the glyphs still to be checked at their indices; a
    // glyph is dropped when its bottom lies more than the leading below the eighth line.
    for (int i = glyphs.getNumGlyphs(); --i >= 0;)
        if (glyphs.getGlyph (i).getBottom() > bottom + reasonLeading)
            glyphs.removeRangeOfGlyphs (i, 1);

    return glyphs;
}

void FileProblemWindow::resized()
{
    juce::Path panel;
    panel.addRoundedRectangle (getLocalBounds().toFloat(), corner);
    background.setPath (panel);

    juce::GlyphArrangement titleGlyphs;
    // The title is fitted on one line and squeezed to no less than 0.8 of its width; past that the
    // fitting routine shortens it.
    titleGlyphs.addFittedText (FontFactory::withPointHeight ("Medium", titlePointHeight), title,
                               static_cast<float> (margin), static_cast<float> (margin), textWidth,
                               static_cast<float> (titleHeight), juce::Justification::centred, 1, 0.8f);
    juce::Path titleOutline;
    titleGlyphs.createPath (titleOutline);
    titleShape.setPath (titleOutline);

    juce::Path reasonOutline;
    reasonGlyphs (reasonTop).createPath (reasonOutline);
    reasonShape.setPath (reasonOutline);

    // The button is centred horizontally, with its bottom one margin above the window's bottom.
    okButton.setBounds ((getWidth() - buttonWidth) / 2, getHeight() - margin - buttonHeight, buttonWidth, buttonHeight);
}

void FileProblemWindow::takeKeyboard()
{
    // The focus is taken with the modal state only when the window is on screen.
    enterModalState (isShowing());
}

void FileProblemWindow::releaseKeyboard()
{
    // The modal state ends first; focusReturn then gives the keys back to where they were.
    exitModalState (0);
    focusReturn.giveBack (*this);
}

// Only the window the message lies in waits for it; the windows of other
// instances of the plug-in go on taking their input.
bool FileProblemWindow::canModalEventBeSentToComponent (const juce::Component* target)
{
    return target != nullptr && target->getTopLevelComponent() != getTopLevelComponent();
}

// A press beside the message does nothing (no alert sound either); the keys
// stay with the message.
void FileProblemWindow::inputAttemptWhenModal()
{
    if (isShowing())
        grabKeyboardFocus();
}

bool FileProblemWindow::keyPressed (const juce::KeyPress& key)
{
    // Return and Escape both dismiss; any other key is left to the parents.
    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }

    return false;
}

void FileProblemWindow::dismiss()
{
    // The flag makes a repeated click or key call onDismiss only once.
    if (dismissed)
        return;

    dismissed = true;
    const SafePointer<FileProblemWindow> window (this);
    // The call is deferred to the message loop, and the SafePointer skips it if the window has
    // been deleted in between.
    juce::MessageManager::callAsync (
        [window]
        {
            if (window != nullptr && window->onDismiss != nullptr)
                window->onDismiss();
        });
}

/*
 * Builds the controls both lane menus share and lays out their text. The constructor creates and
 * styles the buttons and value boxes; a subclass's resized cuts rows with RowCutter, queues titles
 * and labels through addTitle and placeLabelledRow, then calls finishTexts, which turns the queued
 * glyphs into the two outline shapes. The looks are held as Shared objects and detached from every
 * control in the destructor.
 */
#include "LaneMenuBase.h"

#include "FontFactory.h"

LaneMenuBase::LaneMenuBase (juce::Colour colour, bool stepLockOn, int numBoxes)
{
    addAndMakeVisible (titleShape);
    addAndMakeVisible (labelShape);
    titleShape.setFill (juce::Colour (textFill));
    labelShape.setFill (juce::Colour (textFill));
    // The outline shapes ignore the mouse, so clicks over the text reach the controls and the
    // panel.
    titleShape.setInterceptsMouseClicks (false, false);
    labelShape.setInterceptsMouseClicks (false, false);

    const char* nudgeTips[] = { "Shift the active lane values to the left.",
                                "Shift the active lane values to the right." };

    for (size_t i = 0; i < nudgeButtons.size(); ++i)
    {
        addAndMakeVisible (nudgeButtons[i]);
        nudgeButtons[i].setLookAndFeel (&nudgeLook.get());
        // Each nudge button's text is its index, "0" or "1"; the tips follow the same order, left
        // then right.
        nudgeButtons[i].setButtonText (juce::String (static_cast<int> (i)));
        nudgeButtons[i].setTooltip (nudgeTips[i]);
    }

    const char* rndRstTexts[] = { "Randomize", "Reset" };
    const char* rndRstTips[] = { "Randomize all the active lane values according to the lane menu settings.",
                                 "Click to reset all the active lane values back to default." };

    for (size_t i = 0; i < rndRstButtons.size(); ++i)
    {
        addAndMakeVisible (rndRstButtons[i]);
        rndRstButtons[i].setLookAndFeel (&rndRstLook.get());
        rndRstButtons[i].setButtonText (rndRstTexts[i]);
        rndRstButtons[i].setTooltip (rndRstTips[i]);
    }

    addAndMakeVisible (resetLocks);
    resetLocks.setLookAndFeel (&rstLocksLook.get());
    resetLocks.setButtonText ("Reset Locks");
    resetLocks.setTooltip ("Reset all Step Locks in the corresponding lane");
    // Reset Locks is enabled only if step locks were on at construction; nothing here changes that
    // later.
    resetLocks.setEnabled (stepLockOn);

    const auto text = colour.withAlpha (buttonTextAlpha);

    // The same colour is set for the on and off states, so toggling a button does not change its
    // fill or text colour.
    for (auto* button : { &nudgeButtons[0], &nudgeButtons[1], &rndRstButtons[0], &rndRstButtons[1], &resetLocks })
    {
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonColour));
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
        button->setColour (juce::TextButton::textColourOnId, text);
        button->setColour (juce::TextButton::textColourOffId, text);
        button->onColour = juce::Colour (buttonColour);
        button->offColour = juce::Colour (buttonColour);
        button->onBrighten = 0.0f;
        button->offBrighten = buttonOffBrighten;
    }

    for (int i = 0; i < numBoxes; ++i)
    {
        auto box = std::make_unique<AniSlider>();
        addAndMakeVisible (*box);
        box->setName ("Dens");
        box->setLookAndFeel (&numboxLook.get());
        box->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        box->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        box->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        box->setColour (juce::Slider::textBoxTextColourId, colour);
        box->baseColour = colour;
        box->brighten = boxBrighten;
        box->setRange (0.0, 100.0, 1.0);
        valueBoxes.push_back (std::move (box));
    }
}

LaneMenuBase::~LaneMenuBase()
{
    stopTimer (0);

    // Members are destroyed in reverse order of declaration, so the Shared looks, declared after
    // the buttons and boxes, go before them; clearing each control's look-and-feel here keeps none
    // pointing at a released look while it is torn down.
    for (auto* button : { &nudgeButtons[0], &nudgeButtons[1], &rndRstButtons[0], &rndRstButtons[1], &resetLocks })
        button->setLookAndFeel (nullptr);

    for (auto& box : valueBoxes)
        box->setLookAndFeel (nullptr);
}

void LaneMenuBase::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundColour));
    // Inset by half a pixel and one pixel smaller, with the size clamped at zero so a 0-by-0 panel
    // never yields a negative rectangle.
    g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (static_cast<float> (getWidth()) - 1.0f, 0.0f),
                            juce::jmax (static_cast<float> (getHeight()) - 1.0f, 0.0f), backgroundCorner);
}

void LaneMenuBase::addText (juce::GlyphArrangement& glyphs, juce::Rectangle<int> area, const juce::String& text,
                            float pointHeight)
{
    const auto font = FontFactory::withKerningFactor (FontFactory::withPointHeight ("Regular", pointHeight), kerning);
    // Appends to the given arrangement rather than replacing it: one line, vertically centred at
    // the left, which may be squeezed horizontally down to 90 % of its natural width to fit.
    glyphs.addFittedText (font, text, static_cast<float> (area.getX()), static_cast<float> (area.getY()),
                          static_cast<float> (area.getWidth()), static_cast<float> (area.getHeight()),
                          juce::Justification::centredLeft, 1, minimumHorizontalScale);
}

void LaneMenuBase::addTitle (juce::Rectangle<int> area, const juce::String& title, float pointHeight)
{
    addText (titleGlyphs, area, title, pointHeight);
}

void LaneMenuBase::placeLabelledRow (juce::Rectangle<int> row, const juce::String& label, int labelWidth,
                                     juce::Slider& box, int boxWidth)
{
    // The label is drawn over the row's left end without shrinking the row, so the box is cut from
    // the full row's right end; both widths are capped at the row width.
    addText (labelGlyphs, row.withWidth (juce::jmin (row.getWidth(), labelWidth)), label, labelPointHeight);
    box.setBounds (row.removeFromRight (juce::jmin (boxWidth, row.getWidth())));
}

void LaneMenuBase::finishTexts()
{
    // Each glyph list becomes one path and is then cleared, so every layout pass starts empty;
    // calling this twice in a row leaves both shapes empty.
    for (auto [glyphs, shape] : { std::pair { &titleGlyphs, &titleShape }, std::pair { &labelGlyphs, &labelShape } })
    {
        juce::Path outline;
        glyphs->createPath (outline);
        shape->setPath (outline);
        glyphs->clear();
    }
}

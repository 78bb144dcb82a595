// What the looks draw, checked on software-rendered images: solid colours at
// points away from anti-aliased edges, where ink goes and where it does not,
// and which inputs draw the same thing.
#include "ComponentProperties.h"
#include "HoverFadeWidgets.h"
#include "SharedLooks.h"
#include "WidgetTestSupport.h"

namespace
{
// These are pure primaries and pure white, so each checked pixel shows which colour id a look
// read.
const juce::Colour red (0xffff0000), green (0xff00ff00), blue (0xff0000ff), white (0xffffffff);

// Images must match in size and in every pixel exactly. This is used to show two inputs draw the
// same thing, such as texts that must be clamped to the same number.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// The area is clipped to the image first; an area wholly outside it finds nothing. The match is
// exact, so an anti-aliased edge pixel never counts, and searching an area finds text wherever its
// glyphs fall.
bool containsColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) == colour)
                return true;

    return false;
}

// Converts a rectangle in component units into pixels of an image rendered at that scale. For
// example, {24, 20, 8, 12} at scale 3 becomes {72, 60, 24, 36}.
juce::Rectangle<int> scaled (juce::Rectangle<int> area, int scale)
{
    return { area.getX() * scale, area.getY() * scale, area.getWidth() * scale, area.getHeight() * scale };
}

// A text button with the four colours the looks read.
struct ButtonUnderTest
{
    // The four text-button colours are set to distinct values, so a look's choice between button,
    // on, text-off and text-on colours can be told apart.
    ButtonUnderTest (juce::LookAndFeel& look, const juce::String& text, int width, int height)
    {
        button.setLookAndFeel (&look);
        button.setButtonText (text);
        button.setSize (width, height);
        button.setColour (juce::TextButton::buttonColourId, red);
        button.setColour (juce::TextButton::buttonOnColourId, blue);
        button.setColour (juce::TextButton::textColourOffId, white);
        button.setColour (juce::TextButton::textColourOnId, green);
    }

    // The look is declared before this helper in each test, so it outlives it. The button still
    // drops its pointer here, so no component refers to the look when the look is destroyed.
    ~ButtonUnderTest() { button.setLookAndFeel (nullptr); }

    // Returns itself so that property settings can be chained in one statement.
    ButtonUnderTest& set (const juce::Identifier& property, const juce::var& value)
    {
        button.getProperties().set (property, value);
        return *this;
    }

    juce::Image image (float scale = 1.0f) { return render (button, scale); }

    juce::TextButton button;
};

struct SliderUnderTest
{
    // The slider has no text box, and its step interval is 0, so the value is set as given. The
    // value is set without notification. The outline is transparent, leaving only the look's own
    // drawing to check.
    SliderUnderTest (juce::LookAndFeel& look, juce::Slider::SliderStyle style, int width, int height, double value,
                     juce::Range<double> range = { 0.0, 1.0 })
        : slider (style, juce::Slider::NoTextBox)
    {
        slider.setLookAndFeel (&look);
        slider.setSize (width, height);
        slider.setRange (range, 0.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setColour (juce::Slider::textBoxTextColourId, white);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setColour (juce::Slider::thumbColourId, red);
        slider.setColour (juce::Slider::backgroundColourId, blue);
    }

    ~SliderUnderTest() { slider.setLookAndFeel (nullptr); }

    SliderUnderTest& set (const juce::Identifier& property, const juce::var& value)
    {
        slider.getProperties().set (property, value);
        return *this;
    }

    juce::Image image (float scale = 1.0f) { return render (slider, scale); }

    juce::Slider slider;
};

struct LabelUnderTest
{
    LabelUnderTest (juce::LookAndFeel& look, const juce::String& text, int width, int height)
    {
        label.setLookAndFeel (&look);
        label.setText (text, juce::dontSendNotification);
        label.setSize (width, height);
        label.setColour (juce::Label::textColourId, white);
    }

    ~LabelUnderTest() { label.setLookAndFeel (nullptr); }

    juce::Image image (float scale = 1.0f) { return render (label, scale); }

    juce::Label label;
};
} // namespace

using StepCellLooks = WidgetTest;

TEST_F (StepCellLooks, GateCellRingFollowsTheFadeAndTheEnabledState)
{
    Shared<ZoCLAF_StepGateButton2> look;
    ButtonUnderTest cell (*look, "5", 56, 52);
    cell.set (PropertyNames::isgate, 1);
    cell.button.setToggleState (true, juce::dontSendNotification);

    // Inside the ring, clear of the number: the button colour at alpha
    // 0.65 + 0.35 * fade (no "bgc": the background is transparent).
    const juce::Point<int> ring (16, 26);
    // With fade 0 the alpha is 0.65 × 255 = 165.75, checked as 166 with a tolerance of 3 for
    // rounding and blending.
    EXPECT_TRUE (
        sameColour (cell.image().getPixelAt (ring.x, ring.y), red.withAlpha (static_cast<juce::uint8> (166)), 3));
    cell.set (PropertyNames::fade, 1.0);
    // At fade 1 the alpha is 0.65 + 0.35 = 1, so the pixel is fully red.
    EXPECT_EQ (cell.image().getPixelAt (ring.x, ring.y), red);

    // The number of an on cell is in the text-on colour.
    EXPECT_TRUE (containsColour (cell.image (3.0f), scaled ({ 24, 20, 8, 12 }, 3), green));

    cell.button.setEnabled (false);
    // When disabled, the look uses fixed colours for the ring and the number, not the assigned
    // ones.
    EXPECT_EQ (cell.image().getPixelAt (ring.x, ring.y), juce::Colour (0xff383b41));
    EXPECT_TRUE (containsColour (cell.image (3.0f), scaled ({ 24, 20, 8, 12 }, 3), juce::Colour (0xff1f2024)));

    cell.button.setToggleState (false, juce::dontSendNotification);
    // Still disabled, the off cell leaves the inside of the ring empty and draws its number in
    // another fixed colour.
    EXPECT_EQ (cell.image().getPixelAt (ring.x, ring.y).getAlpha(), 0) << "off: an outline only";
    EXPECT_TRUE (containsColour (cell.image (3.0f), scaled ({ 24, 20, 8, 12 }, 3), juce::Colour (0xff373a40)));
}

TEST_F (StepCellLooks, GateCellPaintsItsBackgroundFromTheFadeProperty)
{
    Shared<ZoCLAF_StepGateButton2> look;
    AniStepButton cell;
    cell.setLookAndFeel (&look.get());
    cell.setSize (56, 52);
    // Pixel (2, 2) is clear of the ring, so it shows only the bgc background: the same resting and
    // playhead colours the hover-fade tests expect AniStepButton to store.
    EXPECT_EQ (render (cell).getPixelAt (2, 2), juce::Colour (0xff27282c));

    cell.setPlayhead (true);
    EXPECT_EQ (render (cell).getPixelAt (2, 2), juce::Colour (0xff404144));
    cell.setLookAndFeel (nullptr);

    ButtonUnderTest plain (*look, "5", 56, 52);
    EXPECT_EQ (plain.image().getPixelAt (2, 2).getAlpha(), 0) << "no \"bgc\": transparent";
}

TEST_F (StepCellLooks, GateNumbersAreClampedAndHoldCellsShowTheArrow)
{
    Shared<ZoCLAF_StepGateButton2> look;
    const auto cellImage = [&] (const juce::String& text, bool gate)
    {
        ButtonUnderTest cell (*look, text, 56, 52);

        if (gate)
            cell.set (PropertyNames::isgate, 1);

        return cell.image (2.0f);
    };

    // Non-numeric text and 0 draw as 1, and 40 draws as 16. Because 15 still differs from 16, the
    // clamp shows only below 1 and above 16.
    EXPECT_TRUE (sameImage (cellImage ("abc", true), cellImage ("1", true)));
    EXPECT_TRUE (sameImage (cellImage ("0", true), cellImage ("1", true)));
    EXPECT_TRUE (sameImage (cellImage ("40", true), cellImage ("16", true)));
    EXPECT_FALSE (sameImage (cellImage ("15", true), cellImage ("16", true)));

    // The hold arrow's shaft runs through the middle whatever the text.
    EXPECT_TRUE (sameImage (cellImage ("3", false), cellImage ("12", false)));
    // Images are rendered at 2, so the shaft area is scaled by 2 as well.
    EXPECT_TRUE (hasInk (cellImage ("3", false), scaled ({ 19, 25, 4, 2 }, 2)));
    EXPECT_FALSE (hasInk (cellImage ("1", true), scaled ({ 19, 25, 4, 2 }, 2)));
}

TEST_F (StepCellLooks, StepLockIsInvisibleWhenDisabledAndBrightensOnHover)
{
    Shared<ZoCLAF_StpLckButton> look;
    ButtonUnderTest lock (*look, {}, 16, 16);

    EXPECT_EQ (lock.image().getPixelAt (8, 8), red);
    lock.button.setState (juce::Button::buttonOver);
    // Hover brightens the off colour by 0.08. The next check keeps the over state and adds the
    // toggle, which gives the on colour brightened by 0.2.
    EXPECT_EQ (lock.image().getPixelAt (8, 8), red.brighter (0.08f));
    lock.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (lock.image().getPixelAt (8, 8), blue.brighter (0.2f));

    lock.button.setEnabled (false);
    // A disabled lock draws nothing at all.
    EXPECT_FALSE (hasInk (lock.image()));
}

TEST_F (StepCellLooks, ValueCellDrawsItsBarFromTheBottom)
{
    Shared<ZoCLAF_MSlider> look;
    SliderUnderTest cell (*look, juce::Slider::LinearBarVertical, 56, 68, 0.5);
    cell.set (PropertyNames::bgc, "ff27282c");

    auto image = cell.image();
    // Height 68 at value 0.5: row 10 is above the bar and shows bgc, while row 60 is inside the
    // bar.
    EXPECT_EQ (image.getPixelAt (28, 10), juce::Colour (0xff27282c));
    EXPECT_EQ (image.getPixelAt (28, 60), red);

    cell.slider.setValue (0.0, juce::dontSendNotification);
    image = cell.image();
    // Value 0 still leaves a bar on the bottom row, 67, while row 65 shows the background.
    EXPECT_EQ (image.getPixelAt (28, 67), red) << "a one-pixel line at value 0";
    EXPECT_EQ (image.getPixelAt (28, 65), juce::Colour (0xff27282c));

    cell.slider.setEnabled (false);
    cell.slider.setValue (0.5, juce::dontSendNotification);
    // When disabled, the bar uses a fixed colour instead of the thumb colour.
    EXPECT_EQ (cell.image().getPixelAt (28, 60), juce::Colour (0xff373a40));

    // A range whose maximum is below 1 is still divided by 1.
    SliderUnderTest half (*look, juce::Slider::LinearBarVertical, 56, 68, 0.5, { 0.0, 0.5 });
    image = half.image();
    EXPECT_EQ (image.getPixelAt (28, 30).getAlpha(), 0) << "no \"bgc\": transparent above the bar";
    // If the value were divided by the range's maximum of 0.5, the bar would be full. Divided by
    // 1, it fills only the lower half, so row 40 is bar and row 30 is empty.
    EXPECT_EQ (image.getPixelAt (28, 40), red);
}

TEST_F (StepCellLooks, ValueTextShowsOnlyWhileTheCellIsEditedUnderThePointer)
{
    Shared<ZoCLAF_MSlider> look;
    const juce::Rectangle<int> textArea (5, 2, 30, 22);

    const auto edited = [&] (double value, bool over, bool down, bool enabled)
    {
        SliderUnderTest cell (*look, juce::Slider::LinearBarVertical, 56, 68, value);
        cell.slider.textFromValueFunction = [] (double) { return juce::String ("C#3"); };
        // Both mouseover and mousedown are stored as 1 or 0. Each of the later cases turns one of
        // them, or the enabled state, off.
        cell.set (PropertyNames::bgc, "ff27282c").set (PropertyNames::mouseover, over ? 1 : 0);
        cell.set (PropertyNames::mousedown, down ? 1 : 0);
        cell.slider.setEnabled (enabled);
        return cell.image (2.0f);
    };

    // Above a low bar the text is in the bar colour; inside a full bar dark.
    EXPECT_TRUE (containsColour (edited (0.2, true, true, true), scaled (textArea, 2), red));
    EXPECT_TRUE (containsColour (edited (1.0, true, true, true), scaled (textArea, 2), juce::Colour (0xff2c2e33)));

    EXPECT_FALSE (containsColour (edited (0.2, true, false, true), scaled (textArea, 2), red));
    EXPECT_FALSE (containsColour (edited (0.2, false, true, true), scaled (textArea, 2), red));
    // When disabled, the pointer properties make no difference to the image.
    EXPECT_TRUE (sameImage (edited (1.0, true, true, false), edited (1.0, false, false, false)));
}

//==============================================================================
using ToggleLooks = WidgetTest;

TEST_F (ToggleLooks, PatternSlotFillsAndRoundsAsConnected)
{
    Shared<ZoCLAF_PatternButton> look;
    ButtonUnderTest slot (*look, "3", 40, 28);

    // Pixel (20, 3) sits on the top edge, away from the number. It shows the fill colour.
    EXPECT_EQ (slot.image().getPixelAt (20, 3), red);
    EXPECT_LT (slot.image().getPixelAt (0, 0).getAlpha(), 255) << "rounded corner";
    slot.button.setState (juce::Button::buttonOver);
    EXPECT_EQ (slot.image().getPixelAt (20, 3), red.brighter (0.08f));
    slot.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (slot.image().getPixelAt (20, 3), blue.brighter (0.05f));
    // The pointer state is reset so that the number's colour is checked without hover brightening.
    slot.button.setState (juce::Button::buttonNormal);
    EXPECT_TRUE (containsColour (slot.image (3.0f), scaled ({ 16, 8, 8, 12 }, 3), green)) << "number in text-on";

    slot.button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    // Connected on the left, both left corners are square and opaque, while the right corners stay
    // rounded.
    EXPECT_EQ (slot.image().getPixelAt (0, 0), blue) << "square where connected";
    EXPECT_EQ (slot.image().getPixelAt (0, 27), blue);
    EXPECT_LT (slot.image().getPixelAt (39, 0).getAlpha(), 255);

    slot.button.setEnabled (false);
    // The slot is still toggled on, yet when disabled it draws the button colour rather than the
    // on colour.
    EXPECT_EQ (slot.image().getPixelAt (20, 3), red) << "a disabled slot shows the button colour";

    const auto numbered = [&] (const juce::String& text)
    {
        ButtonUnderTest other (*look, text, 40, 28);
        return other.image();
    };

    // These pairs only show that the texts draw identical images; the look maps each pair to the
    // same drawing.
    EXPECT_TRUE (sameImage (numbered ("15"), numbered ("12")));
    EXPECT_TRUE (sameImage (numbered ("-3"), numbered ("0")));
}

TEST_F (ToggleLooks, SmallTogglesUseTheirFixedColours)
{
    Shared<ZoCLAF_MidiKeyButton> midiKey;
    Shared<ZoCLAF_ClkGateButton> clockGate;
    Shared<ZoCLAF_GenButton> generate;

    ButtonUnderTest key (*midiKey, "MIDI", 92, 24);
    key.button.setEnabled (false);
    // When disabled, the MIDI key fill is a fixed faint white, whatever button colour is assigned.
    EXPECT_TRUE (sameColour (key.image().getPixelAt (3, 12), juce::Colour (0x0affffff), 3));
    EXPECT_TRUE (sameColour (mostOpaqueIn (key.image (3.0f), scaled ({ 5, 5, 14, 14 }, 3)),
                             juce::Colour (0x0affffff).overlaidWith (juce::Colour (0x4cffffff)), 3))
        << "the keyboard over the disabled fill";

    ButtonUnderTest gate (*clockGate, "Retrig", 92, 24);
    gate.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (containsColour (gate.image (3.0f), scaled ({ 20, 4, 52, 16 }, 3), juce::Colour (0xff1a1b1e)));
    gate.button.setToggleState (false, juce::dontSendNotification);
    gate.button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    // Untoggled, with a transparent button colour, the most opaque pixel in the text area has
    // alpha 0xa6.
    EXPECT_EQ (mostOpaqueIn (gate.image (3.0f), scaled ({ 20, 4, 52, 16 }, 3)).getAlpha(), 0xa6);

    ButtonUnderTest regenerate (*generate, {}, 28, 28);
    EXPECT_EQ (regenerate.image().getPixelAt (1, 1).getAlpha(), 0) << "no background";
    regenerate.button.setState (juce::Button::buttonDown);
    // When pressed, the generate button's most opaque pixel is a half-transparent white, checked
    // within a tolerance of 3.
    EXPECT_TRUE (sameColour (mostOpaqueIn (regenerate.image (4.0f), regenerate.image (4.0f).getBounds()),
                             juce::Colour (0x80ffffff), 3));
}

TEST_F (ToggleLooks, TextOnlyWhereAskedForAndCancelSetLeft)
{
    Shared<ZoCLAF_ScaleNoteButton> scaleNote;
    Shared<ZoCLAF_OkButton> ok;
    Shared<ZoCLAF_DirButton> direction;

    ButtonUnderTest note (*scaleNote, "C#", 30, 30);
    note.button.setColour (juce::TextButton::textColourOffId, green);
    // Without istext, the scale-note button draws no text.
    EXPECT_FALSE (containsColour (note.image (3.0f), note.image (3.0f).getBounds(), green));
    note.set (PropertyNames::istext, 2);
    EXPECT_FALSE (containsColour (note.image (3.0f), note.image (3.0f).getBounds(), green)) << "only 1 shows text";
    note.set (PropertyNames::istext, 1);
    EXPECT_TRUE (containsColour (note.image (3.0f), note.image (3.0f).getBounds(), green));

    ButtonUnderTest cancel (*ok, "Cancel", 80, 28);
    ButtonUnderTest confirm (*ok, "Confirm", 80, 28);
    // A strip 8 units wide at the left edge holds text only for "Cancel", which is drawn
    // left-aligned.
    EXPECT_TRUE (containsColour (cancel.image (3.0f), scaled ({ 0, 0, 8, 28 }, 3), white)) << "left aligned";
    EXPECT_FALSE (containsColour (confirm.image (3.0f), scaled ({ 0, 0, 8, 28 }, 3), white)) << "centred";

    ButtonUnderTest dirButton (*direction, "Before Scale", 100, 24);
    EXPECT_TRUE (containsColour (dirButton.image (3.0f), dirButton.image (3.0f).getBounds(), white));
    dirButton.button.setEnabled (false);
    // When disabled, the direction button keeps its fill but draws no white text.
    EXPECT_FALSE (containsColour (dirButton.image (3.0f), dirButton.image (3.0f).getBounds(), white)) << "fill only";

    ButtonUnderTest sliver (*direction, "X", 1, 24);
    // A button one pixel wide draws nothing.
    EXPECT_FALSE (hasInk (sliver.image()));
}

//==============================================================================
using IconLooks = WidgetTest;

TEST_F (IconLooks, IconButtonSquareAndIconColours)
{
    Shared<ZoCLAF_IconButton> look;
    ButtonUnderTest dice (*look, "dice", 24, 24);

    dice.set (PropertyNames::fade, 0.5);
    // Untoggled at fade 0.5, the hover square is white at alpha 10, checked within a tolerance of
    // 1.
    EXPECT_TRUE (sameColour (dice.image().getPixelAt (3, 12), white.withAlpha (static_cast<juce::uint8> (10)), 1));
    dice.button.setToggleState (true, juce::dontSendNotification);
    dice.set (PropertyNames::fade, 0.7);
    EXPECT_EQ (dice.image().getPixelAt (3, 12), juce::Colour (0xff3b3f45)) << "toggled: solid whatever the fade";
    // At scale 4, pixel (48, 48) is the button's centre (12, 12), where the dice's middle pip
    // lies.
    EXPECT_EQ (dice.image (4.0f).getPixelAt (48, 48), blue) << "the centre pip in the on colour";

    dice.button.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (dice.image (4.0f).getPixelAt (48, 48), red);
    dice.button.setEnabled (false);
    // A disabled icon uses a fixed colour instead of the on or off colour.
    EXPECT_EQ (dice.image (4.0f).getPixelAt (48, 48), juce::Colour (0xff51565e));

    ButtonUnderTest close (*look, "close", 24, 24);
    close.set (PropertyNames::fade, 1.0);
    // "close" draws its icon but no hover square, even at full fade.
    EXPECT_EQ (close.image().getPixelAt (3, 12).getAlpha(), 0) << "no hover square";

    ButtonUnderTest unknown (*look, "settings", 24, 24);
    // A name the look does not draw an icon for leaves the button blank.
    EXPECT_FALSE (hasInk (unknown.image()));

    Shared<ZoCLAF_IconMenuButton> menuLook;
    ButtonUnderTest squareOnly (*menuLook, "dice", 24, 24);
    // The menu variant draws the dice's square in the button colour but no icon over it.
    EXPECT_EQ (squareOnly.image().getPixelAt (12, 12), red) << "\"dice\" shows its square but no icon";
}

TEST_F (IconLooks, PowerSymbolScalesAboutTheCentreAndOutlinesOnHover)
{
    Shared<ZoCLAF_PowerButton> look;
    ButtonUnderTest power (*look, "power", 48, 48);
    power.button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);

    // At the default scale the symbol reaches the left edge. At scale 0.5 its ink stays within the
    // central 24 by 24 area.
    EXPECT_TRUE (hasInk (power.image(), { 0, 18, 6, 12 }));
    power.set (PropertyNames::scale, 0.5);
    EXPECT_FALSE (hasInk (power.image(), { 0, 0, 48, 12 }));
    EXPECT_FALSE (hasInk (power.image(), { 0, 0, 12, 48 }));
    EXPECT_TRUE (hasInk (power.image(), { 12, 12, 24, 24 }));

    power.button.setState (juce::Button::buttonOver);
    // Hover outlines the symbol in a fixed grey, reaching the left edge at (0, 24).
    EXPECT_EQ (power.image().getPixelAt (0, 24), juce::Colour (0xffaaaaaa));
}

TEST_F (IconLooks, NudgeArrowOnlyForItsTwoTextsAndBrightensWithTheFade)
{
    Shared<ZoCLAF_NudgeButton> look;
    const auto nudge = [&] (const juce::String& text)
    {
        ButtonUnderTest button (*look, text, 40, 28);
        return button.image (2.0f);
    };

    // Only "0" and "1" change the drawing: every other text, empty included, draws like "abc". "0"
    // and "1" also differ from each other.
    EXPECT_TRUE (sameImage (nudge ("2"), nudge ("abc")));
    EXPECT_TRUE (sameImage (nudge (""), nudge ("abc")));
    EXPECT_FALSE (sameImage (nudge ("0"), nudge ("abc")));
    EXPECT_FALSE (sameImage (nudge ("0"), nudge ("1")));

    ButtonUnderTest pressed (*look, "1", 40, 28);
    pressed.button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff202020));
    pressed.button.setState (juce::Button::buttonDown);
    pressed.set (PropertyNames::fade, 1.0);
    // Pressed at full fade, the text colour is brightened by 1.1. Rendering at scale 4 leaves
    // enough solid pixels to match that colour exactly.
    EXPECT_TRUE (containsColour (pressed.image (4.0f), pressed.image (4.0f).getBounds(),
                                 juce::Colour (0xff202020).brighter (1.1f)));
}

TEST_F (IconLooks, PlayModeSegmentsRoundTheRowEndsAndVeilWhenOn)
{
    Shared<ZoCLAF_DirSvgButton> look;
    ButtonUnderTest segment (*look, "2", 40, 28);

    // A rounded corner of radius 4 leaves its corner pixel mostly empty.
    const auto rounded = [&] (int x, int y) { return segment.image().getPixelAt (x, y).getAlpha() < 200; };
    // Index 0 rounds only the left corners, index 3 rounds neither side, and index 5 rounds the
    // right.
    segment.set (PropertyNames::index, 0);
    EXPECT_TRUE (rounded (0, 0));
    EXPECT_TRUE (rounded (0, 27));
    EXPECT_FALSE (rounded (39, 0));
    segment.set (PropertyNames::index, 3);
    EXPECT_FALSE (rounded (0, 0));
    EXPECT_FALSE (rounded (39, 27));
    segment.set (PropertyNames::index, 5);
    EXPECT_TRUE (rounded (39, 0));
    EXPECT_FALSE (rounded (0, 0));

    segment.button.setToggleState (true, juce::dontSendNotification);
    // Toggled on, a translucent white veil lies over the red fill at (3, 14).
    EXPECT_EQ (segment.image().getPixelAt (3, 14), red.overlaidWith (juce::Colour (0x26ffffff)));
}

TEST_F (IconLooks, LaneMenuTextButtons)
{
    Shared<ZoCLAF_RstLocksButton> resetLocks;
    Shared<ZoCLAF_RndRstButton> randomise;

    ButtonUnderTest narrow (*resetLocks, "Reset Locks", 60, 28);
    // The dot's x position depends on the button's width: 38 at width 60 and 42 at width 180, with
    // pixel 35 still showing the fill.
    EXPECT_EQ (narrow.image().getPixelAt (38, 14), white) << "the dot at 38";
    ButtonUnderTest wide (*resetLocks, "Reset Locks", 180, 28);
    EXPECT_EQ (wide.image().getPixelAt (42, 14), white) << "the dot at 42";
    EXPECT_EQ (wide.image().getPixelAt (35, 14), red);
    wide.button.setEnabled (false);
    // When disabled, the dot and the randomise button's text use a fixed grey.
    EXPECT_EQ (wide.image().getPixelAt (42, 14), juce::Colour (0xff909090));

    ButtonUnderTest button (*randomise, "Randomize", 100, 28);
    button.button.setEnabled (false);
    EXPECT_TRUE (containsColour (button.image (3.0f), button.image (3.0f).getBounds(), juce::Colour (0xff909090)));
}

TEST_F (IconLooks, BarButtonsAndTheSettingsToggle)
{
    Shared<ZoCLAF_StpLockButton> stepLock;
    Shared<ZoCLAF_PresetButton> preset;
    Shared<ZoCLAF_GlobalSettingButton> settings;
    Shared<ZoCLAF_ScalePresetButton> scalePreset;

    ButtonUnderTest lock (*stepLock, "lock", 40, 48);
    lock.set (PropertyNames::svg, 1);
    // With svg set, the lock draws a band in the button colour at the left edge, and the padlock
    // in a fixed colour.
    EXPECT_EQ (lock.image().getPixelAt (2, 24), red);
    EXPECT_TRUE (containsColour (lock.image (4.0f), scaled ({ 13, 16, 14, 16 }, 4), juce::Colour (0xff505050)));
    lock.button.setEnabled (false);
    EXPECT_EQ (lock.image().getPixelAt (2, 24).getAlpha(), 0) << "no band when disabled";
    EXPECT_TRUE (hasInk (lock.image())) << "the padlock still";

    ButtonUnderTest heart (*preset, "heart", 36, 48);
    heart.button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    heart.set (PropertyNames::svg, 1);
    heart.button.setToggleState (true, juce::dontSendNotification);
    // Toggled on, the heart uses a fixed colour unless svgoncolor gives one; the green set next
    // replaces it.
    EXPECT_EQ (mostOpaqueIn (heart.image (4.0f), scaled ({ 0, 9, 36, 30 }, 4)), juce::Colour (0xff616263));
    heart.set (PropertyNames::svgoncolor, "ff00ff00");
    EXPECT_EQ (mostOpaqueIn (heart.image (4.0f), scaled ({ 0, 9, 36, 30 }, 4)), green);
    heart.button.setToggleState (false, juce::dontSendNotification);
    // Untoggled, the heart is drawn at alpha 0xb2, the same alpha a named preset's text gets
    // below.
    EXPECT_EQ (mostOpaqueIn (heart.image (4.0f), scaled ({ 0, 9, 36, 30 }, 4)).getAlpha(), 0xb2);

    ButtonUnderTest named (*preset, "Preset Sequence", 200, 48);
    named.button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    EXPECT_TRUE (sameColour (mostOpaqueIn (named.image (3.0f), scaled ({ 12, 0, 176, 48 }, 3)),
                             white.withAlpha (static_cast<juce::uint8> (0xb2)), 3));

    ButtonUnderTest toggle (*settings, {}, 160, 24);

    // State 0 is normal, 1 is toggled on and 2 is pressed. None of the three draws a background.
    for (const int state : { 0, 1, 2 })
    {
        toggle.button.setToggleState (state == 1, juce::dontSendNotification);
        toggle.button.setState (state == 2 ? juce::Button::buttonDown : juce::Button::buttonNormal);
        EXPECT_EQ (toggle.image().getPixelAt (1, 1).getAlpha(), 0) << "never a background";
    }

    ButtonUnderTest scaleButton (*scalePreset, "Major", 120, 24);
    scaleButton.button.setState (juce::Button::buttonDown);
    // When pressed, the scale preset fills with translucent white, checked within a tolerance of
    // 6.
    EXPECT_TRUE (sameColour (scaleButton.image().getPixelAt (3, 3), juce::Colour (0x14ffffff), 6));
}

//==============================================================================
using ValueBoxLooks = WidgetTest;

TEST_F (ValueBoxLooks, ControlBoxPicksItsLabelByDisplayKind)
{
    Shared<ZoCLAF_CtrlBox> look;
    const auto box = [&] (double value, juce::var prmid, bool enabled = true, double fade = 0.0)
    {
        // The range runs from −1 to 24, so the test values and every prmid kind fall inside it.
        SliderUnderTest slider (*look, juce::Slider::RotaryVerticalDrag, 116, 43, value, { -1.0, 24.0 });
        slider.slider.textFromValueFunction = [] (double) { return juce::String ("text"); };

        if (!prmid.isVoid())
            slider.set (PropertyNames::prmid, prmid);

        slider.set (PropertyNames::fade, fade);
        slider.slider.setEnabled (enabled);
        return slider.image (2.0f);
    };

    // A missing or non-numeric prmid draws as prmid 0. prmid 6 draws like −1, and both differ from
    // 0.
    EXPECT_TRUE (sameImage (box (7.0, {}), box (7.0, 0))) << "no \"prmid\" shows a division";
    EXPECT_TRUE (sameImage (box (7.0, "abc"), box (7.0, 0)));
    EXPECT_TRUE (sameImage (box (7.0, 6), box (7.0, -1))) << "both show the slider's text";
    EXPECT_FALSE (sameImage (box (7.0, 6), box (7.0, 0)));
    EXPECT_TRUE (sameImage (box (2.0, 4), box (12.0, 5))) << "octave 0 and semitone 0 share a label";

    // The chevrons sit in the rightmost 10 of 116 units, scaled by 2 for the 2× render.
    const juce::Rectangle<int> chevrons (97 * 2, 0, 10 * 2, 43 * 2);
    EXPECT_TRUE (hasInk (box (7.0, 0, true, 1.0), chevrons));
    EXPECT_FALSE (hasInk (box (7.0, 0, true, 0.0), chevrons));
    EXPECT_FALSE (hasInk (box (7.0, 0, false, 1.0), chevrons)) << "no hint when disabled";
    // When disabled, the label left of the chevrons uses a fixed grey. The area is already in
    // pixels: 96 × 2 wide and 43 × 2 = 86 high.
    EXPECT_EQ (mostOpaqueIn (box (7.0, 0, false, 1.0), { 0, 0, 96 * 2, 86 }), juce::Colour (0xff464646));
}

TEST_F (ValueBoxLooks, NumberBoxesAndTheirHints)
{
    Shared<ZoCLAF_Numbox2> numberLook;
    Shared<ZoCLAF_StepSizebox> stepSizeLook;
    Shared<ZoCLAF_Dirbox> directionLook;
    Shared<ZoCLAF_Barbox> barLook;

    SliderUnderTest number (*numberLook, juce::Slider::RotaryVerticalDrag, 72, 34, 0.5);
    // At rest, the hint at the right is drawn at alpha 76.
    EXPECT_EQ (mostOpaqueIn (number.image (4.0f), scaled ({ 59, 6, 13, 19 }, 4)).getAlpha(), 76) << "faint at rest";
    number.slider.setEnabled (false);
    EXPECT_FALSE (hasInk (number.image())) << "blank when disabled";

    const auto stepSize = [&] (const juce::String& text, bool enabled, double fade)
    {
        SliderUnderTest slider (*stepSizeLook, juce::Slider::RotaryVerticalDrag, 44, 40, 3.0, { 0.0, 15.0 });
        slider.slider.textFromValueFunction = [text] (double) { return text; };
        slider.slider.setEnabled (enabled);
        slider.set (PropertyNames::fade, fade);
        return slider.image (2.0f);
    };

    // Empty, zero, negative and non-numeric texts all draw like "1", and "17" draws like "16".
    for (const auto* same : { "", "0", "-3", "abc" })
        EXPECT_TRUE (sameImage (stepSize (same, true, 0.0), stepSize ("1", true, 0.0))) << same;

    EXPECT_TRUE (sameImage (stepSize ("17", true, 0.0), stepSize ("16", true, 0.0)));
    // The area is in pixels of the 2× render (44 × 2 = 88 wide). The arrows show at full fade even
    // when disabled, and not at fade 0.
    EXPECT_TRUE (hasInk (stepSize ("4", false, 1.0), { 0, 10, 88, 10 })) << "arrows even when disabled";
    EXPECT_FALSE (hasInk (stepSize ("4", true, 0.0), { 0, 10, 88, 10 }));

    const auto direction = [&] (double value)
    {
        SliderUnderTest slider (*directionLook, juce::Slider::RotaryVerticalDrag, 36, 28, value, { -1.0, 6.0 });
        slider.set (PropertyNames::fade, 1.0);
        return slider.image();
    };

    // 2.9 draws like 2, and 6 draws like −1. At 6 the centre shows only the hover background, no
    // symbol.
    EXPECT_TRUE (sameImage (direction (2.9), direction (2.0)));
    EXPECT_TRUE (sameImage (direction (6.0), direction (-1.0)));
    EXPECT_TRUE (sameColour (direction (6.0).getPixelAt (18, 14), white.withAlpha (static_cast<juce::uint8> (20)), 1))
        << "the hover background only";

    SliderUnderTest bars (*barLook, juce::Slider::RotaryVerticalDrag, 72, 28, 3.0, { 0.0, 7.0 });
    bars.slider.setEnabled (false);
    // The bar box paints its background colour even when disabled.
    EXPECT_EQ (bars.image().getPixelAt (3, 14), blue) << "background in every state";
}

//==============================================================================
using LabelLooks = WidgetTest;

TEST_F (LabelLooks, TooltipLineSplitsIntoTwoColumnsAtTheUnderscore)
{
    Shared<ZoCLAF_TooltipLabel> look;

    LabelUnderTest two (*look, "Mute_Click the lane letter to mute the lane", 600, 16);
    const auto image = two.image();
    // "Mute" inks the left column, the gap from x 60 to 154 stays empty, and the explanation
    // starts at 154.
    EXPECT_TRUE (hasInk (image, { 0, 0, 40, 16 }));
    EXPECT_FALSE (hasInk (image, { 60, 0, 94, 16 }));
    EXPECT_TRUE (hasInk (image, { 154, 0, 10, 16 }));

    LabelUnderTest three (*look, "a_b_c", 600, 16);
    EXPECT_FALSE (hasInk (three.image())) << "two underscores draw nothing";

    // The underscore inside the quotes is not counted, so the text has one split and draws.
    LabelUnderTest quoted (*look, "\"a_b\"_c", 600, 16);
    EXPECT_TRUE (hasInk (quoted.image())) << "a quoted part is not split";

    // Text wider than the label still draws something.
    LabelUnderTest narrow (*look, "Mute_Click to mute", 100, 16);
    EXPECT_TRUE (hasInk (narrow.image()));
}

TEST_F (LabelLooks, InformationIconAndCaptions)
{
    Shared<ZoCLAF_InfoSvgLabel> infoLook;
    Shared<ZoCLAF_Label2> captionLook;

    for (const auto size : { juce::Point<int> (2, 2), { 2, 600 }, { 600, 2 } })
    {
        // The three sizes are too small in at least one direction for the icon.
        LabelUnderTest tiny (*infoLook, "ignored", size.x, size.y);
        EXPECT_FALSE (hasInk (tiny.image (4.0f))) << "no room: nothing, not the icon at its design size";
    }

    LabelUnderTest icon (*infoLook, "ignored", 60, 20);
    const auto image = icon.image (2.0f);
    // The icon's most opaque pixel has alpha 230.
    EXPECT_EQ (mostOpaqueIn (image, image.getBounds()).getAlpha(), 230);
    // At 2× the label is 120 by 40, so an empty left 38 columns means the icon is sized by the
    // height and placed in the middle.
    EXPECT_FALSE (hasInk (image, { 0, 0, 38, 40 })) << "kept round and centred";

    LabelUnderTest caption (*captionLook, "CLOCK", 120, 60);
    EXPECT_TRUE (hasInk (caption.image()));
    // The caption leaves its top 17 rows empty.
    EXPECT_FALSE (hasInk (caption.image(), { 0, 0, 120, 17 }));
    caption.label.getProperties().set (PropertyNames::size, "abc");
    EXPECT_FALSE (hasInk (caption.image())) << "a band of height 0";
    // A negative size also draws nothing.
    caption.label.getProperties().set (PropertyNames::size, -4);
    EXPECT_FALSE (hasInk (caption.image()));
}

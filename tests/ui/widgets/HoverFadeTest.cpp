// The hover-fade widgets: the fade's tick sequence, the playhead, what is
// ignored, that the fades share one clock, and that a fade repaints its own
// widget only and then stops.
#include "ColourMaths.h"
#include "ComponentProperties.h"
#include "HoverFadeWidgets.h"
#include "WidgetTestSupport.h"

#include <array>

namespace
{
// One expected step of a fade: the fade property after an advance() and the bgc string that must
// go with it.
struct Tick
{
    float fade;
    const char* background;
};

// A step cell (0xff27282c, factor 0.045) fading in: the fade value and the
// brightened background after each of the ten ticks.
constexpr std::array<Tick, 10> stepCellFadeIn { { { 0.1f, "ff27282c" },
                                                  { 0.2f, "ff28292d" },
                                                  { 0.3f, "ff292a2e" },
                                                  { 0.4f, "ff2a2b2f" },
                                                  { 0.5f, "ff2b2c30" },
                                                  { 0.6f, "ff2c2d31" },
                                                  { 0.7f, "ff2d2e32" },
                                                  { 0.8f, "ff2e2f33" },
                                                  { 0.9f, "ff2f3034" },
                                                  { 0.9999999f, "ff303135" } } };

// The same cell fading back after the playhead left it (factor 0.048).
constexpr std::array<Tick, 10> afterPlayheadFadeOut { { { 0.9f, "ff2f3034" },
                                                        { 0.8f, "ff2e2f33" },
                                                        { 0.7f, "ff2e2e32" },
                                                        { 0.6f, "ff2d2e31" },
                                                        { 0.5f, "ff2c2d30" },
                                                        { 0.4f, "ff2b2c2f" },
                                                        { 0.3f, "ff2a2b2e" },
                                                        { 0.2f, "ff292a2e" },
                                                        { 0.1f, "ff28292d" },
                                                        { 1.0e-7f, "ff27282c" } } };

// Reads the fade property as the widgets store it. A widget that has no fade property gives a void
// var, which converts to 0, so this also reads a resting cell as 0.
float fadeOf (const juce::Component& component)
{
    return static_cast<float> (component.getProperties()[PropertyNames::fade]);
}

// Returns the bgc property as text. The expected strings are compared exactly, case and all, so a
// widget that wrote its colour in another format would fail even if the colour were the same.
juce::String backgroundOf (const juce::Component& component)
{
    return component.getProperties()[PropertyNames::bgc].toString();
}

template <typename Widget>
void expectTicks (Widget& widget, const std::array<Tick, 10>& ticks)
{
    // ASSERT rather than EXPECT: if a fade stops early, the test ends at that tick instead of
    // reporting ten follow-on failures against a stopped fade.
    for (size_t i = 0; i < ticks.size(); ++i)
    {
        ASSERT_TRUE (widget.fade.isRunning()) << "tick " << i + 1;
        widget.fade.advance();
        // The tolerance lets accumulated float steps pass, such as the 0.9999999f that ten
        // increments of 0.1 reach in stepCellFadeIn.
        EXPECT_NEAR (fadeOf (widget), ticks[i].fade, 1.0e-6f) << "tick " << i + 1;
        EXPECT_EQ (backgroundOf (widget), ticks[i].background) << "tick " << i + 1;
    }

    // The eleventh tick ends the fade and changes nothing.
    const float last = fadeOf (widget);
    // After ten steps the fade is still running. The eleventh advance() must stop it without
    // moving the value, so a fade takes eleven clock ticks in all.
    widget.fade.advance();
    EXPECT_FALSE (widget.fade.isRunning());
    EXPECT_EQ (fadeOf (widget), last);
}

// Keeps the theme's frame rate for the test's lifetime and restores it.
struct FrameRate
{
    // The theme is a SharedResourcePointer held for the whole scope. The saved rate is then
    // restored onto the same instance, which a fresh pointer could not promise once the last
    // holder had released the shared theme.
    explicit FrameRate (int rate) : previous (theme->frameRate) { theme->frameRate = rate; }
    ~FrameRate() { theme->frameRate = previous; }

    juce::SharedResourcePointer<QuilSeq_ColorTheme> theme;
    int previous;
};
} // namespace

using HoverFadeWidgets = WidgetTest;

TEST_F (HoverFadeWidgets, StepCellStartsAtItsRestingColour)
{
    // A new step cell already carries a fade of 0 and its resting bgc, and starts no timer until
    // the mouse or the playhead moves it.
    AniStepButton cell;
    EXPECT_EQ (fadeOf (cell), 0.0f);
    EXPECT_EQ (backgroundOf (cell), "ff27282c");
    EXPECT_FALSE (cell.fade.isRunning());

    AniStepSlider valueCell;
    EXPECT_EQ (backgroundOf (valueCell), "ff27282c");
    // The value cell writes bgc but never a fade property. Its fade is visible only through
    // colours, as the thumb-alpha test shows.
    EXPECT_FALSE (valueCell.getProperties().contains (PropertyNames::fade));
}

TEST_F (HoverFadeWidgets, StepCellFadesInOverTenTicksAndOutAgain)
{
    AniStepButton cell;
    const juce::SharedResourcePointer<FadeClock> clock;
    cell.mouseEnter (mouseEventAt (cell));
    // Entering starts the shared clock, so its interval becomes nonzero only once a fade is
    // running.
    EXPECT_EQ (clock->intervalMs(), 22);
    expectTicks (cell, stepCellFadeIn);

    cell.mouseExit (mouseEventAt (cell));
    // Fading out starts from the top: the first tick after leaving gives 0.9, one step below full.
    cell.fade.advance();
    EXPECT_NEAR (fadeOf (cell), 0.9f, 1.0e-6f);

    // Ten more ticks make eleven in all, the same count expectTicks needs to stop a fade.
    for (int tick = 0; tick < 10; ++tick)
        cell.fade.advance();

    EXPECT_FALSE (cell.fade.isRunning());
    EXPECT_EQ (backgroundOf (cell), "ff27282c");
}

TEST_F (HoverFadeWidgets, LeavingDuringAFadeInRestartsFromTheTop)
{
    AniStepButton cell;
    cell.mouseEnter (mouseEventAt (cell));
    cell.fade.advance();
    cell.fade.advance();
    cell.mouseExit (mouseEventAt (cell));
    cell.fade.advance();
    // Only two of ten steps had run (fade 0.2), yet the fade-out still begins at 0.9, not at 0.1.
    EXPECT_NEAR (fadeOf (cell), 0.9f, 1.0e-6f);

    // Entering twice in a row does not restart a cell's fade.
    cell.mouseEnter (mouseEventAt (cell));
    cell.fade.advance();
    const float progress = cell.fade.fadeProgress;
    cell.mouseEnter (mouseEventAt (cell));
    // A second mouseEnter with the fade already going in leaves fadeProgress where the first tick
    // put it.
    EXPECT_EQ (cell.fade.fadeProgress, progress);
}

TEST_F (HoverFadeWidgets, PlayheadLightsTheCellAndTheMousePassesOver)
{
    AniStepButton cell;
    cell.setPlayhead (true);
    EXPECT_FALSE (cell.fade.isRunning());
    // The playhead sets the fade to 1 at once, without animating, and uses a stronger background
    // than hover reaches.
    EXPECT_EQ (fadeOf (cell), 1.0f);
    EXPECT_EQ (backgroundOf (cell), "ff404144");

    cell.mouseEnter (mouseEventAt (cell));
    EXPECT_FALSE (cell.fade.isRunning()) << "the playing cell ignores hover";
    EXPECT_EQ (backgroundOf (cell), "ff404144");

    // The playhead leaves while the mouse is over the cell: it stays lit at
    // hover strength.
    cell.setPlayhead (false);
    EXPECT_FALSE (cell.fade.isRunning());
    EXPECT_EQ (fadeOf (cell), 1.0f);
    // This is the tenth entry of stepCellFadeIn: the playhead's colour gives way to full hover
    // strength, still without a fade running.
    EXPECT_EQ (backgroundOf (cell), "ff303135");

    // Once the playhead has passed, hover fades use the factor 0.048.
    cell.mouseExit (mouseEventAt (cell));
    // Leaving the playhead switches brighten to the after-playhead factor. The later fade-out
    // follows afterPlayheadFadeOut, not a reversed stepCellFadeIn.
    EXPECT_EQ (cell.brighten, AniStepButton::afterPlayheadBrighten);
    expectTicks (cell, afterPlayheadFadeOut);
}

TEST_F (HoverFadeWidgets, PlayheadLeavingAnUnhoveredCellFadesItBack)
{
    AniStepButton cell;
    cell.setPlayhead (true);
    cell.setPlayhead (false);
    // With no mouse over the cell, dropping the playhead starts a fade-out at once.
    EXPECT_EQ (cell.fade.fadingOut, 1);
    expectTicks (cell, afterPlayheadFadeOut);
}

TEST_F (HoverFadeWidgets, ValueCellShowsThePlayheadInItsThumbAlpha)
{
    AniStepSlider cell;
    cell.thumbColour = juce::Colour (0xffddbefd);
    // The resting thumb alpha is 128. The playhead makes it opaque, and the fade-out brings it
    // back.
    cell.setColour (juce::Slider::thumbColourId, cell.thumbColour.withAlpha (static_cast<juce::uint8> (128)));

    cell.setPlayhead (true);
    EXPECT_EQ (cell.findColour (juce::Slider::thumbColourId), juce::Colour (0xffddbefd));
    EXPECT_EQ (backgroundOf (cell), "ff404144");
    EXPECT_FALSE (cell.fade.isRunning());

    cell.setPlayhead (false);
    // The alphas fall by 5 per tick, which fits 128 + 50 × fade. Fade 0.9 gives 173, fade 0 gives
    // 128, and fade 1 gives the 178 that thumbAlphaAt reports below.
    const juce::uint8 alphas[] { 173, 168, 163, 158, 153, 148, 143, 138, 133, 128 };

    for (const auto alpha : alphas)
    {
        cell.fade.advance();
        EXPECT_EQ (cell.findColour (juce::Slider::thumbColourId).getAlpha(), alpha);
    }

    EXPECT_EQ (backgroundOf (cell), "ff27282c");
    cell.fade.advance();
    EXPECT_FALSE (cell.fade.isRunning());
    EXPECT_EQ (AniStepSlider::thumbAlphaAt (1.0f), 178);
}

TEST_F (HoverFadeWidgets, ButtonFadesItsColoursAndSettlesWhenDone)
{
    AniButton button;
    button.onColour = juce::Colour (0xff404040);
    button.offColour = juce::Colour (0xff202020);
    button.onBrighten = 0.5f;
    button.offBrighten = 1.0f;

    button.mouseEnter (mouseEventAt (button));

    for (int tick = 0; tick < 10; ++tick)
        button.fade.advance();

    // Unlike the step cell's 0.9999999f, the button's fade is exactly 1 after ten ticks, so
    // EXPECT_EQ can be used.
    EXPECT_EQ (fadeOf (button), 1.0f) << "the button's fade reaches 1";
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId),
               ColourMaths::brightened (button.onColour, 0.5f, 1.0f));
    // The off colour uses offBrighten 1.0 at full fade. The expected value is a literal rather
    // than another brightened() call, so the off side is checked against a fixed result.
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff8f8f8f));

    // The button is put in the over state by hand so that the test can see it return to normal
    // when the fade ends.
    button.setState (juce::Button::buttonOver);
    button.mouseExit (mouseEventAt (button));

    for (int tick = 0; tick < 10; ++tick)
        button.fade.advance();

    EXPECT_EQ (button.getState(), juce::Button::buttonOver) << "settles on the tick after the last step";
    button.fade.advance();
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
    EXPECT_FALSE (button.fade.isRunning());
}

TEST_F (HoverFadeWidgets, ButtonReturnsToItsRestingColoursWhenEnabledOrDisabled)
{
    AniButton button;
    button.onColour = juce::Colours::red;
    button.offColour = juce::Colours::blue;
    button.onBrighten = button.offBrighten = 0.3f;
    button.mouseEnter (mouseEventAt (button));
    button.fade.advance();
    button.fade.advance();

    // Disabling mid-fade stops the fade, resets it to 0 and restores the assigned colours exactly,
    // not brightened ones.
    button.setEnabled (false);
    EXPECT_FALSE (button.fade.isRunning());
    EXPECT_EQ (fadeOf (button), 0.0f);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colours::red);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colours::blue);
}

TEST_F (HoverFadeWidgets, DisabledWidgetsAndWidgetsOfDisabledParentsIgnoreTheMouse)
{
    juce::Component parent;
    AniStepButton inDisabledParent;
    AniSlider disabledSlider;
    AniCombo combo;
    parent.addAndMakeVisible (inDisabledParent);
    // Disabling the parent makes the child report itself disabled, so the cell must ignore the
    // mouse even though it was never disabled itself.
    parent.setEnabled (false);
    disabledSlider.setEnabled (false);

    inDisabledParent.mouseEnter (mouseEventAt (inDisabledParent));
    disabledSlider.mouseEnter (mouseEventAt (disabledSlider));
    EXPECT_FALSE (inDisabledParent.fade.isRunning());
    EXPECT_FALSE (inDisabledParent.hovered);
    EXPECT_FALSE (disabledSlider.fade.isRunning());

    combo.mouseEnter (mouseEventAt (combo));
    // An enabled combo in the same test still starts its fade, so the checks above are not passing
    // simply because hover never works.
    EXPECT_TRUE (combo.fade.isRunning());

    AniStepButton litThenDisabled;
    litThenDisabled.mouseEnter (mouseEventAt (litThenDisabled));
    litThenDisabled.setEnabled (false);
    // The exit arrives after disabling: a cell lit before it was disabled must still drop hovered
    // and fade out rather than stay lit.
    litThenDisabled.mouseExit (mouseEventAt (litThenDisabled));
    EXPECT_FALSE (litThenDisabled.hovered) << "a lit cell that became disabled still goes out";
    EXPECT_EQ (litThenDisabled.fade.fadingOut, 1);
}

TEST_F (HoverFadeWidgets, FrameRateOfZeroTurnsAnimationOff)
{
    // Zero and negative rates are both checked, so any rate not above zero turns animation off.
    for (const int rate : { 0, -5 })
    {
        // FrameRate is built inside the loop, so each rate is restored before the next iteration
        // sets its own.
        const FrameRate off (rate);
        AniStepButton cell;
        cell.mouseEnter (mouseEventAt (cell));
        EXPECT_FALSE (cell.fade.isRunning()) << rate;
        EXPECT_EQ (fadeOf (cell), 0.0f) << rate;
    }
}

TEST_F (HoverFadeWidgets, SliderAndComboFadeTheirBackgroundColour)
{
    AniSlider slider;
    AniCombo combo;
    slider.baseColour = combo.baseColour = juce::Colour (0xff3b3f45);
    slider.brighten = combo.brighten = 0.2f;

    slider.mouseEnter (mouseEventAt (slider));
    combo.mouseEnter (mouseEventAt (combo));

    // Five of ten ticks should give half-strength brightening, checked through the colour ids each
    // widget paints with.
    for (int tick = 0; tick < 5; ++tick)
    {
        slider.fade.advance();
        combo.fade.advance();
    }

    const auto halfway = ColourMaths::brightened (juce::Colour (0xff3b3f45), 0.2f, 0.5f);
    EXPECT_EQ (slider.findColour (juce::Slider::backgroundColourId), halfway);
    EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId), halfway);
    EXPECT_NEAR (fadeOf (slider), 0.5f, 1.0e-6f);
    // Like the value cell, the combo brightens without storing a fade property, while the slider
    // stores one.
    EXPECT_FALSE (combo.getProperties().contains (PropertyNames::fade));
}

// Cells whose fades start at different moments advance in the same tick of the
// one clock; a cell that goes mid-fade leaves the clock.
TEST_F (HoverFadeWidgets, FadesStartedApartAdvanceInOneClockTick)
{
    const juce::SharedResourcePointer<FadeClock> clock;
    AniStepButton left;
    AniStepSlider right;
    left.setPlayhead (true);
    left.setPlayhead (false);
    // One clock tick is spent before the right cell starts, so the two fades run one step apart.
    clock->tick();
    right.setPlayhead (true);
    right.setPlayhead (false);

    {
        AniStepButton gone;
        gone.mouseEnter (mouseEventAt (gone));
        // A fade is counted as running while its widget exists. Destroying the widget mid-fade
        // must take it off the clock, or the next tick would reach a deleted widget.
        EXPECT_EQ (clock->numRunning(), 3);
    }

    EXPECT_EQ (clock->numRunning(), 2);
    // clock->tick() advances every registered fade, where fade.advance() moves only one widget.
    clock->tick();
    EXPECT_NEAR (fadeOf (left), 0.8f, 1.0e-6f);
    EXPECT_NEAR (fadeOf (right), 0.9f, 1.0e-6f);

    // Left has had 2 ticks and right 1. Ten more bring them to 12 and 11, so both must have ended.
    for (int tick = 0; tick < 10; ++tick)
        clock->tick();

    EXPECT_EQ (backgroundOf (left), "ff27282c");
    EXPECT_EQ (backgroundOf (right), "ff27282c");
    EXPECT_EQ (clock->numRunning(), 0);
    // With nothing left running, the clock's interval returns to 0.
    EXPECT_EQ (clock->intervalMs(), 0);
}

// A row of sixteen cells: a fade repaints its own cell and nothing else, and no
// timer runs once it is over.
TEST_F (HoverFadeWidgets, RepaintsOnlyItsOwnCellAndStopsWhenDone)
{
    juce::Component row;
    row.setBounds (0, 0, 912, 52);
    row.setVisible (true);
    auto* recorder = new RepaintRecorder();
    // JUCE's Component deletes a cached component image it holds, so the raw new is not leaked.
    row.setCachedComponentImage (recorder); // the row owns it

    std::array<AniStepButton, 16> cells;

    for (size_t i = 0; i < cells.size(); ++i)
    {
        // Cell i starts at 57i + 1 with width 56, leaving a one-pixel gap. Cell 15 ends at 856 +
        // 56 = 912, the row's width. The hovered cell 5 covers x 286 to 341.
        cells[i].setBounds (57 * static_cast<int> (i) + 1, 0, 56, 52);
        row.addAndMakeVisible (cells[i]);
    }

    // The recorder is cleared after the cells are added, so repaints from adding them do not count
    // against the fade.
    recorder->clear();
    auto& hovered = cells[5];
    hovered.mouseEnter (mouseEventAt (hovered));

    // Eleven advances: ten steps and the tick that ends the fade.
    for (int tick = 0; tick < 11; ++tick)
        hovered.fade.advance();

    // A whole-row repaint would also cover the hovered cell, so the everything flag is checked
    // separately from the areas.
    EXPECT_FALSE (recorder->everything);
    EXPECT_FALSE (recorder->areas.empty());

    for (const auto& area : recorder->areas)
        EXPECT_TRUE (hovered.getBounds().contains (area)) << area.toString();

    for (const auto& cell : cells)
        EXPECT_FALSE (cell.fade.isRunning());
}

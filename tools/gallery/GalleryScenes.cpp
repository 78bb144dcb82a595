/*
 * Builds every gallery board in a fixed order: lane rows, step cells, step sliders, four button
 * boards, two value-box boards, labels, then popups. Each board is a grid in which a column is one
 * look or variant and a row is one visual state. Factory helpers make a widget with its look and
 * colours, the board's place puts it in a cell, and the row's state is applied afterwards. That is
 * done with the widget's own setters, component properties, or, for hover, by running its fade for
 * a set number of ticks. Looks come through sharedLook, so each board keeps them alive for its
 * widgets. renderBoard then paints a finished board into a software image at a given scale.
 */
#include "GalleryScenes.h"

#include "GalleryPictures.h"

#include "AsyncMenu.h"
#include "DefaultLookScope.h"
#include "HoverFadeWidgets.h"
#include "ScaleData.h"
#include "TooltipComponent.h"

namespace
{
// applyButtonState receives the row index as its state, so this row order has to match the
// ButtonState values below.
const juce::StringArray buttonStates { "rest", "hover half", "hover", "pressed", "toggled", "disabled" };
const juce::Colour laneA (0xffddbefd), laneB (0xffffbfbf), laneC (0xffebe2b0), laneD (0xffbafdb4);
const juce::Colour ink (0xffd9d9d9);
const juce::Colour popupGrey (0xff40434a);
const juce::Colour raised (0xff3b3f45);

enum ButtonState
{
    rest,
    hoverHalf,
    hover,
    pressed,
    toggled,
    disabled
};

// Runs after the button is placed and configured; rest leaves it untouched. Hover rows run the
// fade for 5 or 10 ticks and then force buttonOver, so the half row differs from the full one only
// in fade progress. Pressed sets buttonDown, toggled sets the toggle state without notifying, and
// disabled turns the button off.
template <typename Widget>
void applyButtonState (Widget& button, int state)
{
    switch (state)
    {
        case hoverHalf:
            hoverFor (button, 5);
            button.setState (juce::Button::buttonOver);
            break;
        case hover:
            hoverFor (button, 10);
            button.setState (juce::Button::buttonOver);
            break;
        case pressed: button.setState (juce::Button::buttonDown); break;
        case toggled: button.setToggleState (true, juce::dontSendNotification); break;
        case disabled: button.setEnabled (false); break;
        default: break;
    }
}

// button and buttonOn feed both the TextButton colour ids and the AniButton fade endpoints. The
// text colours go only to the colour ids, and one brighten value serves both the on and the off
// fade.
struct ButtonColours
{
    juce::Colour button, buttonOn, textOff, textOn;
    float brighten = 0.15f;
};

std::unique_ptr<AniButton> makeButton (const juce::String& text, juce::LookAndFeel& look, const ButtonColours& colours)
{
    // The fade's on and off colours and brighten amounts are set to the same values as the colour
    // ids, so the two agree.
    auto button = std::make_unique<AniButton>();
    button->setButtonText (text);
    button->setLookAndFeel (&look);
    button->setColour (juce::TextButton::buttonColourId, colours.button);
    button->setColour (juce::TextButton::buttonOnColourId, colours.buttonOn);
    button->setColour (juce::TextButton::textColourOffId, colours.textOff);
    button->setColour (juce::TextButton::textColourOnId, colours.textOn);
    button->onColour = colours.buttonOn;
    button->offColour = colours.button;
    button->onBrighten = colours.brighten;
    button->offBrighten = colours.brighten;
    return button;
}

// A board whose columns are buttons of one family and whose rows are the button states.
struct ButtonColumn
{
    juce::String title;
    juce::LookAndFeel* look;
    juce::String text;
    ButtonColours colours;
    int width, height;
    // Optional hook run on each placed button before its state is applied, for example to set a
    // property the look reads.
    std::function<void (AniButton&)> configure = {};
};

std::unique_ptr<GalleryBoard> buttonBoard (const juce::String& title, int cellWidth, int cellHeight,
                                           std::vector<ButtonColumn> (*columnsFor) (GalleryBoard&))
{
    // The board starts without columns, because its looks have to be made through sharedLook on
    // this board first. columnsFor does that and returns the specs, and setColumnTitles then sizes
    // the board before any widget is placed.
    auto board = std::make_unique<GalleryBoard> (title, juce::StringArray(), buttonStates, cellWidth, cellHeight);
    const auto lookColumns = columnsFor (*board);
    juce::StringArray titles;

    for (const auto& column : lookColumns)
        titles.add (column.title);

    board->setColumnTitles (titles);

    for (int column = 0; column < static_cast<int> (lookColumns.size()); ++column)
    {
        const auto& spec = lookColumns[static_cast<size_t> (column)];

        for (int state = 0; state < buttonStates.size(); ++state)
        {
            // One new AniButton per column and state. All buttons in a column use that column's
            // look, and each keeps the look pointer the spec gives.
            auto& button =
                board->place (column, state, makeButton (spec.text, *spec.look, spec.colours), spec.width, spec.height);

            if (spec.configure)
                spec.configure (button);

            applyButtonState (button, state);
        }
    }

    return board;
}

//==============================================================================
std::vector<ButtonColumn> iconButtonColumns (GalleryBoard& board)
{
    // Looks are obtained through sharedLook so the board keeps them alive for as long as its
    // buttons.
    auto& icon = sharedLook<ZoCLAF_IconButton> (board);
    auto& iconMenu = sharedLook<ZoCLAF_IconMenuButton> (board);
    auto& power = sharedLook<ZoCLAF_PowerButton> (board);
    auto& nudge = sharedLook<ZoCLAF_NudgeButton> (board);
    const ButtonColours lane { laneA, laneA, laneA, laneA };
    const ButtonColours menu { raised, raised, ink, laneA };
    const ButtonColours powerColours { juce::Colour (0xff121212), juce::Colour (0xff121212), juce::Colour (0xff51565e),
                                       juce::Colour (0xff9be198) };
    const ButtonColours nudgeColours { raised, juce::Colour (0xff51565e), juce::Colour (0xffa0a0a0),
                                       juce::Colours::white };

    // Several columns use the same look and differ only in text, colours or size. "power 0.6" also
    // sets the scale property to 0.6 through its configure hook.
    return { { "dice", &icon, "dice", lane, 24, 24 },
             { "menu", &icon, "menu", lane, 24, 24 },
             { "close", &icon, "close", lane, 24, 24 },
             { "pen", &icon, "pen", lane, 24, 24 },
             { "lock", &icon, "lock", lane, 24, 24 },
             { "menu (scale)", &iconMenu, "menu", menu, 20, 20 },
             { "pen (scale)", &iconMenu, "pen", menu, 20, 20 },
             { "dice (scale)", &iconMenu, "dice", menu, 20, 20 },
             { "power", &power, "power", powerColours, 24, 24 },
             { "power 0.6", &power, "power", powerColours, 24, 24,
               [] (AniButton& b) { b.getProperties().set (PropertyNames::scale, 0.6); } },
             { "nudge left", &nudge, "0", nudgeColours, 40, 28 },
             { "nudge right", &nudge, "1", nudgeColours, 40, 28 } };
}

std::vector<ButtonColumn> textButtonColumns (GalleryBoard& board)
{
    auto& randomise = sharedLook<ZoCLAF_RndRstButton> (board);
    auto& resetLocks = sharedLook<ZoCLAF_RstLocksButton> (board);
    auto& settings = sharedLook<ZoCLAF_GlobalSettingButton> (board);
    auto& scalePreset = sharedLook<ZoCLAF_ScalePresetButton> (board);
    auto& preset = sharedLook<ZoCLAF_PresetButton> (board);
    const ButtonColours laneMenu { raised, laneA, ink, juce::Colour (0xff1a1c1f) };
    const ButtonColours bar { juce::Colour (0xff909090), juce::Colour (0xffd9d9d9), ink, juce::Colours::white };
    const ButtonColours panel { juce::Colour (0xff27282c), juce::Colour (0xff27282c), ink, juce::Colours::white };

    // The 60 px Reset Locks column uses the same text as the 176 px one, to show that text in a
    // narrow width.
    return { { "Randomize", &randomise, "Randomize", laneMenu, 100, 28 },
             { "Reset Locks", &resetLocks, "Reset Locks", laneMenu, 176, 28 },
             { "Reset Locks (60 px)", &resetLocks, "Reset Locks", laneMenu, 60, 28 },
             { "Global Settings", &settings, "", bar, 140, 24 },
             { "Preset (scale)", &scalePreset, "Major", panel, 120, 24 },
             { "preset name", &preset, "Preset Sequence", panel, 150, 48 } };
}

std::vector<ButtonColumn> topBarColumns (GalleryBoard& board)
{
    auto& stepLock = sharedLook<ZoCLAF_StpLockButton> (board);
    auto& preset = sharedLook<ZoCLAF_PresetButton> (board);
    const ButtonColours bar { juce::Colour (0xff27282c), juce::Colour (0xff27282c), ink, laneA };
    // Every top-bar column, including step lock, sets the svg property to 1 through configure.
    const auto svg = [] (AniButton& b) { b.getProperties().set (PropertyNames::svg, 1); };

    std::vector<ButtonColumn> columns { { "step lock", &stepLock, "lock", bar, 40, 48, svg } };

    // Eight preset-look columns follow the step-lock one, each using its name as both column title
    // and button text.
    for (const auto* name : { "<", ">", "menu", "save", "heart", "undo", "redo", "lock" })
        columns.push_back ({ name, &preset, name, bar, 36, 48, svg });

    return columns;
}

std::vector<ButtonColumn> toggleColumns (GalleryBoard& board)
{
    auto& pattern = sharedLook<ZoCLAF_PatternButton> (board);
    auto& pattern2 = sharedLook<ZoCLAF_PatternButton2> (board);
    auto& midiKey = sharedLook<ZoCLAF_MidiKeyButton> (board);
    auto& clockGate = sharedLook<ZoCLAF_ClkGateButton> (board);
    auto& scaleNote = sharedLook<ZoCLAF_ScaleNoteButton> (board);
    auto& ok = sharedLook<ZoCLAF_OkButton> (board);
    auto& generate = sharedLook<ZoCLAF_GenButton> (board);
    auto& direction = sharedLook<ZoCLAF_DirButton> (board);

    const ButtonColours slot { raised, laneA, ink, juce::Colour (0xff1a1c1f) };
    const ButtonColours toggle { raised, juce::Colour (0xff9be198), ink, juce::Colour (0xff1a1c1f) };
    const ButtonColours dialog { raised, juce::Colour (0xff51565e), ink, juce::Colours::white };
    const ButtonColours icon { juce::Colour (0xffb0b0b0), juce::Colours::white, ink, ink };

    // Cancel uses the OK look with other text, and generate has empty text. The scale-note column
    // sets the istext property to 1.
    return { { "pattern 3", &pattern, "3", slot, 40, 28 },
             { "pattern 11", &pattern, "11", slot, 40, 28 },
             { "MIDI pattern 12", &pattern2, "12", slot, 40, 40 },
             { "MIDI key", &midiKey, "MIDI", toggle, 92, 24 },
             { "clock gate", &clockGate, "Retrig", toggle, 92, 24 },
             { "scale note", &scaleNote, "C#", slot, 30, 30,
               [] (AniButton& b) { b.getProperties().set (PropertyNames::istext, 1); } },
             { "OK", &ok, "OK", dialog, 80, 28 },
             { "Cancel", &ok, "Cancel", dialog, 80, 28 },
             { "generate", &generate, "", icon, 28, 28 },
             { "dir button", &direction, "Before Scale", slot, 100, 24 } };
}

std::vector<ButtonColumn> playModeColumns (GalleryBoard& board)
{
    auto& look = sharedLook<ZoCLAF_DirSvgButton> (board);
    const ButtonColours row { popupGrey, laneA, laneA, laneA };
    std::vector<ButtonColumn> columns;

    // Six columns with the same look, each setting the index property to its mode 0..5 and showing
    // that number as text. The lambda captures mode by value, so each column keeps its own number.
    for (int mode = 0; mode < 6; ++mode)
        columns.push_back ({ "mode " + juce::String (mode), &look, juce::String (mode), row, 48, 32,
                             [mode] (AniButton& b) { b.getProperties().set (PropertyNames::index, mode); } });

    return columns;
}

//==============================================================================
std::unique_ptr<AniStepButton> makeGateCell (juce::LookAndFeel& look, int step, bool gate, juce::Colour lane)
{
    // Step numbers are 1-based in the text but 0-based in the index property. Example: step 5
    // shows "5" and stores index 4.
    auto cell = std::make_unique<AniStepButton>();
    cell->setLookAndFeel (&look);
    cell->setButtonText (juce::String (step));
    // Clicking toggles the cell, and the toggle state is what the boards set to show a step as on.
    cell->setClickingTogglesState (true);
    cell->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202121));
    cell->setColour (juce::TextButton::textColourOffId, lane);
    cell->setColour (juce::TextButton::buttonOnColourId, lane);
    cell->setColour (juce::TextButton::buttonColourId, lane);
    cell->getProperties().set (PropertyNames::index, step - 1);

    // Only gate cells get isgate; hold cells leave the property unset.
    if (gate)
        cell->getProperties().set (PropertyNames::isgate, 1);

    return cell;
}

std::unique_ptr<AniButton> makeLockButton (juce::LookAndFeel& look, juce::Colour lane, bool locked)
{
    auto lock = std::make_unique<AniButton>();
    lock->setLookAndFeel (&look);
    lock->setClickingTogglesState (true);
    // The off colour comes from the shared colour theme's stepLockOff entry and the on colour is
    // the lane. The fade brightens more when on (0.2) than when off (0.07).
    const auto off = Shared<QuilSeq_ColorTheme>()->colours[QuilSeq_ColorTheme::stepLockOff];
    lock->setColour (juce::TextButton::buttonOnColourId, lane);
    lock->setColour (juce::TextButton::buttonColourId, off);
    lock->onColour = lane;
    lock->offColour = off;
    lock->onBrighten = 0.2f;
    lock->offBrighten = 0.07f;
    lock->setToggleState (locked, juce::dontSendNotification);
    return lock;
}

std::unique_ptr<GalleryBoard> stepCellBoard()
{
    // The state checks below follow this row order: 1 and 2 hover, 3 pressed, 4 playhead, 5 and 6
    // a lock button unlocked or locked, 7 disabled. Row 0 is rest.
    const juce::StringArray states { "rest",     "hover half", "hover",  "pressed",
                                     "playhead", "lock shown", "locked", "disabled" };
    const juce::StringArray columns { "gate 1", "gate 5 on", "gate 11", "gate 16 on", "hold", "hold on" };
    auto board = std::make_unique<GalleryBoard> ("Step cells: ZoCLAF_StepGateButton2, ZoCLAF_StpLckButton", columns,
                                                 states, 66, 60);
    auto& cellLook = sharedLook<ZoCLAF_StepGateButton2> (*board);
    auto& lockLook = sharedLook<ZoCLAF_StpLckButton> (*board);

    struct Variant
    {
        int step;
        bool gate, on;
    };

    // One entry per column: step number, whether it is a gate cell (else hold), and its starting
    // toggle. Columns 0..5 index this array directly, so it needs six entries.
    const Variant variants[] { { 1, true, false }, { 5, true, true },   { 11, true, false },
                               { 16, true, true }, { 3, false, false }, { 4, false, true } };

    for (int column = 0; column < 6; ++column)
    {
        const auto& variant = variants[column];

        for (int state = 0; state < states.size(); ++state)
        {
            auto& cell =
                board->place (column, state, makeGateCell (cellLook, variant.step, variant.gate, laneA), 56, 52);
            // The toggle is set before the row's state, so every row shows the column's on or off
            // value underneath.
            cell.setToggleState (variant.on, juce::dontSendNotification);

            // Hover rows run 5 or 10 fade ticks. Unlike button boards, the button state is not
            // then forced to buttonOver.
            if (state == 1 || state == 2)
                hoverFor (cell, state == 1 ? 5 : 10);
            else if (state == 3)
                cell.setState (juce::Button::buttonDown);
            else if (state == 4)
                cell.setPlayhead (true);
            else if (state == 7)
                cell.setEnabled (false);

            if (state == 5 || state == 6)
            {
                // The lock is placed in the same cell after the step cell, so it draws on top. It
                // is then moved to the cell's lower right corner, 46 px in from its left and 10 px
                // up from its bottom.
                auto& lock = board->place (column, state, makeLockButton (lockLook, laneA, state == 6), 8, 8);
                lock.setBounds (cell.getX() + 46, cell.getBottom() - 10, 8, 8);
            }
        }
    }

    return board;
}

// The note names of a chromatic scale for the pitch cells, kept by the board.
const ScaleData& chromaticScale (GalleryBoard& board)
{
    // The board keeps the ScaleData, so the value cells' text lambdas can hold a plain pointer to
    // it for as long as the board lives.
    auto scale = std::make_shared<ScaleData>();
    board.keep (scale);
    return *scale;
}

std::unique_ptr<AniStepSlider> makeValueCell (juce::LookAndFeel& look, double value, juce::Colour lane,
                                              const ScaleData* pitchNames)
{
    auto cell = std::make_unique<AniStepSlider>();
    cell->setLookAndFeel (&look);
    cell->setSliderStyle (juce::Slider::LinearBarVertical);
    cell->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    cell->setRange (0.0, 1.0);
    cell->setValue (value, juce::dontSendNotification);
    cell->thumbColour = lane;
    // The thumb colour id gets the lane at alpha 128 of 255, while thumbColour keeps the full lane
    // colour.
    cell->setColour (juce::Slider::thumbColourId, lane.withAlpha (static_cast<juce::uint8> (128)));
    cell->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);

    // With pitchNames, the text is a note name for the value clamped to 0..1. Otherwise the value
    // is scaled to 0..127 and rounded. Example: 0.26 gives 33.
    if (pitchNames != nullptr)
        cell->textFromValueFunction = [pitchNames] (double v)
        { return pitchNames->getNoteText (juce::jlimit (0.0, 1.0, v)); };
    else
        cell->textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 127.0)); };

    return cell;
}

std::unique_ptr<GalleryBoard> stepSliderBoard()
{
    const juce::StringArray states { "rest",     "pointer over", "edited (pitch)", "edited (velocity)",
                                     "playhead", "disabled" };
    // Column titles are the text forms of values, in the same order, and both arrays index by
    // column.
    const juce::StringArray columns { "0", "0.26", "0.5", "0.79", "1" };
    const double values[] { 0.0, 0.26, 0.5, 0.79, 1.0 };
    auto board = std::make_unique<GalleryBoard> ("Step sliders: ZoCLAF_MSlider", columns, states, 66, 76);
    auto& look = sharedLook<ZoCLAF_MSlider> (*board);
    const auto& scale = chromaticScale (*board);

    for (int column = 0; column < columns.size(); ++column)
    {
        for (int state = 0; state < states.size(); ++state)
        {
            // Only the "edited (pitch)" row (state 2) gets note names; every other row shows
            // 0..127 numbers.
            auto& cell = board->place (
                column, state, makeValueCell (look, values[column], laneB, state == 2 ? &scale : nullptr), 56, 68);

            // Rows 1 to 3 set mouseover, and rows 2 and 3 also set mousedown, as component
            // properties. No fade is run.
            if (state >= 1 && state <= 3)
                cell.getProperties().set (PropertyNames::mouseover, 1);

            if (state == 2 || state == 3)
                cell.getProperties().set (PropertyNames::mousedown, 1);

            if (state == 4)
                cell.setPlayhead (true);

            if (state == 5)
                cell.setEnabled (false);
        }
    }

    return board;
}

//==============================================================================
struct BoxColumn
{
    juce::String title;
    juce::LookAndFeel* look;
    double value;
    juce::Range<double> range;
    int prmid; // -1: none
    std::function<juce::String (double)> text;
    int width, height;
};

// A rotary vertical-drag slider with no text box. When the spec gives a text function, it replaces
// the slider's value text.
std::unique_ptr<AniSlider> makeValueBox (const BoxColumn& spec)
{
    auto box = std::make_unique<AniSlider>();
    box->setLookAndFeel (spec.look);
    box->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    box->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // An interval of 0 leaves the value continuous inside the spec's range.
    box->setRange (spec.range, 0.0);
    box->setValue (spec.value, juce::dontSendNotification);
    box->setColour (juce::Slider::textBoxTextColourId, ink);
    box->setColour (juce::Slider::backgroundColourId, raised);
    box->baseColour = raised;
    box->brighten = 0.15f;

    // prmid is set only for ids of 0 or more; columns with -1 leave the property unset.
    if (spec.prmid >= 0)
        box->getProperties().set (PropertyNames::prmid, spec.prmid);

    if (spec.text)
        box->textFromValueFunction = spec.text;

    return box;
}

std::unique_ptr<GalleryBoard> valueBoxBoard (const juce::String& title, int cellWidth, int cellHeight,
                                             std::vector<BoxColumn> (*columnsFor) (GalleryBoard&))
{
    // The loop below runs 5 or 10 fade ticks on rows 1 and 2 and disables row 3.
    const juce::StringArray states { "rest", "hover half", "hover", "disabled" };
    auto board = std::make_unique<GalleryBoard> (title, juce::StringArray(), states, cellWidth, cellHeight);
    const auto columns = columnsFor (*board);
    juce::StringArray titles;

    for (const auto& column : columns)
        titles.add (column.title);

    board->setColumnTitles (titles);

    for (int column = 0; column < static_cast<int> (columns.size()); ++column)
    {
        const auto& spec = columns[static_cast<size_t> (column)];

        for (int state = 0; state < states.size(); ++state)
        {
            auto& box = board->place (column, state, makeValueBox (spec), spec.width, spec.height);

            if (state == 1 || state == 2)
                hoverFor (box, state == 1 ? 5 : 10);
            else if (state == 3)
                box.setEnabled (false);
        }
    }

    return board;
}

std::vector<BoxColumn> sequencerBoxColumns (GalleryBoard& board)
{
    auto& look = sharedLook<ZoCLAF_CtrlBox> (board);
    // Columns that share a prmid differ only in value and range, so one id is shown at several
    // values. Only the last column supplies its own text function (two decimals).
    return {
        { "clock 1/1", &look, 0.0, { 0.0, 13.0 }, 0, {}, 116, 43 },
        { "clock 1/16", &look, 7.0, { 0.0, 13.0 }, 0, {}, 116, 43 },
        { "clock 1/128", &look, 13.0, { 0.0, 13.0 }, 0, {}, 116, 43 },
        { "swing -55", &look, -0.555, { -1.0, 1.0 }, 1, {}, 116, 43 },
        { "swing 0", &look, 0.004, { -1.0, 1.0 }, 1, {}, 116, 43 },
        { "swing +100", &look, 1.0, { -1.0, 1.0 }, 1, {}, 116, 43 },
        { "percent 50", &look, 0.5, { 0.0, 1.0 }, 2, {}, 116, 43 },
        { "midi 127", &look, 1.0, { 0.0, 1.0 }, 3, {}, 116, 43 },
        { "octave 0", &look, 2.0, { 0.0, 4.0 }, 4, {}, 116, 43 },
        { "semitones +12", &look, 24.0, { 0.0, 24.0 }, 5, {}, 105, 43 },
        { "text (prmid 6)", &look, 0.42, { 0.0, 1.0 }, 6, [] (double v) { return juce::String (v, 2); }, 116, 43 }
    };
}

std::vector<BoxColumn> laneBoxColumns (GalleryBoard& board)
{
    auto& stepSize = sharedLook<ZoCLAF_StepSizebox> (board);
    auto& direction = sharedLook<ZoCLAF_Dirbox> (board);
    auto& bars = sharedLook<ZoCLAF_Barbox> (board);
    auto& number = sharedLook<ZoCLAF_Numbox2> (board);
    // plusOne shows 0-based values as 1-based, so 10 becomes "11". barsText clamps the rounded
    // value to 0..7 and shows that power of two, so 3 becomes "8". percent turns 0.75 into "75%".
    const auto plusOne = [] (double v) { return juce::String (juce::roundToInt (v) + 1); };
    const auto barsText = [] (double v) { return juce::String (1 << juce::jlimit (0, 7, juce::roundToInt (v))); };
    const auto percent = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + "%"; };

    std::vector<BoxColumn> columns { { "step size 1", &stepSize, 0.0, { 0.0, 15.0 }, -1, plusOne, 44, 40 },
                                     { "step size 11", &stepSize, 10.0, { 0.0, 15.0 }, -1, plusOne, 44, 40 },
                                     { "step size 16", &stepSize, 15.0, { 0.0, 15.0 }, -1, plusOne, 44, 40 } };

    // Six direction columns with values 0..5 on a 0..5 range and no text function.
    for (int mode = 0; mode < 6; ++mode)
        columns.push_back ({ "direction " + juce::String (mode),
                             &direction,
                             static_cast<double> (mode),
                             { 0.0, 5.0 },
                             -1,
                             {},
                             36,
                             28 });

    columns.push_back ({ "bars 8", &bars, 3.0, { 0.0, 7.0 }, -1, barsText, 72, 28 });
    columns.push_back ({ "number box", &number, 0.75, { 0.0, 1.0 }, -1, percent, 72, 34 });
    return columns;
}

//==============================================================================
std::unique_ptr<juce::Label> makeLabel (juce::LookAndFeel& look, const juce::String& text,
                                        juce::Justification justification = juce::Justification::centredLeft)
{
    // The label has an empty name and shows the given text in the ink colour.
    auto label = std::make_unique<juce::Label> (juce::String(), text);
    label->setLookAndFeel (&look);
    label->setColour (juce::Label::textColourId, ink);
    label->setJustificationType (justification);
    return label;
}

std::unique_ptr<GalleryBoard> labelsBoard()
{
    // Three untitled columns. Tooltip lines ignore them and span the row, as set below.
    const juce::StringArray columns { "", "", "" };
    const juce::StringArray rows { "tooltip line", "two columns", "two _ (blank)", "labels",
                                   "combo boxes",  "menu box",    "text editor" };
    auto board = std::make_unique<GalleryBoard> ("Labels and boxes: ZoCLAF_TooltipLabel, ZoCLAF_InfoSvgLabel, "
                                                 "ZoCLAF_Label2, ZoCLAF_MenuBox, ZoCLAF_Base",
                                                 columns, rows, 300, 46);
    // The cell fill comes from the shared theme's panelBackground entry instead of the default
    // cell colour.
    board->setCellColour (Shared<QuilSeq_ColorTheme>()->colours[QuilSeq_ColorTheme::panelBackground]);
    auto& tooltipLook = sharedLook<ZoCLAF_TooltipLabel> (*board);
    auto& infoLook = sharedLook<ZoCLAF_InfoSvgLabel> (*board);
    auto& captionLook = sharedLook<ZoCLAF_Label2> (*board);
    auto& base = sharedLook<ZoCLAF_Base> (*board);
    // ZoCLAF_MenuBox is made directly with make_shared, not through sharedLook, and the board
    // keeps it.
    auto menuBox = std::make_shared<ZoCLAF_MenuBox>();
    board->keep (menuBox);

    // Each tooltip is centred in column 0 at 880 by 16, then moved so it starts 8 px right of the
    // row-title strip. That makes it reach across the other columns.
    const auto tooltip = [&] (int row, const juce::String& text)
    {
        auto line = std::make_unique<TooltipComponent>();
        line->setLookAndFeel (&tooltipLook);
        line->setColour (juce::Label::textColourId, juce::Colour (0xb2ffffff));
        line->setText (text, juce::dontSendNotification);
        auto& placed = board->place (0, row, std::move (line), 880, 16);
        placed.setBounds (placed.getBounds().withX (GalleryBoard::rowTitleWidth + 8));
    };

    tooltip (0, "Reset all Step Locks in the corresponding lane");
    tooltip (1, "Mute_Click the lane letter to mute the lane, Alt-click to solo it");
    tooltip (2, "Never_shown_at all");

    // The info label has empty text and an 18 by 18 box.
    board->place (0, 3, makeLabel (infoLook, {}), 18, 18);
    board->place (1, 3, makeLabel (captionLook, "CLOCK", juce::Justification::centredLeft), 120, 20);
    auto& bold = board->place (2, 3, makeLabel (captionLook, "TRANSPOSE", juce::Justification::centred), 160, 30);
    // Sets the size and font properties to 30 and "Bold" on the third label only.
    bold.getProperties().set (PropertyNames::size, 30);
    bold.getProperties().set (PropertyNames::font, "Bold");

    // Each combo has two items with the first selected and is placed at 92 by 24. Its pressed and
    // hovered flags stay fixed for painting.
    const auto combo = [&] (int column, int row, ZoCLAF_Base& look, bool pressed, bool hovered)
    {
        auto box = std::make_unique<StatefulCombo> (look, pressed, hovered);
        box->addItem ("Clock", 1);
        box->addItem ("Gate", 2);
        box->setSelectedId (1, juce::dontSendNotification);
        box->setColour (juce::ComboBox::backgroundColourId, raised);
        box->setColour (juce::ComboBox::arrowColourId, ink);
        box->setColour (juce::Label::textColourId, ink);
        board->place (column, row, std::move (box), 92, 24);
    };

    // With the base look: rest, hovered, and pressed with hover. With the menu-box look: rest and
    // pressed.
    combo (0, 4, base, false, false);
    combo (1, 4, base, false, true);
    combo (2, 4, base, true, true);
    combo (0, 5, *menuBox, false, false);
    combo (1, 5, *menuBox, true, false);

    // The text editor uses the default look and only gets its colours set.
    auto editor = std::make_unique<juce::TextEditor>();
    editor->setColour (juce::TextEditor::backgroundColourId, raised);
    editor->setColour (juce::TextEditor::textColourId, ink);
    editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setText ("My preset");
    board->place (0, 6, std::move (editor), 200, 26);
    return board;
}

std::unique_ptr<GalleryBoard> popupsBoard()
{
    const juce::StringArray columns { "popup menu (editor 1142 wide)", "call-out box", "value bubble" };
    auto board = std::make_unique<GalleryBoard> ("Popups: ZoCLAF_Base", columns, juce::StringArray { "" }, 280, 340);
    board->setCellColour (Shared<QuilSeq_ColorTheme>()->colours[QuilSeq_ColorTheme::panelBackground]);
    auto& base = sharedLook<ZoCLAF_Base> (*board);

    using Item = MenuPicture::Item;
    // Menu sizes computed for a 1142 px editor width, the width named in the column title.
    const auto sizes = AsyncMenu::sizesForEditorWidth (1142);
    // Item initialisers follow Item's field order: text, separator, active, highlighted, ticked,
    // subMenu, header. Reset Cell is highlighted, Paste Cell inactive, the empty item a separator,
    // Copy Column ticked, Scales has a submenu, and Factory is a header.
    auto menu =
        std::make_unique<MenuPicture> (base,
                                       std::vector<Item> { { "Reset Cell", false, true, true },
                                                           { "Copy Cell" },
                                                           { "Paste Cell", false, false },
                                                           { {}, true },
                                                           { "Copy Column", false, true, false, true },
                                                           { "Scales", false, true, false, false, true },
                                                           { "MODES" },
                                                           { "Factory", false, true, false, false, false, true } },
                                       sizes.minimumWidth, sizes.standardItemHeight);
    // The size is read before the move, because menu is empty afterwards; the picture is placed at
    // its measured size.
    const int menuWidth = menu->getWidth();
    const int menuHeight = menu->getHeight();
    board->place (0, 0, std::move (menu), menuWidth, menuHeight);

    board->place (1, 0, std::make_unique<CallOutPicture>(), 220, 160);
    board->place (2, 0, std::make_unique<BubblePicture>(), 120, 70);
    return board;
}

//==============================================================================
// Four lane rows as the step sections show them: gate rows with a playhead, a
// shortened lane and a hovered cell, and pitch and velocity rows.
std::unique_ptr<GalleryBoard> laneRowsBoard()
{
    // This is the horizontal step spacing in pixels. Cells are 56 wide, so 57 leaves a 1 px gap.
    // The cell width is 16 × 57 + 8 = 920.
    constexpr int pitch = 57;
    const juce::StringArray rows { "gate A", "gate B", "gate C (11 steps)", "hold D", "pitch A", "velocity B" };
    auto board = std::make_unique<GalleryBoard> ("Lane rows", juce::StringArray { "" }, rows, 16 * pitch + 8, 72);
    auto& gateLook = sharedLook<ZoCLAF_StepGateButton2> (*board);
    auto& sliderLook = sharedLook<ZoCLAF_MSlider> (*board);
    auto& lockLook = sharedLook<ZoCLAF_StpLckButton> (*board);
    const auto& scale = chromaticScale (*board);
    const juce::Colour lanes[] { laneA, laneB, laneC, laneD };
    // A fixed seed, so the random toggles and velocities come out the same on every run.
    juce::Random random (7);

    for (int row = 0; row < 4; ++row)
    {
        // Rows 0 to 3 are gate or hold rows. Their steps start 4 px right and 10 px down inside
        // the row's cell.
        const auto origin = board->cellBounds (0, row).getPosition() + juce::Point<int> (4, 10);

        for (int step = 0; step < 16; ++step)
        {
            // place first centres the cell in the row; the next line moves it to its step
            // position. Example: step index 3 sits at origin.x + 172. Rows 0 to 2 are gate cells
            // and row 3 is hold.
            auto& cell = board->place (0, row, makeGateCell (gateLook, step + 1, row < 3, lanes[row]), 56, 52);
            cell.setTopLeftPosition (origin + juce::Point<int> (pitch * step + 1, 0));
            // Every fourth step is on. Because of short-circuiting, no random number is drawn for
            // those steps, and the other steps are on with a 0.3 chance. Drawing happens in step
            // order, so any change here shifts all later random values, including the velocity
            // row.
            cell.setToggleState (step % 4 == 0 || random.nextFloat() < 0.3f, juce::dontSendNotification);

            if (row == 0 && step == 4)
                cell.setPlayhead (true);

            if (row == 1 && step == 9)
                hoverFor (cell, 10);

            // Row 2 disables step indices 11 to 15, leaving the 11 active steps its title names.
            if (row == 2 && step > 10)
                cell.setEnabled (false);

            if (row == 3)
            {
                // Hold row only: each step gets a lock button at its lower right corner, locked
                // where step % 5 == 2 (indices 2, 7 and 12).
                auto& lock = board->place (0, row, makeLockButton (lockLook, lanes[row], step % 5 == 2), 8, 8);
                lock.setTopLeftPosition (cell.getX() + 46, cell.getBottom() - 10);
            }
        }
    }

    for (int row = 4; row < 6; ++row)
    {
        // Rows 4 and 5 are sliders, 2 px down, coloured with lanes A and B.
        const auto origin = board->cellBounds (0, row).getPosition() + juce::Point<int> (4, 2);
        const auto lane = lanes[row - 4];

        for (int step = 0; step < 16; ++step)
        {
            // The pitch row follows a sine: step 0 gives 0.25, and values stay within 0.05..0.45.
            // The velocity row is 0.3 plus up to 0.6 random, continuing the same seeded sequence
            // after the gate rows.
            const double value = row == 4 ? 0.25 + 0.2 * std::sin (step * 0.7) : 0.3 + 0.6 * random.nextDouble();
            auto& cell =
                board->place (0, row, makeValueCell (sliderLook, value, lane, row == 4 ? &scale : nullptr), 56, 68);
            cell.setTopLeftPosition (origin + juce::Point<int> (pitch * step + 1, 0));

            // Both slider rows show the playhead at step index 6. Step 11 of the pitch row shows
            // the edited state.
            if (step == 6)
                cell.setPlayhead (true);

            if (row == 4 && step == 11)
            {
                cell.getProperties().set (PropertyNames::mouseover, 1);
                cell.getProperties().set (PropertyNames::mousedown, 1);
            }
        }
    }

    return board;
}
} // namespace

// GalleryMain picks boards for its contact sheets by index in this list, so reordering it changes
// which boards each sheet holds.
std::vector<std::unique_ptr<GalleryBoard>> buildGalleryBoards()
{
    std::vector<std::unique_ptr<GalleryBoard>> boards;
    boards.push_back (laneRowsBoard());
    boards.push_back (stepCellBoard());
    boards.push_back (stepSliderBoard());
    boards.push_back (buttonBoard ("Icon buttons: ZoCLAF_IconButton, ZoCLAF_IconMenuButton, ZoCLAF_PowerButton, "
                                   "ZoCLAF_NudgeButton",
                                   78, 44, iconButtonColumns));
    boards.push_back (buttonBoard ("Text buttons: ZoCLAF_RndRstButton, ZoCLAF_RstLocksButton, "
                                   "ZoCLAF_GlobalSettingButton, ZoCLAF_ScalePresetButton, ZoCLAF_PresetButton",
                                   190, 56, textButtonColumns));
    boards.push_back (buttonBoard ("Top bar: ZoCLAF_StpLockButton, ZoCLAF_PresetButton", 60, 56, topBarColumns));
    boards.push_back (buttonBoard ("Toggles: ZoCLAF_PatternButton(2), ZoCLAF_MidiKeyButton, ZoCLAF_ClkGateButton, "
                                   "ZoCLAF_ScaleNoteButton, ZoCLAF_OkButton, ZoCLAF_GenButton, ZoCLAF_DirButton",
                                   108, 48, toggleColumns));
    boards.push_back (buttonBoard ("Play-mode popup: ZoCLAF_DirSvgButton", 48, 40, playModeColumns));
    boards.push_back (valueBoxBoard ("Sequencer value boxes: ZoCLAF_CtrlBox", 124, 52, sequencerBoxColumns));
    boards.push_back (valueBoxBoard ("Lane value boxes: ZoCLAF_StepSizebox, ZoCLAF_Dirbox, ZoCLAF_Barbox, "
                                     "ZoCLAF_Numbox2",
                                     84, 48, laneBoxColumns));
    boards.push_back (labelsBoard());
    boards.push_back (popupsBoard());
    return boards;
}

juce::Image renderBoard (GalleryBoard& board, float scale)
{
    // The image is the board size times scale, rounded. Example: width 1004 at 0.55 gives 552.
    const int width = juce::roundToInt (static_cast<float> (board.getWidth()) * scale);
    const int height = juce::roundToInt (static_cast<float> (board.getHeight()) * scale);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The transform scales all painting, so the board is laid out once at scale 1 and drawn at any
    // size.
    g.addTransform (juce::AffineTransform::scale (scale));
    // Paints the board and all its child widgets into the image; true ignores the board's own
    // alpha level.
    board.paintEntireComponent (g, true);
    return image;
}

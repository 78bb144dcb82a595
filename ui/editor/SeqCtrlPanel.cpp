/*
 * Builds and lays out the bottom panel's left column of sequencer controls. The constructor styles
 * each control and binds the transpose box to a main-tree property. setAttachment later binds
 * clock, swing, octave, MIDI transposition and advance mode to processor parameters through
 * undoable attachments, and gives each value box its text. The menu button opens a popup whose
 * handler writes the scale-quantize and transpose-mode properties into the main tree and then
 * rewrites the key window shown on the MIDI transposition toggle. Calls that need parent
 * components wait for a deferred call, and resized rebuilds the cell background and captions on
 * each layout.
 */
#include "SeqCtrlPanel.h"

#include "AsyncMenu.h"
#include "CaptionOutlines.h"
#include "GlobalData.h"
#include "MainPanel.h"
#include "NumberGlyphs.h"
#include "ParameterIds.h"
#include "PathFitting.h"
#include "PluginEditor.h"
#include "StateKeys.h"
#include "TreeBindings.h"

#include <cmath>

namespace
{
constexpr juce::uint32 boxTextColour = 0xff737fbc;
constexpr juce::uint32 boxOutline = 0xff707070;
constexpr juce::uint32 boxHighlight = 0xff909090;
constexpr float boxBrighten = 0.06f;
constexpr juce::uint32 comboText = 0xb2ffffff;
constexpr float comboBrighten = 0.065f;
constexpr juce::uint32 midiToggleTextOff = 0x99ffffff;
constexpr juce::uint32 midiToggleTextOn = 0xff1a1b1e;
constexpr float midiToggleOnBrighten = 0.2f;
constexpr float midiToggleOffBrighten = 0.06f;
constexpr juce::uint32 menuButtonText = 0x80cccccc;
constexpr float menuButtonOnBrighten = 0.001f;
constexpr float menuButtonOffBrighten = 0.05f;
// transposeDefault is also the centre of the transpose display, so the stored range 0..24 reads as
// -12..+12.
constexpr int transposeDefault = 12;
constexpr int transposeMaximum = 24;

// Caption boxes: height 9, width per caption, in cell order A..E.
constexpr std::array<float, 5> captionWidths { 41.0f, 41.0f, 63.0f, 47.0f, 69.0f };
// Every caption box is 9 px tall, whatever the height of its cell.
constexpr float captionHeight = 9.0f;

// The combo and the MIDI toggle keep fixed y positions; resized only shifts them right by the
// start of cell C.
const juce::Rectangle<int> comboPlace { 16, 37, 92, 24 }; // x relative to cell C
const juce::Rectangle<int> midiTogglePlace { 16, 115, 92, 24 };
// The menu button is a 20 px square at y 83, with its left edge 24 px in from the right edge, so a
// 372 px wide panel puts it at x 348.
constexpr int menuButtonInset = 24; // from the right edge
constexpr int menuButtonY = 83;
constexpr int menuButtonSize = 20;

juce::String signedWhole (double value, double centre)
{
    const auto whole = static_cast<int> (std::floor (value - centre));
    return (value > centre ? "+" : "") + juce::String (whole);
}

// A cell of the background with only the given corners rounded, each corner a
// cubic curve whose control points lie 0.45 radius from the corner.
void addCell (juce::Path& path, juce::Rectangle<float> cell, bool topLeft, bool topRight, bool bottomLeft,
              bool bottomRight)
{
    // A cell squeezed to zero width or height by a small panel adds nothing to the path.
    if (cell.isEmpty())
        return;

    // The radius never exceeds half the cell's width or height, so a 3 px tall cell gets a 1.5 px
    // radius and its corners cannot overlap.
    const float radius = juce::jmin (SeqCtrlPanel::cellCorner, cell.getWidth() * 0.5f, cell.getHeight() * 0.5f);
    path.addRoundedRectangle (cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight(), radius, radius, topLeft,
                              topRight, bottomLeft, bottomRight);
}

bool readsAsOn (const juce::var& value)
{
    // Reads the value as text and then as an integer, so 1 and "1" count as on, while 0, negative
    // numbers and text that does not start with a digit count as off.
    return value.toString().getIntValue() > 0;
}
} // namespace

// Indexed by the clock-division value; clockBox's text function clamps the index to 0..13, so
// values outside that range show "1/1" or "1/128".
const std::array<juce::String, 14> SeqCtrlPanel::clockLabels {
    "1/1", "1/2", "1/3", "1/4", "1/6", "1/8", "1/12", "1/16", "1/24", "1/32", "1/48", "1/64", "1/96", "1/128"
};

SeqCtrlPanel::SeqCtrlPanel (juce::ValueTree tree, juce::UndoManager& undoManager, GlobalData& data)
    : mainTree (tree), globalData (data)
{
    advanceModeLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (comboPopupBackground));

    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (juce::Colour (backgroundFill));
    addAndMakeVisible (captionShape);
    captionShape.setFill (juce::Colour (captionFill));
    // Both shapes let mouse clicks through, so presses reach the controls laid over them.
    captionShape.setInterceptsMouseClicks (false, false);
    backgroundShape.setInterceptsMouseClicks (false, false);

    // Fills captionOutlines in cell order, the same order as captionWidths and the cells array in
    // resized: index 2 is cell C, and 3 and 4 are the bottom row.
    for (const auto& [index, word] :
         { std::pair { 0, "CLOCK" }, { 1, "SWING" }, { 2, "ADV MODE" }, { 3, "OCTAVE" }, { 4, "TRANSPOSE" } })
        captionOutlines[static_cast<size_t> (index)] = CaptionOutlines::of (word);

    setUpValueBox (swingBox, "swing",
                   "Adjust the swing. Functions also with negative values for a reverse swing effect.",
                   NumberGlyphs::bipolar);
    setUpValueBox (octaveBox, "octave", "Adjust the global octave. This setting is disabled if the lane is active.",
                   NumberGlyphs::octave);
    setUpValueBox (transposeBox, "transpose",
                   "Adjust the global transposition. This setting is disabled if the lane is active.",
                   NumberGlyphs::semitones);
    setUpValueBox (clockBox, "clock", "Adjust the speed by defining the clock division. ", NumberGlyphs::clockDivision);

    // transposeBox is bound to a main-tree property, not to a parameter: values 0 to 24 in steps
    // of 1, starting at 12. setAttachment only sets its text.
    attachSliderToTree (mainTree, &undoManager, StateKeys::transpose, static_cast<float> (transposeDefault),
                        { 0.0, static_cast<double> (transposeMaximum), 1.0 }, transposeBox);

    addAndMakeVisible (midiTransposeButton);
    midiTransposeButton.setClickingTogglesState (true);
    midiTransposeButton.setLookAndFeel (&midiKeyLook.get());
    // Shows the unshifted window 36..60 until refreshKeyWindow can add the scale offset.
    midiTransposeButton.setButtonText (noteNames->rangeText (keyWindowLow, keyWindowHigh));
    midiTransposeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent));
    midiTransposeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (controlBackground));
    midiTransposeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (midiToggleTextOff));
    midiTransposeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (midiToggleTextOn));
    midiTransposeButton.onColour = juce::Colour (accent);
    midiTransposeButton.onBrighten = midiToggleOnBrighten;
    midiTransposeButton.offColour = juce::Colour (controlBackground);
    midiTransposeButton.offBrighten = midiToggleOffBrighten;
    midiTransposeButton.setTooltip ("Transpose via Midi when enabled.");

    addAndMakeVisible (advanceModeBox);
    advanceModeBox.setLookAndFeel (&advanceModeLook);
    advanceModeBox.setEditableText (false);
    advanceModeBox.setJustificationType (juce::Justification::centred);
    advanceModeBox.setScrollWheelEnabled (true);
    advanceModeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (controlBackground));
    advanceModeBox.setColour (juce::ComboBox::textColourId, juce::Colour (comboText));
    advanceModeBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (comboText));
    advanceModeBox.baseColour = juce::Colour (controlBackground);
    advanceModeBox.brighten = comboBrighten;
    // Item IDs start at 1, so Clock, Gate and Midi Trig get IDs 1, 2 and 3.
    advanceModeBox.addItemList ({ "Clock", "Gate", "Midi Trig" }, 1);
    advanceModeBox.setTooltip ("Advance Modes: Please refer to the manual.");

    addAndMakeVisible (scaleMenuButton);
    scaleMenuButton.setButtonText ("menu");
    scaleMenuButton.setLookAndFeel (&menuButtonLook.get());
    // The menu button does not toggle; openScaleModeMenu puts it back into its normal state after
    // opening the menu.
    scaleMenuButton.setClickingTogglesState (false);
    scaleMenuButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent));
    scaleMenuButton.setColour (juce::TextButton::buttonColourId, juce::Colour (backgroundFill));
    scaleMenuButton.setColour (juce::TextButton::textColourOnId, juce::Colour (menuButtonText));
    scaleMenuButton.setColour (juce::TextButton::textColourOffId, juce::Colour (menuButtonText));
    scaleMenuButton.onColour = juce::Colour (backgroundFill);
    scaleMenuButton.onBrighten = menuButtonOnBrighten;
    scaleMenuButton.offColour = juce::Colour (backgroundFill);
    scaleMenuButton.offBrighten = menuButtonOffBrighten;
    scaleMenuButton.setTooltip ("Click to open the scale menu.");
    scaleMenuButton.onClick = [this] { openScaleModeMenu(); };

    // Deferred because both calls need parent components that do not exist while the constructor
    // runs: refreshKeyWindow returns early without a PluginEditor ancestor, and
    // updateGateSectionMode does nothing without a MainPanel.
    deferred.schedule (startUpDelayMs,
                       [this]
                       {
                           refreshKeyWindow();
                           updateGateSectionMode();
                       });

    // Keeps the background behind the captions and all of the controls, whatever order they were
    // added in.
    backgroundShape.toBack();
}

SeqCtrlPanel::~SeqCtrlPanel()
{
    // The attachments are released first, while the controls they observe still exist.
    clockAttachment.reset();
    swingAttachment.reset();
    octaveAttachment.reset();
    midiTransposeAttachment.reset();
    advanceModeAttachment.reset();

    // Each component drops its look-and-feel pointer before the panel's looks, which are declared
    // earlier as members, are destroyed.
    for (auto* box : { &clockBox, &swingBox, &octaveBox, &transposeBox })
        box->setLookAndFeel (nullptr);

    advanceModeBox.setLookAndFeel (nullptr);
    midiTransposeButton.setLookAndFeel (nullptr);
    scaleMenuButton.setLookAndFeel (nullptr);
}

void SeqCtrlPanel::setUpValueBox (AniSlider& box, const juce::String& name, const juce::String& tooltip,
                                  int displayKind)
{
    // The theme's panel background fills both the box and its text box, and it is the base colour
    // for the hover brightening.
    const auto panelColour = theme->colours[QuilSeq_ColorTheme::panelBackground];

    addAndMakeVisible (box);
    box.setName (name);
    box.setLookAndFeel (&boxLook.get());
    box.setTooltip (tooltip);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setColour (juce::Slider::backgroundColourId, panelColour);
    // A transparent thumb and track, together with the hidden text box, leave only the drawn
    // number visible; dragging up, down or sideways changes the value.
    box.setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));
    box.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
    box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (boxTextColour));
    box.setColour (juce::Slider::textBoxBackgroundColourId, panelColour);
    box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (boxOutline));
    box.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (boxHighlight));
    box.baseColour = panelColour;
    box.brighten = boxBrighten;
    // Tags the box with its number style under the prmid component property.
    box.getProperties().set (PropertyNames::prmid, displayKind);
}

void SeqCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters, juce::UndoManager& undoManager)
{
    // Looks each parameter up by its index through ParameterIds and dereferences the result.
    const auto parameter = [&parameters] (int index) -> juce::RangedAudioParameter&
    { return *parameters.getParameter (ParameterIds::at (parameters, index)); };

    clockAttachment =
        std::make_unique<UndoableSliderAttachment> (parameter (ParameterIndex::clockDivision), clockBox, undoManager);
    // Clock values index clockLabels: 3 shows "1/4" and 7 shows "1/16".
    clockBox.textFromValueFunction = [] (double value)
    { return clockLabels[static_cast<size_t> (juce::jlimit (0, 13, static_cast<int> (value)))]; };

    swingAttachment =
        std::make_unique<UndoableSliderAttachment> (parameter (ParameterIndex::swing), swingBox, undoManager);
    // Swing shows as a floored percentage: 0.25 shows "25" and -0.105 shows "-11".
    swingBox.textFromValueFunction = [] (double value)
    { return juce::String (static_cast<int> (std::floor (value * 100.0))); };

    octaveAttachment =
        std::make_unique<UndoableSliderAttachment> (parameter (ParameterIndex::octave), octaveBox, undoManager);
    // Octave is centred on 2: a value of 3 shows "+1" and 0 shows "-2".
    octaveBox.textFromValueFunction = [] (double value) { return signedWhole (value, 2.0); };

    // transposeBox gets no parameter attachment here; this only gives its tree-bound value a
    // signed display around 12.
    transposeBox.textFromValueFunction = [] (double value)
    { return signedWhole (value, static_cast<double> (transposeDefault)); };

    midiTransposeAttachment = std::make_unique<UndoableButtonAttachment> (parameter (ParameterIndex::midiTranspose),
                                                                          midiTransposeButton, undoManager);
    advanceModeAttachment = std::make_unique<UndoableComboBoxAttachment> (parameter (ParameterIndex::advanceMode),
                                                                          advanceModeBox, undoManager);

    // Runs for the user's choices and for every change the attachment shows
    // (automation, preset loads): the GATE section follows the mode either way.
    advanceModeBox.onChange = [this] { updateGateSectionMode(); };
}

// Passes the request up to the enclosing MainPanel; outside one it does nothing.
void SeqCtrlPanel::updateGateSectionMode()
{
    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->updateGateSectionMode();
}

bool SeqCtrlPanel::isScaleQuantizeOn() const
{
    // getPropertyPointer tells a missing property apart from a stored 0, so only an explicit off
    // value turns quantizing off.
    const auto* value = mainTree.getPropertyPointer (StateKeys::scaleQuantize);
    return value == nullptr || readsAsOn (*value);
}

int SeqCtrlPanel::readTransposeMode() const
{
    // Parses through text, so numbers and numeric strings read alike; 2 reads as 1, and -1 or a
    // missing property read as 0.
    return juce::jlimit (0, 1, mainTree.getProperty (StateKeys::transposeMode, 0).toString().getIntValue());
}

juce::PopupMenu SeqCtrlPanel::buildScaleModeMenu (bool scaleQuantizeOn, int transposeMode) const
{
    juce::PopupMenu menu;
    // The quantize item stays enabled and is ticked while on; the two mode items are greyed out
    // while quantizing is off but still tick the stored mode.
    menu.addItem (scaleQuantizeItem, "Scale Quantize", true, scaleQuantizeOn);
    menu.addSeparator();
    menu.addSectionHeader ("MODES");
    menu.addItem (classicItem, "Classic", scaleQuantizeOn, transposeMode == 0);
    menu.addItem (scaleDependentItem, "Scale Dependent", scaleQuantizeOn, transposeMode == 1);
    return menu;
}

void SeqCtrlPanel::openScaleModeMenu()
{
    constexpr int minimumWidth = 180;
    constexpr int itemHeight = 40;
    constexpr int maximumColumns = 16;

    auto* editor = findParentComponentOfClass<PluginEditor>();

    if (editor == nullptr)
        return;

    // These values are the ones the menu shows and the handler toggles against.
    const bool quantizeOn = isScaleQuantizeOn();
    const int mode = readTransposeMode();

    // An editor with no size gets no menu.
    if (editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (minimumWidth)
                             .withStandardItemHeight (itemHeight)
                             .withMaximumNumColumns (maximumColumns)
                             .withTargetComponent (&scaleMenuButton);

    // The handler gets quantizeOn as captured here, so choosing Scale Quantize writes the opposite
    // of what the menu showed, even if the tree changed in the meantime.
    AsyncMenu::show (buildScaleModeMenu (quantizeOn, mode), options, { this },
                     [this, quantizeOn] (int result) { scaleModeMenuHandler (result, quantizeOn); });

    // Clears the pressed look that the click left on the non-toggling button.
    scaleMenuButton.setState (juce::Button::buttonNormal);
}

void SeqCtrlPanel::scaleModeMenuHandler (int result, bool wasQuantizeOn)
{
    // A result of 0 means the menu closed without a choice.
    if (result <= 0)
        return;

    switch (result)
    {
        // Writes with no undo manager, so these choices stay out of the undo history; the flag is
        // stored as 0 or 1 and the mode as 0.0 or 1.0.
        case scaleQuantizeItem: mainTree.setProperty (StateKeys::scaleQuantize, wasQuantizeOn ? 0 : 1, nullptr); break;
        case classicItem: mainTree.setProperty (StateKeys::transposeMode, 0.0, nullptr); break;
        case scaleDependentItem: mainTree.setProperty (StateKeys::transposeMode, 1.0, nullptr); break;
        default: break;
    }

    // Any accepted choice can move the key window, so the toggle text is rebuilt.
    refreshKeyWindow();
}

void SeqCtrlPanel::refreshKeyWindow()
{
    // Outside an editor, the toggle keeps its last text.
    if (findParentComponentOfClass<PluginEditor>() == nullptr)
        return;

    // The window shifts only while quantizing is on in Scale Dependent mode, by the scale index
    // clamped to 0..11: index 3 moves 36..60 to 39..63, while Classic mode keeps 36..60.
    const int offset = isScaleQuantizeOn() && readTransposeMode() == 1
                           ? juce::jlimit (0, 11, globalData.scaleData.scaleIndex.get())
                           : 0;
    const int low = juce::jlimit (0, 127, keyWindowLow + offset);
    const int high = juce::jlimit (0, 127, keyWindowHigh + offset);
    midiTransposeButton.setButtonText (noteNames->rangeText (low, high));
}

void SeqCtrlPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // Two rows of at most 76 px with a 1 px gap between them; a short panel shrinks the bottom row
    // first, then the gap, then the top row.
    const int top = juce::jmin (h, rowHeight);
    const int rowGap = juce::jmin (h - top, 1);
    const int bottom = juce::jmax (0, juce::jmin (h - top - rowGap, rowHeight));
    const int bottomY = top + rowGap;

    // The top row has two columns of at most 124 px with 1 px gaps, and cell C takes the rest: at
    // width 372 this gives c1 124, g1 1, c2 124, g2 1, c3x 250 and c3 122.
    const int c1 = juce::jmin (w, columnWidth);
    const int g1 = juce::jmax (0, juce::jmin (w - c1, 1));
    const int c2 = juce::jmax (0, juce::jmin (w - c1 - g1, columnWidth));
    const int g2 = juce::jmax (0, juce::jmin (w - c1 - g1 - c2, 1));
    const int c3x = c1 + g1 + c2 + g2;
    const int c3 = juce::jmax (0, w - c3x);

    // Cells A to E in caption order; the bottom row has two cells, and E spans everything right of
    // the first gap, 247 px at width 372.
    const std::array<juce::Rectangle<int>, 5> cells { juce::Rectangle<int> { 0, 0, c1, top },
                                                      { c1 + g1, 0, c2, top },
                                                      { c3x, 0, c3, top },
                                                      { 0, bottomY, c1, bottom },
                                                      { c1 + g1, bottomY, juce::jmax (0, w - c1 - g1), bottom } };

    juce::Path background;
    // Only the panel's four outer corners are rounded: A top-left, C top-right, D bottom-left and
    // E bottom-right; B and every inner edge stay square.
    addCell (background, cells[0].toFloat(), true, false, false, false);
    addCell (background, cells[1].toFloat(), false, false, false, false);
    addCell (background, cells[2].toFloat(), false, true, false, false);
    addCell (background, cells[3].toFloat(), false, false, true, false);
    addCell (background, cells[4].toFloat(), false, false, false, true);
    backgroundShape.setPath (background);

    juce::Path captions;

    for (size_t index = 0; index < cells.size(); ++index)
    {
        const auto cell = cells[index];
        // Each caption starts 8 px in from its cell's left edge and 8 px down from its top edge,
        // less in a tiny cell, and is fitted into a box of that caption's width.
        const int band = juce::jmin (cell.getHeight(), captionBand);
        const auto box = PathFitting::box (static_cast<float> (cell.getX() + juce::jmin (cell.getWidth(), 8)),
                                           static_cast<float> (cell.getY() + juce::jmin (band, 6) + 2),
                                           captionWidths[index], captionHeight);
        captions.addPath (PathFitting::fitted (captionOutlines[index], box));
    }

    captionShape.setPath (captions);

    // Value boxes sit below the caption band: 4 px in from the left, 6 px below the band, 8 px
    // narrower than the given width and 12 px shorter than the rest of the cell. A 124 by 76 cell
    // at the origin gives (4, 27, 116, 43).
    const auto boxIn = [] (juce::Rectangle<int> cell, int width)
    {
        const int band = juce::jmin (cell.getHeight(), captionBand);
        return juce::Rectangle<int> (cell.getX() + 4, cell.getY() + band + 6, juce::jmax (0, width - 8),
                                     juce::jmax (0, cell.getHeight() - band - 12));
    };

    clockBox.setBounds (boxIn (cells[0], cells[0].getWidth()));
    swingBox.setBounds (boxIn (cells[1], cells[1].getWidth()));
    octaveBox.setBounds (boxIn (cells[3], cells[3].getWidth()));
    // Cell E's width is capped at 113 before the inset, so the transpose box is at most 105 px
    // wide even though the cell is wider.
    transposeBox.setBounds (boxIn (cells[4], juce::jmin (cells[4].getWidth(), 113)));

    // With c3x at 250, the combo lands at (266, 37) and the toggle at (266, 115).
    advanceModeBox.setBounds (comboPlace.translated (c3x, 0));
    midiTransposeButton.setBounds (midiTogglePlace.translated (c3x, 0));
    scaleMenuButton.setBounds (w - menuButtonInset, menuButtonY, menuButtonSize, menuButtonSize);
}

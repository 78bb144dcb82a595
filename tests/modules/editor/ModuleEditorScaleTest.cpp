// The scale panel and the top bar's preset arrows of each module's hosted
// editor, used with real pointer events: a built-in scale picked from the
// scale panel's menu changes the notes the module plays, and the top bar's
// arrow loads the next preset file. Also pictures of the scale panel and its
// menus at the stored scales 0.55, 1 and 2, checked where the layout puts
// the keys and the menu items, kept in the build folder to look at.
#include "HostedEditor.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
using Point = juce::Point<float>;

// The scale panel's top left in the editor at its natural layout: the
// bottom panel's column after the sequencer controls.
const Point scalePanel { 8.0f + 377.0f, static_cast<float> (ExpectedLayout::bottomPanelTop (0)) };
// The point clicked to open the selection menu, in editor units at the natural layout and offset
// from scalePanel, so a layout change to the panel moves this point, scaleMenuButton and
// editModeButton together.
const Point scaleSelector = scalePanel + Point (208.0f + 77.0f, 116.0f + 12.0f);
// The button that opens the scale menu of seven items. Only the pictures test clicks it.
const Point scaleMenuButton = scalePanel + Point (351.0f + 10.0f, 5.0f + 10.0f);
// Clicking this button turns on edit mode, in which every key shows its name.
const Point editModeButton = scalePanel + Point (327.0f + 10.0f, 5.0f + 10.0f);
// The top bar's next-preset arrow. Unlike the points above, it is measured from the editor's top
// left and not from the scale panel.
const Point nextPresetButton { 391.0f + 32.0f + 16.0f, 24.0f };

// Menus are found on screen by an exact match of this colour's red, green and blue. Alpha is
// masked off before comparing, so a menu drawn a shade off this colour is never found.
const juce::Colour menuBackground (0xff40434a);
// Each key's sample pixel must equal one of these two colours exactly; any other colour, such as a
// hover tint, makes the key check fail.
const juce::Colour keyLit (0xff737fbc);
const juce::Colour keyUnlit (0xff37393c);
// The gap above a menu's first item. An item's centre is top + border + half an item, e.g. 2 + 20
// = 22 units below the menu's top for the first item.
constexpr float menuBorder = 2.0f;
// The widget kit's look sets every menu item 40 units high, whatever height
// a menu asks for.
constexpr int factoryItemHeight = 40;
// Used only for the scale menu's expected height: 7 items × 40 + 2 borders × 2 = 284 units.
constexpr int scaleMenuItemHeight = 40;

// A key's centre in the panel, by semitone from C.
Point keyCentre (int semitone)
{
    // The sharps (semitones 1, 3, 6, 8, 10) sit on the row at y 45 and the other keys on the row
    // at y 79, all relative to scalePanel.
    static const std::array<Point, 12> centres { Point { 63, 79 }, { 85, 45 },  { 105, 79 }, { 127, 45 },
                                                 { 147, 79 },      { 189, 79 }, { 210, 45 }, { 231, 79 },
                                                 { 252, 45 },      { 273, 79 }, { 294, 45 }, { 315, 79 } };
    // semitone must be 0 to 11. Nothing checks the range, and operator[] on std::array does no
    // bounds check.
    return centres[static_cast<size_t> (semitone)];
}

// The selection menu, which opens at the pointer, and its Factory list when it
// shows (it opens by itself once the pointer rests on "Factory"): the list is
// the part right of the menu that reaches far higher or lower than the menu.
struct SelectionMenus
{
    // The menu's screen rectangle. Its rows come from one column six pixels in from its left edge.
    juce::Rectangle<int> menu;
    // Left empty when no column right of the menu is more than twice the menu's height, that is,
    // when the Factory list isn't showing.
    std::optional<juce::Rectangle<int>> factory;
};

// Captures a strip from 4 pixels left of the pointer and records, for each column, the rows of
// menu colour. The first coloured column is the menu's left edge, and the menu runs right until a
// column is empty or reaches beyond it. After a gap, the list runs right for as long as its
// columns reach beyond the menu. Returns nullopt when the capture fails or fewer than nine columns
// follow the first coloured one.
std::optional<SelectionMenus> findSelectionMenus (juce::Point<int> pointer)
{
    // The strip is asked from screen y 0, so the row ranges below serve directly as screen y. Only
    // x gets area's offset added back.
    const auto area = onScreen ({ pointer.x - 4, 0, 1600, 2600 });
    const auto pixels = ScreenCapture::captureArea ({ area.getX(), area.getY(), area.getWidth(), area.getHeight() });

    if (!pixels.has_value())
        return std::nullopt;

    // Keeps only the low 24 bits (red, green, blue) so the capture's alpha byte can't spoil the
    // match.
    const auto rgb = menuBackground.getARGB() & 0xffffffu;
    // Each column holds the smallest row range covering all its matching pixels, and an empty
    // range means none. Gaps are spanned: matches at rows 100 and 300 give rows 100 to 301.
    std::vector<juce::Range<int>> columns (static_cast<size_t> (pixels->width));

    for (int x = 0; x < pixels->width; ++x)
        for (int y = 0; y < pixels->height; ++y)
            if ((pixels->at (x, y) & 0xffffffu) == rgb)
                columns[static_cast<size_t> (x)] = columns[static_cast<size_t> (x)].isEmpty()
                                                       ? juce::Range<int> (y, y + 1)
                                                       : columns[static_cast<size_t> (x)].getUnionWith (y);

    // Scans for the leftmost column holding any menu colour, which is the menu's left edge.
    size_t first = 0;

    while (first < columns.size() && columns[first].isEmpty())
        ++first;

    // Column first + 6 is read next, and a menu narrower than nine columns is treated as not found
    // yet.
    if (first + 8 >= columns.size())
        return std::nullopt;

    // The menu's vertical extent, read six columns in from its left edge.
    const auto menuRows = columns[first + 6];
    // A column more than twice the menu's height belongs to the list. With the two-item menu at
    // scale 1 (84 pixels), a column must span 169 pixels or more.
    const auto reachesBeyondMenu = [&] (juce::Range<int> rows) { return rows.getLength() > 2 * menuRows.getLength(); };
    // The menu stops at the first empty column, or at the first tall one when the list touches the
    // menu with no gap.
    size_t end = first;

    while (end < columns.size() && !columns[end].isEmpty() && !reachesBeyondMenu (columns[end]))
        ++end;

    // The menu's x is converted back to screen coordinates by adding the strip's left.
    SelectionMenus found { { area.getX() + static_cast<int> (first), menuRows.getStart(),
                             static_cast<int> (end - first), menuRows.getLength() },
                           std::nullopt };
    // The list may sit a few pixels off the menu's edge.
    while (end < columns.size() && columns[end].isEmpty() && end < first + 2000)
        ++end;

    // Starts where the gap after the menu ends, which is the list's left edge if a list is there.
    size_t listEnd = end;

    while (listEnd < columns.size() && reachesBeyondMenu (columns[listEnd]))
        ++listEnd;

    // A list must be more than eight columns wide; narrower runs are ignored. Its rows are read
    // six columns in, as for the menu.
    if (listEnd > end + 8)
    {
        const auto listRows = columns[end + 6];
        found.factory = juce::Rectangle<int> (area.getX() + static_cast<int> (end), listRows.getStart(),
                                              static_cast<int> (listEnd - end), listRows.getLength());
    }

    // Returned even when no list was found, with factory empty.
    return found;
}

// Captures a screen area as an opaque image. The alpha byte is forced to 0xff so PNGs written from
// it never come out transparent.
std::optional<juce::Image> screenImage (juce::Rectangle<int> wanted)
{
    const auto area = onScreen (wanted);
    const auto pixels = ScreenCapture::captureArea ({ area.getX(), area.getY(), area.getWidth(), area.getHeight() });

    if (!pixels.has_value())
        return std::nullopt;

    // The last argument skips clearing the image, because every pixel is written below anyway.
    juce::Image image (juce::Image::ARGB, pixels->width, pixels->height, false);

    for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x)
            image.setPixelAt (x, y, juce::Colour (pixels->at (x, y) | 0xff000000u));

    return image;
}

// Runs xdotool with the given arguments and waits for it to exit. Returns true only if it started,
// finished before waitUntil gave up, and exited with code 0.
bool xdotool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command ("xdotool");
    command.addArray (arguments);

    // Stream flags of 0 mean none of the child's output is read.
    if (!process.start (command, 0))
        return false;

    return HostedEditor::waitUntil ([&process] { return !process.isRunning(); }) && process.getExitCode() == 0;
}

// Moves the real pointer to screen coordinates and, when click is set, presses button 1 there in
// the same xdotool call, so the click lands at the new position. Real pointer motion is what makes
// hovering on a menu item open its list.
bool moveTo (juce::Point<int> screen, bool click)
{
    juce::StringArray arguments { "mousemove", juce::String (screen.x), juce::String (screen.y) };

    if (click)
        arguments.addArray ({ "click", "1" });

    return xdotool (arguments);
}

// A key of the scale tree as the instance's state holds it.
juce::String scaleKey (HostedEditor& editor, const char* key)
{
    // Reads and parses the instance's state afresh on each call, so polling this inside waitUntil
    // sees changes as they happen.
    const auto state = PluginStateChunk::toXml (PluginStateChunk::read (editor.plugin()));

    if (state == nullptr)
        return {};

    // Returns "(missing)" for an absent key, which never equals "0" or "1", so a missing key fails
    // the checks below. It returns an empty string when the state doesn't parse or has no maintree
    // or scaletree.
    if (const auto* tree = state->getChildByName ("maintree"))
        if (const auto* scale = tree->getChildByName ("scaletree"))
            return scale->getStringAttribute (key, "(missing)");

    return {};
}

juce::String presetName (HostedEditor& editor)
{
    // The preset's name is the state root's "pname" attribute. It is empty when the state doesn't
    // parse.
    const auto state = PluginStateChunk::toXml (PluginStateChunk::read (editor.plugin()));
    return state != nullptr ? state->getStringAttribute ("pname") : juce::String();
}

// Lane A plays every step, its pitches spread over the row's range.
StateDocument spreadPitches()
{
    // laneWithAllGates sets the gates; the loop below sets the pitches.
    StateDocument state;
    state.laneWithAllGates (0, 'A', 0.0);

    // Keys C_A_i10 to C_A_i25 get step / 15, so step 0 gets 0.0, step 1 gets about 0.067 and step
    // 15 gets 1.0.
    for (int step = 0; step < 16; ++step)
        state.setInPattern (0, "C_A_i" + juce::String (step + 10), step / 15.0);

    return state;
}

// Starts the transport, renders 16 × 6000 with the argument { 512 }, and keeps each note-on's
// pitch class. For example, note 62 gives 2.
std::set<int> pitchClassesPlayed (HostedEditor& editor)
{
    editor.host().transport().setPlaying (true);
    std::set<int> classes;

    for (const auto& event : noteOns (editor.host().render (16 * 6000, { 512 })))
        classes.insert (event.message.getNoteNumber() % 12);

    return classes;
}

// Runs each gesture test once for every built module format.
class ScaleAndPresetGestures : public testing::TestWithParam<ModuleFormat>
{
protected:
    std::unique_ptr<HostedEditor> openSettled() { return openAtNaturalSize (GetParam()); }
};
} // namespace

TEST_P (ScaleAndPresetGestures, ABuiltInScalePickedFromTheMenuChangesTheNotes)
{
    auto editor = openSettled();
    editor->loadState (spreadPitches());
    // Pitch classes C, D#, F, G and A# counted from C, the notes expected once Minor Pentatonic is
    // chosen.
    const std::set<int> pentatonic { 0, 3, 5, 7, 10 };
    // True when any played class falls outside the set. It is used to show that the starting scale
    // lets such notes through.
    const auto outsidePentatonic = [&] (const std::set<int>& classes)
    { return std::any_of (classes.begin(), classes.end(), [&] (int c) { return pentatonic.count (c) == 0; }); };
    // Rendering is retried until a note outside the set shows, which proves the later change comes
    // from the scale being chosen.
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return outsidePentatonic (pitchClassesPlayed (*editor)); }))
        << "chromatic: notes outside the pentatonic scale";

    // The selection menu opens at the pointer, "Factory" first.
    ASSERT_TRUE (editor->clickAt (scaleSelector));
    const auto pointer = editor->screenPoint (scaleSelector);
    std::optional<SelectionMenus> menus;
    // The lambda stores each scan's result in menus, so the last successful scan's rectangles are
    // used after the wait.
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return (menus = findSelectionMenus (pointer)).has_value(); }))
        << "the selection menu";

    // Resting on "Factory" opens the list.
    const juce::Point<int> factoryItem { menus->menu.getX() + 30,
                                         menus->menu.getY() + static_cast<int> (menuBorder) + factoryItemHeight / 2 };
    ASSERT_TRUE (moveTo (factoryItem, false));
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            // The list counts as open only when taller than 30 items (1200 pixels here), so a list
            // still opening isn't taken.
            return (menus = findSelectionMenus (pointer)).has_value() && menus->factory.has_value()
                   && menus->factory->getHeight() > 30 * factoryItemHeight;
        }))
        << "the Factory list";
    const auto factory = menus->factory;
    // Marks when the list appeared, so waitUntilMenuTakesClicks can wait from this moment before
    // the click is sent.
    const auto listShownAt = juce::Time::getMillisecondCounter();

    // "Minor Pentatonic" is the thirteenth built-in scale.
    constexpr int minorPentatonic = 12;
    // Item index 12 lies at the list's top + 2 + 12 × 40 + 20, that is, 502 pixels below the
    // list's top.
    const juce::Point<int> item { factory->getX() + 40, factory->getY() + static_cast<int> (menuBorder)
                                                            + minorPentatonic * factoryItemHeight
                                                            + factoryItemHeight / 2 };
    ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (listShownAt));
    ASSERT_TRUE (moveTo (item, true));
    // Z_f1 turning to "0" is taken as the sign that the choice reached the state.
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return scaleKey (*editor, "Z_f1") == "0"; }))
        << "Minor Pentatonic chosen";
    // Each key's value is joined as a string, so a missing key ("(missing)") or any wrong value
    // breaks the expected run of digits.
    EXPECT_EQ (scaleKey (*editor, "Z_e1") + scaleKey (*editor, "Z_f2") + scaleKey (*editor, "Z_e4")
                   + scaleKey (*editor, "Z_e5") + scaleKey (*editor, "Z_f5"),
               "11111");
    EXPECT_EQ (scaleKey (*editor, "Z_e2") + scaleKey (*editor, "Z_e3") + scaleKey (*editor, "Z_f3")
                   + scaleKey (*editor, "Z_f4") + scaleKey (*editor, "Z_e6") + scaleKey (*editor, "Z_e7"),
               "000000");

    std::set<int> played;
    // Requires exactly these five classes: a missing one fails as surely as an extra one.
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return (played = pitchClassesPlayed (*editor)) == pentatonic; }))
        << "the notes follow the scale: " << played.size() << " pitch classes";

    // Moves the pointer off the editor before the picture is checked.
    ASSERT_TRUE (HostedEditor::movePointerAway());
    EXPECT_TRUE (editor->waitForPicture (
        [] (const juce::Image& shown)
        {
            for (int semitone = 0; semitone < 12; ++semitone)
            {
                // The same five classes as the pentatonic set above.
                const bool lit = semitone == 0 || semitone == 3 || semitone == 5 || semitone == 7 || semitone == 10;
                // Samples 11 units below each key's centre, at scale 1.
                const auto seen = pixelAt (shown, 1.0f, scalePanel + keyCentre (semitone) + Point (0.0f, 11.0f));

                if (seen != (lit ? keyLit : keyUnlit))
                    return false;
            }

            return true;
        }))
        << "the keys show the scale";
}

TEST_P (ScaleAndPresetGestures, TheTopBarArrowLoadsTheNextPreset)
{
    // The test's own preset folder is emptied and recreated, so the arrow can only step through
    // the two files written next.
    const auto presets = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                             .getChildFile ("Quendril/Quendril Presets/Arrow test");
    presets.deleteRecursively();
    presets.createDirectory();

    // Each preset differs only in its name and in C_A_i10, so the loaded value shows which file
    // the arrow loaded.
    for (const auto& [name, pitch] : { std::pair { "First", 0.25 }, { "Second", 0.75 } })
        ASSERT_TRUE (StateDocument()
                         .named (name)
                         .setInPattern (0, "C_A_i10", pitch)
                         .toXml()
                         ->writeTo (presets.getChildFile (juce::String (name) + ".qdx")));

    auto editor = openSettled();

    // The first click is expected to load "First", the second "Second", and the third to wrap back
    // to "First".
    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; }));
    EXPECT_NEAR (editor->treeProperty ("C_A_i10").getDoubleValue(), 0.25, 1.0e-6);

    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "Second"; }));
    EXPECT_NEAR (editor->treeProperty ("C_A_i10").getDoubleValue(), 0.75, 1.0e-6);

    ASSERT_TRUE (editor->clickAt (nextPresetButton));
    EXPECT_TRUE (HostedEditor::waitUntil ([&] { return presetName (*editor) == "First"; })) << "wraps to the first";
    // Deletes the parent of the test folder, which is the whole presets folder under the documents
    // directory.
    presets.getParentDirectory().deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, ScaleAndPresetGestures, testing::ValuesIn (builtModules()), formatName);

namespace
{
// The parameter is the scale stored for the editor. The window's actual scale is derived from it
// in the test.
class ScalePictures : public testing::TestWithParam<float>
{
protected:
    // The logical rectangle's pixels in a picture of the window.
    static juce::Rectangle<int> pixels (juce::Rectangle<float> logical, float scale)
    {
        // Scales a rectangle and rounds it outward. For example, x 385 and width 373 at scale 0.55
        // give 211.75 to 416.9, which becomes 211 to 417.
        return logical.transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
    }

    // True when any pixel in the area is brighter than the threshold. An empty area always gives
    // false.
    static bool hasInk (const juce::Image& picture, juce::Rectangle<int> area, float brightness)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (picture.getPixelAt (x, y).getBrightness() > brightness)
                    return true;

        return false;
    }

    // Every key must show exactly keyLit when its semitone is in lit, and exactly keyUnlit when it
    // isn't.
    static bool keysLit (const juce::Image& shown, float scale, const std::set<int>& lit)
    {
        for (int semitone = 0; semitone < 12; ++semitone)
        {
            const auto seen = pixelAt (shown, scale, scalePanel + keyCentre (semitone) + Point (0.0f, 11.0f));

            if (seen != (lit.count (semitone) > 0 ? keyLit : keyUnlit))
                return false;
        }

        return true;
    }

    // The output folder is fixed at build time by QUENDRIL_SCREENSHOT_DIR.
    static juce::File folder() { return juce::File (QUENDRIL_SCREENSHOT_DIR); }

    // Clicks an empty part of the top bar once the menus that showed at the
    // given moment take clicks, and waits until none shows in the area.
    static bool closeMenus (HostedEditor& editor, juce::Rectangle<int> area, juce::uint32 shownAt)
    {
        // Waits until the menus take clicks, then clicks the top bar to dismiss them. It succeeds
        // only when no menu colour remains in area.
        return HostedEditor::waitUntilMenuTakesClicks (shownAt) && editor.clickAt ({ 300.0f, 24.0f })
               && HostedEditor::waitUntil ([&] { return !colourBounds (area, menuBackground).has_value(); });
    }
};
} // namespace

// The scale panel with several scales, in edit mode and locked, and its two
// menus open, at each stored scale.
TEST_P (ScalePictures, ScalePanelAndItsMenus)
{
    const float storedScale = GetParam();
    HostedEditor editor (builtVst3Module().front(), storedScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    // The window is at least 628 pixels wide out of 1142. Stored 0.55 gives 628 / 1142 ≈ 0.5499,
    // 0.5 would clamp to the same width, and 2 gives exactly 2.
    const float scale = static_cast<float> (juce::jmax (static_cast<int> (1142.0f * storedScale), 628)) / 1142.0f;
    const auto panelArea = pixels ({ scalePanel.x, scalePanel.y, 373.0f, 153.0f }, scale);
    // For example, "scale-panel-x55-" for stored scale 0.55.
    const auto prefix = "scale-panel-x" + juce::String (juce::roundToInt (storedScale * 100.0f)) + "-";

    // A scale to load: the root value for Z_d, the scale tree's keys, and the semitones expected
    // to be lit.
    struct Case
    {
        const char* name;
        int rootKeyId;
        std::map<juce::String, int> keys;
        std::set<int> lit;
    };

    const std::vector<Case> cases {
        { "major-on-d",
          3,
          { { "Z_e1", 1 },
            { "Z_e2", 1 },
            { "Z_e3", 1 },
            { "Z_e4", 1 },
            { "Z_e5", 1 },
            { "Z_e6", 1 },
            { "Z_e7", 1 },
            { "Z_f1", 0 },
            { "Z_f2", 0 },
            { "Z_f3", 0 },
            { "Z_f4", 0 },
            { "Z_f5", 0 } },
          { 1, 2, 4, 6, 7, 9, 11 } },
        { "minor-pentatonic-on-a",
          10,
          { { "Z_e1", 1 },
            { "Z_e2", 0 },
            { "Z_e3", 0 },
            { "Z_e4", 1 },
            { "Z_e5", 1 },
            { "Z_e6", 0 },
            { "Z_e7", 0 },
            { "Z_f1", 0 },
            { "Z_f2", 1 },
            { "Z_f3", 0 },
            { "Z_f4", 0 },
            { "Z_f5", 1 } },
          { 0, 2, 4, 7, 9 } },
        { "whole-tone-on-c",
          1,
          { { "Z_e1", 1 },
            { "Z_e2", 1 },
            { "Z_e3", 1 },
            { "Z_e4", 0 },
            { "Z_e5", 0 },
            { "Z_e6", 0 },
            { "Z_e7", 0 },
            { "Z_f1", 0 },
            { "Z_f2", 0 },
            { "Z_f3", 1 },
            { "Z_f4", 1 },
            { "Z_f5", 1 } },
          { 0, 2, 4, 6, 8, 10 } },
    };

    // Kept after the loop, so the edit-mode check starts from the last case, whole tone on C.
    std::optional<juce::Image> picture;

    for (const auto& [name, rootKeyId, keys, lit] : cases)
    {
        SCOPED_TRACE (name);
        // Sets the root key and the scale keys in a single state load.
        editor.loadState (StateDocument().set ("Z_d", rootKeyId).scaleKeys (keys));
        // Waits until every key matches before capturing, so the picture isn't taken mid-change.
        ASSERT_TRUE (editor.waitForPicture ([&] (const juce::Image& shown) { return keysLit (shown, scale, lit); }));
        // The name follows the keys a moment later: take the picture once the
        // window has stopped changing.
        picture = WindowShots::captureWhenSettled (editor.editorWindow());
        ASSERT_TRUE (picture.has_value());
        EXPECT_TRUE (keysLit (*picture, scale, lit));
        // Looks for bright pixels in the name box, 154 × 24 units at (208, 116) inside the panel.
        EXPECT_TRUE (hasInk (*picture, pixels (juce::Rectangle<float> (208, 116, 154, 24) + scalePanel, scale), 0.5f))
            << "the scale's name";
        EXPECT_TRUE (WindowShots::writePng (picture->getClippedImage (panelArea),
                                            folder().getChildFile (prefix + name + ".png")));
    }

    // Edit mode: every key shows its name, an unlit one too (C# of whole tone).
    const auto sharpKey = pixels (juce::Rectangle<float> (68, 28, 34, 34) + scalePanel, scale).reduced (4);
    EXPECT_FALSE (hasInk (*picture, sharpKey, 0.45f));
    ASSERT_TRUE (editor.clickAt (editModeButton));
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (editor.waitForPicture (
        [&] (const juce::Image& shown)
        {
            // Keeps the latest frame so the PNG written next shows the state that passed the
            // check.
            picture = shown;
            return hasInk (shown, sharpKey, 0.45f);
        }))
        << "the key names in edit mode";
    EXPECT_TRUE (
        WindowShots::writePng (picture->getClippedImage (panelArea), folder().getChildFile (prefix + "edit-mode.png")));

    // The lock, lit.
    const Point lockButton = scalePanel + Point (16.0f + 43.0f, 116.0f + 12.0f);
    // A point inside the lock whose colour must be exactly keyLit once the lock is on.
    const Point lockFill = scalePanel + Point (16.0f + 6.0f, 116.0f + 12.0f);
    ASSERT_TRUE (editor.clickAt (lockButton));
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (editor.waitForPicture (
        [&] (const juce::Image& shown)
        {
            picture = shown;
            return pixelAt (shown, scale, lockFill) == keyLit;
        }))
        << "the scale lock lit";
    EXPECT_TRUE (
        WindowShots::writePng (picture->getClippedImage (panelArea), folder().getChildFile (prefix + "locked.png")));

    // The scale menu at its button: seven items of 40 units.
    ASSERT_TRUE (editor.clickAt (scaleMenuButton));
    const auto button = editor.screenPoint (scaleMenuButton);
    // A 1400-pixel square around the button, wide enough to hold the menu wherever it opens.
    const juce::Rectangle<int> around (button.x - 700, button.y - 700, 1400, 1400);
    std::optional<juce::Rectangle<int>> menu;
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            // Menus under 100 units tall are ignored, so one still opening isn't measured.
            return (menu = colourBounds (around, menuBackground)).has_value()
                   && static_cast<float> (menu->getHeight()) > 100.0f * scale;
        }));
    const auto scaleMenuShownAt = juce::Time::getMillisecondCounter();
    // Expects 284 units × scale, with a tolerance of 3 × scale + 2. At scale 2 that is 568 ± 8
    // pixels.
    EXPECT_NEAR (menu->getHeight(), (7 * scaleMenuItemHeight + 2 * menuBorder) * scale, 3.0f * scale + 2.0f);
    EXPECT_GE (menu->getWidth(), static_cast<int> (180 * scale) - 2);
    // The PNG has a 20-unit margin. It is skipped, without failing, when the capture fails.
    if (const auto shot = screenImage (menu->expanded (juce::roundToInt (20 * scale))))
    {
        EXPECT_TRUE (WindowShots::writePng (*shot, folder().getChildFile (prefix + "scale-menu.png")));
    }

    ASSERT_TRUE (closeMenus (editor, around, scaleMenuShownAt));

    // The selection menu at the pointer, and its Factory list.
    ASSERT_TRUE (editor.clickAt (scaleSelector));
    const auto pointer = editor.screenPoint (scaleSelector);
    std::optional<SelectionMenus> menus;
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return (menus = findSelectionMenus (pointer)).has_value(); }));
    menu = menus->menu;
    // The selection menu has two items: 2 × 40 + 4 = 84 units.
    EXPECT_NEAR (menu->getHeight(), (2 * factoryItemHeight + 2 * menuBorder) * scale, 3.0f * scale + 2.0f);
    const juce::Point<int> factoryItem { menu->getX() + juce::roundToInt (30 * scale),
                                         menu->getY()
                                             + juce::roundToInt ((menuBorder + factoryItemHeight / 2) * scale) };
    std::optional<juce::Rectangle<int>> factory;
    ASSERT_TRUE (moveTo (factoryItem, false));
    ASSERT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            // factory is set only by a scan that sees the full list. Once set, it stays set even
            // if a later scan fails.
            if ((menus = findSelectionMenus (pointer)).has_value() && menus->factory.has_value()
                && static_cast<float> (menus->factory->getHeight()) > 30.0f * factoryItemHeight * scale)
                factory = menus->factory;

            return factory.has_value();
        }));
    const auto listShownAt = juce::Time::getMillisecondCounter();
    // At the largest scale the list is taller than the screen and scrolls.
    const float factoryHeight = (36 * factoryItemHeight + 2 * menuBorder) * scale;
    EXPECT_LE (static_cast<float> (factory->getHeight()), factoryHeight + 3.0f * scale + 2.0f);
    EXPECT_GE (static_cast<float> (factory->getHeight()), juce::jmin (factoryHeight - 3.0f * scale - 2.0f, 2400.0f));
    if (const auto shot = screenImage (menu->getUnion (*factory).expanded (juce::roundToInt (20 * scale))))
    {
        EXPECT_TRUE (WindowShots::writePng (*shot, folder().getChildFile (prefix + "select-menu.png")));
    }

    // The User list of a first session, with no scale folder yet: one line
    // that says the folder holds no scales.
    const juce::Point<int> userItem { factoryItem.x, factoryItem.y + juce::roundToInt (factoryItemHeight * scale) };
    // Searches right of the menu, from 200 units above its top, in an area 400 by 600 units.
    const juce::Rectangle<int> besideMenu (menu->getRight(), menu->getY() - juce::roundToInt (200 * scale),
                                           juce::roundToInt (400 * scale), juce::roundToInt (600 * scale));
    // One item plus its two borders: 44 units, which is 88 pixels at scale 2.
    const float oneItemHeight = (factoryItemHeight + 2 * menuBorder) * scale;
    std::optional<juce::Rectangle<int>> user;
    ASSERT_TRUE (HostedEditor::waitUntilMenuTakesClicks (listShownAt));
    ASSERT_TRUE (moveTo (userItem, false));
    EXPECT_TRUE (HostedEditor::waitUntil (
        [&]
        {
            user = colourBounds (besideMenu, menuBackground);
            return user.has_value()
                   && std::abs (static_cast<float> (user->getHeight()) - oneItemHeight) <= 3.0f * scale + 2.0f;
        }))
        << "the User list opens with its one line";

    // If the User list was never found, the PNG shows the menu alone.
    if (const auto shot = screenImage (menu->getUnion (user.value_or (*menu)).expanded (juce::roundToInt (20 * scale))))
    {
        EXPECT_TRUE (WindowShots::writePng (*shot, folder().getChildFile (prefix + "select-menu-user.png")));
    }

    // The area covers the menu, the Factory list and the User list's search area, so none of them
    // may remain.
    ASSERT_TRUE (closeMenus (editor, menu->getUnion (*factory).getUnion (besideMenu), listShownAt));
}

std::string storedScaleName (const testing::TestParamInfo<float>& scaleInfo)
{
    // Gives test names such as "x55", "x100" and "x200".
    return "x" + std::to_string (juce::roundToInt (scaleInfo.param * 100.0f));
}

// Covers the smallest stored scale, which clamps to the minimum width, the natural scale, and
// double.
INSTANTIATE_TEST_SUITE_P (StoredScales, ScalePictures, testing::Values (0.55f, 1.0f, 2.0f), storedScaleName);

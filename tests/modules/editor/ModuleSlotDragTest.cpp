// Pattern slots dragged onto each other in each module's hosted editor with
// real pointer events: slot 1 dropped onto slot 10 asks first, then pattern 10
// plays pattern 1's notes, and the top bar's undo gives pattern 10 back what it
// held. Also pictures of the drag and of the question at the stored scales
// 0.55, 1 and 2, kept in the build folder to look at: the question opens inside
// the editor and reads as large and as bright as its answers.
#include "LaneEditingPoints.h"
#include "PatternSlotsOnScreen.h"

namespace
{
using namespace LaneEditingPoints;
using namespace PatternSlotsOnScreen;

using MenuTextOnScreen::menuBackground;
using MenuTextOnScreen::menuBorder;
using MenuTextOnScreen::textLinesIn;
// The question's row, as high as an answer's, and the separator below it.
constexpr int questionHeight = 40;
constexpr int separatorHeight = 2;
constexpr int menuItemHeight = 40;

// A row key of a pattern's snapshot as the instance's state chunk holds it.
double snapshotValue (HostedEditor& editor, int pattern, const char* key)
{
    const auto state = PluginStateChunk::toXml (PluginStateChunk::read (editor.plugin()));
    const auto* tree = state != nullptr ? state->getChildByName ("maintree") : nullptr;
    const auto* snapshots = tree != nullptr ? tree->getChildByName ("snapmain") : nullptr;
    const auto* snapshot =
        snapshots != nullptr ? snapshots->getChildByName ("snap" + juce::String (pattern + 1)) : nullptr;
    return snapshot != nullptr ? snapshot->getDoubleAttribute (key) : -1.0;
}

// Presses the left button on one slot and moves, in steps, onto another,
// keeping the button down.
bool dragSlotOnto (HostedEditor& editor, int from, int to)
{
    const auto start = editor.screenPoint (slotCentre (from));
    const auto end = editor.screenPoint (slotCentre (to));
    juce::StringArray steps { "mousemove", juce::String (start.x) + " " + juce::String (start.y), "mousedown", "1" };

    for (const float along : { 0.05f, 0.3f, 0.6f, 0.9f, 1.0f })
    {
        const auto point = start.toFloat() + (end - start).toFloat() * along;
        steps.addArray (juce::StringArray { "mousemove", juce::String (juce::roundToInt (point.x)) + " "
                                                             + juce::String (juce::roundToInt (point.y)) });
    }

    return HostedEditor::xdotool (steps);
}

// Whether the picture shows the drop ring just inside a slot's left edge.
bool showsDropRing (const juce::Image& picture, float scale, int slot)
{
    const auto area = slotArea (slot);
    int bright = 0;

    for (float y = area.getY() + 6.0f; y < area.getBottom() - 6.0f; y += 1.0f)
        if (pixelAt (picture, scale, { area.getX() + 1.5f, y }).getBrightness() > 0.45f)
            ++bright;

    return bright >= 4;
}

bool clickScreen (juce::Point<int> point)
{
    return HostedEditor::xdotool ({ "mousemove", juce::String (point.x) + " " + juce::String (point.y), "click", "1" });
}

// Chooses a row of the question, which takes the editor's scale, once the
// question that showed at the given moment takes clicks, and waits until the
// choice is seen.
bool choose (juce::Rectangle<int> question, juce::uint32 shownAt, float scale, int row,
             const std::function<bool()>& chosen)
{
    const float rowCentre =
        (float) (menuBorder + questionHeight + separatorHeight + row * menuItemHeight + menuItemHeight / 2);
    const juce::Point<int> item { question.getX() + juce::roundToInt (40.0f * scale),
                                  question.getY() + juce::roundToInt (rowCentre * scale) };
    return HostedEditor::waitUntilMenuTakesClicks (shownAt) && clickScreen (item) && HostedEditor::waitUntil (chosen);
}

class SlotDrag : public testing::TestWithParam<ModuleFormat>
{
};
} // namespace

TEST_P (SlotDrag, Slot1DroppedOntoSlot10CopiesItsPatternOnceConfirmedAndUndoGivesItBack)
{
    HostedEditor editor (GetParam());
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    ASSERT_TRUE (waitForLaneRows (editor));

    // Pattern 1 gets four gates in lane A; pattern 10 has none.
    ASSERT_TRUE (editor.dragAlong ({ gateCell (0, 0), gateCell (0, 1), gateCell (0, 2), gateCell (0, 3) }));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.treeProperty ("B_A_i13").getDoubleValue() > 0.5; }));
    const auto pattern1 = editor.stepsPlayedInOneBar();
    ASSERT_EQ (pattern1, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_LT (snapshotValue (editor, 9, "B_A_i10"), 0.5);

    // The drag lights slot 10 as the place it would land; the drop asks.
    ASSERT_TRUE (dragSlotOnto (editor, 0, 9));
    EXPECT_TRUE (editor.waitForPicture ([] (const juce::Image& shown) { return showsDropRing (shown, 1.0f, 9); }));
    ASSERT_TRUE (HostedEditor::xdotool ({ "mouseup", "1" }));
    std::optional<juce::Rectangle<int>> question;
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return (question = menuNear (editor, 9)).has_value(); }));
    const auto questionShownAt = juce::Time::getMillisecondCounter();
    EXPECT_EQ (editor.treeProperty ("Y_a").getIntValue(), 0) << "a drag selects nothing";
    EXPECT_LT (snapshotValue (editor, 9, "B_A_i10"), 0.5) << "nothing is copied before the answer";

    ASSERT_TRUE (choose (*question, questionShownAt, editor.scale(), 0,
                         [&] { return snapshotValue (editor, 9, "B_A_i10") > 0.5; }))
        << "Copy";

    // Pattern 10, selected, plays pattern 1's notes.
    ASSERT_TRUE (editor.clickAt (slotCentre (9)));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.treeProperty ("Y_a").getIntValue() == 9; }));
    editor.stepsPlayedInOneBar(); // the bar in which the switch arrives
    EXPECT_EQ (editor.stepsPlayedInOneBar(), pattern1);

    // Undo takes back the selection, then the copy: pattern 10 is silent again.
    ASSERT_TRUE (clickUndo (editor));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.treeProperty ("Y_a").getIntValue() == 0; }));
    ASSERT_TRUE (clickUndo (editor));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return snapshotValue (editor, 9, "B_A_i10") < 0.5; }));
    EXPECT_EQ (editor.treeProperty ("B_A_i13").getDoubleValue(), 1.0) << "pattern 1 keeps its gates";

    ASSERT_TRUE (editor.clickAt (slotCentre (9)));
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return editor.treeProperty ("Y_a").getIntValue() == 9; }));
    editor.stepsPlayedInOneBar();
    EXPECT_TRUE (editor.stepsPlayedInOneBar().empty());
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, SlotDrag, testing::ValuesIn (builtModules()), formatName);

namespace
{
class SlotDragPictures : public testing::TestWithParam<float>
{
};

std::string scaleName (const testing::TestParamInfo<float>& info)
{
    return "x" + std::to_string (juce::roundToInt (info.param * 100.0f));
}
} // namespace

// The drag over slot 10 and the question its drop asks, at each stored scale.
TEST_P (SlotDragPictures, DragAndQuestion)
{
    const float storedScale = GetParam();
    HostedEditor editor (builtVst3Module().front(), storedScale);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_TRUE (HostedEditor::movePointerAway());
    const auto settled = WindowShots::captureWhenSettled (editor.editorWindow());
    ASSERT_TRUE (settled.has_value());
    const float scale = editor.scale();
    const auto folder = juce::File (QUENDRIL_SCREENSHOT_DIR);
    const auto suffix = "_x" + juce::String (juce::roundToInt (storedScale * 100.0f)) + ".png";

    ASSERT_TRUE (dragSlotOnto (editor, 0, 9));
    std::optional<juce::Image> dragging;
    EXPECT_TRUE (editor.waitForPicture (
        [&] (const juce::Image& shown)
        {
            dragging = shown;
            return showsDropRing (shown, scale, 9);
        }));
    EXPECT_FALSE (showsDropRing (*dragging, scale, 3)) << "only the slot under the pointer";
    EXPECT_TRUE (WindowShots::writePng (*dragging, folder.getChildFile ("slot-drag" + suffix)));
    const auto patternPanel =
        juce::Rectangle<float> (8.0f + 754.0f, (float) ExpectedLayout::bottomPanelTop (0), 372.0f, 153.0f)
            .transformedBy (juce::AffineTransform::scale (scale))
            .toNearestInt()
            .getIntersection (dragging->getBounds());
    EXPECT_TRUE (WindowShots::writePng (dragging->getClippedImage (patternPanel),
                                        folder.getChildFile ("slot-drag-pattern-panel" + suffix)));

    ASSERT_TRUE (HostedEditor::xdotool ({ "mouseup", "1" }));
    std::optional<juce::Rectangle<int>> question;
    ASSERT_TRUE (HostedEditor::waitUntil ([&] { return (question = menuNear (editor, 9)).has_value(); }));
    const auto questionShownAt = juce::Time::getMillisecondCounter();
    EXPECT_NEAR (question->getHeight(),
                 (2 * menuBorder + questionHeight + separatorHeight + 2 * menuItemHeight) * scale, 4.0f * scale + 2.0f);

    const auto window = editor.screenArea().value_or (ScreenCapture::Area {});
    const juce::Rectangle<int> editorArea (window.x, window.y, window.width, window.height);
    EXPECT_TRUE (editorArea.contains (*question))
        << "the question " << question->toString() << " lies within the editor " << editorArea.toString();
    EXPECT_LE (question->getBottom(), editor.screenPoint (slotArea (9).getTopLeft()).y + 1)
        << "above the slot it was dropped on";

    const auto lines = textLinesIn (*question);
    ASSERT_EQ (lines.size(), 3u) << "the question and its answers Copy and Cancel";
    EXPECT_NEAR (lines[0].height(), lines[1].height(), 2) << "the question's text is as large as the answer Copy's";
    EXPECT_NEAR (lines[0].brightest, lines[1].brightest, 16) << "and as bright";

    const auto shown = onScreen (editorArea.getUnion (*question));
    const auto pixels =
        ScreenCapture::captureArea ({ shown.getX(), shown.getY(), shown.getWidth(), shown.getHeight() });
    ASSERT_TRUE (pixels.has_value());
    EXPECT_TRUE (
        WindowShots::writePng (WindowShots::toImage (*pixels), folder.getChildFile ("slot-copy-question" + suffix)));

    // "Cancel" copies nothing.
    ASSERT_TRUE (choose (*question, questionShownAt, scale, 1,
                         [&] { return !colourBounds (*question, menuBackground).has_value(); }));
    EXPECT_LT (snapshotValue (editor, 9, "B_A_i10"), 0.5);
}

INSTANTIATE_TEST_SUITE_P (Scales, SlotDragPictures, testing::Values (0.55f, 1.0f, 2.0f), scaleName);

// The generated vector resources: number-glyph tables, icons and numerals.
#include "IconPaths.h"
#include "NumberGlyphs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The path text format: single-space separated tokens, commands m, l, q and z,
// numbers with at most three decimals, no winding prefix.
testing::AssertionResult isPathText (const juce::String& text)
{
    // Splits on single spaces with no quote characters. Doubled or surrounding spaces are caught
    // separately below.
    const auto tokens = juce::StringArray::fromTokens (text, " ", "");

    if (tokens.isEmpty() || tokens[0] != "m")
        return testing::AssertionFailure() << "does not start with a move: " << text.substring (0, 20);

    // Rejects any double space and any leading or trailing whitespace.
    if (text.contains ("  ") || text != text.trim())
        return testing::AssertionFailure() << "spacing";

    for (const auto& token : tokens)
    {
        if (token == "m" || token == "l" || token == "q" || token == "z")
            continue;

        // A number may contain only digits, minus signs and dots. Text after the first dot counts
        // as decimals, which is empty for integers, so "1.234" passes and "1.2345" fails.
        const bool numeric = token.containsOnly ("-.0123456789") && token.isNotEmpty();
        const auto decimals = token.fromFirstOccurrenceOf (".", false, false);

        if (!numeric || decimals.length() > 3)
            return testing::AssertionFailure() << "token \"" << token << "\"";
    }

    return testing::AssertionSuccess();
}

// Bounds of the outline NumberGlyphs gives for one table entry.
juce::Rectangle<float> boundsOf (NumberGlyphs::Table table, int index)
{
    return NumberGlyphs::outline ({ table, index }).getBounds();
}

// Counts the move-to elements, one per separate outline.
int countSubPaths (const juce::Path& path)
{
    int count = 0;
    juce::Path::Iterator it (path);

    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++count;

    return count;
}

// Returns on the first close element. A path with none returns false.
bool hasClosedSubPath (const juce::Path& path)
{
    juce::Path::Iterator it (path);

    while (it.next())
        if (it.elementType == juce::Path::Iterator::closePath)
            return true;

    return false;
}
} // namespace

TEST (NumberGlyphTables, HoldEveryLabelInThePathTextFormat)
{
    // The signed table's 201 entries run from -100 at index 0 through 0 at index 100 to +100 at
    // index 200, as the labels checked below show.
    EXPECT_EQ (DivisionLabelPaths.size(), 14u);
    EXPECT_EQ (SignedLabelPaths.size(), 201u);
    EXPECT_EQ (ValueLabelPaths.size(), 128u);

    const auto check = [] (const auto& table, const char* name)
    {
        for (size_t i = 0; i < table.size(); ++i)
        {
            EXPECT_TRUE (isPathText (table[i])) << name << "[" << i << "]";
            juce::Path path;
            // Each text is parsed back into a path. It must have non-empty bounds and, having no
            // winding prefix, use non-zero winding.
            path.restoreFromString (table[i]);
            EXPECT_FALSE (path.getBounds().isEmpty()) << name << "[" << i << "]";
            EXPECT_TRUE (path.isUsingNonZeroWinding());
        }
    };

    check (DivisionLabelPaths, "DivisionLabelPaths");
    check (SignedLabelPaths, "SignedLabelPaths");
    check (ValueLabelPaths, "ValueLabelPaths");
}

// The labels share one frame: em 36, baseline at 23.936, centred on x = 37.
TEST (NumberGlyphTables, ShareOneFrame)
{
    using NumberGlyphs::Table;

    // The digit 1 has a flat foot, so its bottom is the baseline. Its height must be near 0.72 *
    // 36 = 25.92, within 1.5.
    const auto one = boundsOf (Table::value, 1);
    EXPECT_NEAR (one.getBottom(), 23.936f, 0.01f) << "flat-bottomed digits sit on the baseline";
    EXPECT_NEAR (one.getHeight(), 0.72f * 36.0f, 1.5f);

    // 0, 8 and 88 are left-right symmetric, so their bounds centre is their visual centre.
    for (const int symmetric : { 0, 8, 88 })
        EXPECT_NEAR (boundsOf (Table::value, symmetric).getCentreX(), 37.0f, 1.0f) << symmetric;

    // Index 7 is "1/16". Index 13 ("1/128") must be wider than index 0 ("1/1").
    EXPECT_NEAR (boundsOf (Table::division, 7).getCentreX(), 37.0f, 2.0f) << "1/16";
    EXPECT_GT (boundsOf (Table::division, 13).getWidth(), boundsOf (Table::division, 0).getWidth()) << "1/128, 1/1";

    // The slash of a division label reaches beyond the digits, 0.1 em above
    // their tops and below the baseline, on every label.
    for (int index = 0; index < 14; ++index)
    {
        const auto label = boundsOf (Table::division, index);
        // Digit tops sit 0.7 em = 25.2 above the baseline, at 23.936 - 25.2 = -1.264. Another 0.1
        // em = 3.6 above that gives -4.864, and 3.6 below the baseline gives 27.536.
        EXPECT_NEAR (label.getY(), -4.864f, 0.01f) << index;
        EXPECT_NEAR (label.getBottom(), 27.536f, 0.01f) << index;
    }

    // Zero has no sign; a minus and a plus add a mark before the digits.
    EXPECT_EQ (countSubPaths (NumberGlyphs::outline ({ Table::signedNumber, 100 })), 2) << "0: outer and inner";
    EXPECT_EQ (countSubPaths (NumberGlyphs::outline ({ Table::signedNumber, 99 })), 2) << "minus and 1";
    EXPECT_EQ (countSubPaths (NumberGlyphs::outline ({ Table::signedNumber, 101 })), 2) << "plus and 1";
    // The minus sign moves the left edge of -1 further left than that of 0.
    EXPECT_LT (boundsOf (Table::signedNumber, 99).getX(), boundsOf (Table::signedNumber, 100).getX());
    // Index 0, -100, is still centred on 37, within 1.5.
    EXPECT_NEAR (boundsOf (Table::signedNumber, 0).getCentreX(), 37.0f, 1.5f) << "-100";
}

TEST (NumberGlyphTables, ValueBoxesPickTheirLabelByDisplayKind)
{
    using NumberGlyphs::Entry;
    using NumberGlyphs::Table;

    struct Case
    {
        int kind;
        double value;
        Entry expected;
    };

    // Kind 0 truncates, so 7.9 gives 7, and clamps to 0..13. Kind 1 sends -1 to index 0 and +1 to
    // 200, clamps 1.7 to 200, and sends ±0.004 and NaN to index 100. Kinds 2 to 5 use their own
    // ranges: kind 2 clamps 1.3 to 100, for example, and kind 5 puts 12.5 on 100.
    const Case cases[] {
        { 0, 0.0, { Table::division, 0 } },
        { 0, 7.9, { Table::division, 7 } },
        { 0, 13.0, { Table::division, 13 } },
        { 0, 20.0, { Table::division, 13 } },
        { 0, -3.0, { Table::division, 0 } },
        { 1, -0.555, { Table::signedNumber, 45 } },
        { 1, 0.004, { Table::signedNumber, 100 } },
        { 1, -0.004, { Table::signedNumber, 100 } },
        { 1, -1.0, { Table::signedNumber, 0 } },
        { 1, 1.0, { Table::signedNumber, 200 } },
        { 1, 1.7, { Table::signedNumber, 200 } },
        { 2, 0.5, { Table::value, 50 } },
        { 2, 1.3, { Table::value, 100 } },
        { 3, 0.0, { Table::value, 1 } },
        { 3, 1.0, { Table::value, 127 } },
        { 3, -1.0, { Table::value, 0 } },
        { 4, 2.0, { Table::signedNumber, 100 } },
        { 4, 0.0, { Table::signedNumber, 98 } },
        { 4, 9.0, { Table::signedNumber, 102 } },
        { 5, 0.0, { Table::signedNumber, 88 } },
        { 5, 24.0, { Table::signedNumber, 112 } },
        { 5, 12.5, { Table::signedNumber, 100 } },
        { 1, std::nan (""), { Table::signedNumber, 100 } },
    };

    for (const auto& c : cases)
    {
        const auto entry = NumberGlyphs::valueBoxEntry (c.kind, c.value);
        ASSERT_TRUE (entry.has_value()) << "kind " << c.kind << " value " << c.value;
        EXPECT_TRUE (*entry == c.expected)
            << "kind " << c.kind << " value " << c.value << ": got index " << entry->index;
    }

    // Kinds outside 0..5 give no entry at all.
    for (const int kind : { -1, 6, 42 })
        EXPECT_FALSE (NumberGlyphs::valueBoxEntry (kind, 0.5).has_value()) << kind;

    // Pattern slots clamp to 0..12, so 15 gives 12 and -2 gives 0.
    EXPECT_EQ (NumberGlyphs::patternSlotEntry (7).index, 7);
    EXPECT_EQ (NumberGlyphs::patternSlotEntry (15).index, 12);
    EXPECT_EQ (NumberGlyphs::patternSlotEntry (-2).index, 0);
    // Index 500 on the value table clamps to 127, and the very same string object comes back, not
    // a copy.
    EXPECT_EQ (&NumberGlyphs::pathText ({ Table::value, 500 }), &ValueLabelPaths[127]);
}

//==============================================================================
TEST (Icons, DecodeToOutlinesWithTheirDesignBoxProportions)
{
    // Every icon must decode to a non-empty, non-zero-winding path whose width-to-height ratio
    // matches its design box within 0.01.
    for (int index = 0; index < numIcons; ++index)
    {
        const auto icon = static_cast<Icon> (index);
        const auto& description = describe (icon);
        const auto path = IconPaths::load (icon);
        const auto bounds = path.getBounds();

        ASSERT_FALSE (bounds.isEmpty()) << description.name;
        EXPECT_TRUE (path.isUsingNonZeroWinding()) << description.name;
        EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), description.box.width / description.box.height, 0.01f)
            << description.name;
    }
}

TEST (Icons, TypedInGeometryIsExact)
{
    struct Case
    {
        Icon icon;
        juce::Rectangle<float> bounds;
    };

    // Each icon's exact expected bounds as x, y, width and height, checked to within 0.001.
    const Case cases[] { { Icon::comboArrow, { 1.0f, 1.0f, 14.0f, 6.0f } },
                         { Icon::subMenuArrow, { 1.0f, 1.0f, 6.0f, 14.0f } },
                         { Icon::leftChevron, { 0.586f, 0.5f, 6.0f, 14.0f } },
                         { Icon::upDownChevrons, { 5.0f, 3.0f, 10.0f, 14.0f } },
                         { Icon::upChevron, { 0.5f, 0.0f, 10.0f, 5.0f } },
                         { Icon::downChevron, { 0.5f, 1.0f, 10.0f, 5.0f } },
                         { Icon::playForward, { 1.0f, 1.0f, 20.0f, 16.0f } },
                         { Icon::playBackward, { 0.0f, 1.0f, 20.0f, 16.0f } },
                         { Icon::playPendulum, { 1.5f, 1.0f, 17.0f, 18.0f } },
                         { Icon::playPendulumRepeat, { 0.77f, 1.0f, 22.46f, 18.0f } },
                         { Icon::holdArrow, { 1.0f, 1.0f, 20.0f, 16.0f } } };

    for (const auto& c : cases)
    {
        const auto path = IconPaths::load (c.icon);
        const auto bounds = path.getBounds();
        const auto* name = describe (c.icon).name;
        EXPECT_NEAR (bounds.getX(), c.bounds.getX(), 0.001f) << name;
        EXPECT_NEAR (bounds.getY(), c.bounds.getY(), 0.001f) << name;
        EXPECT_NEAR (bounds.getWidth(), c.bounds.getWidth(), 0.001f) << name;
        EXPECT_NEAR (bounds.getHeight(), c.bounds.getHeight(), 0.001f) << name;

        // Stroked open: a closing segment would draw a line across the chevron.
        EXPECT_FALSE (hasClosedSubPath (path)) << name;
    }

    // The up-down chevrons are two separate strokes, and the repeat pendulum is made of eight
    // outlines.
    EXPECT_EQ (countSubPaths (IconPaths::load (Icon::upDownChevrons)), 2);
    EXPECT_EQ (countSubPaths (IconPaths::load (Icon::playPendulumRepeat)), 8);
    // Play modes outside the valid range give an empty path.
    EXPECT_TRUE (IconPaths::playMode (6).isEmpty());
    EXPECT_TRUE (IconPaths::playMode (-1).isEmpty());
}

// The information icon is a disc with the letter cut out under the non-zero
// rule: its inner outlines run the other way round.
TEST (Icons, InformationIconHasItsLetterCutOut)
{
    // The points are in the icon's own coordinates. Under non-zero winding, the disc contains
    // points beside the letter but not those on the dot, stem or foot.
    const auto icon = IconPaths::load (Icon::information);
    EXPECT_TRUE (icon.contains (150.0f, 460.0f)) << "disc";
    EXPECT_TRUE (icon.contains (700.0f, 500.0f)) << "disc right of the letter";
    EXPECT_FALSE (icon.contains (494.0f, 220.0f)) << "the dot";
    EXPECT_FALSE (icon.contains (530.0f, 560.0f)) << "the stem";
    EXPECT_FALSE (icon.contains (340.0f, 720.0f)) << "the foot";
}

TEST (Icons, NumeralsAreAboutThirteenUnitsHigh)
{
    float oneDigitWidest = 0.0f;

    // Numerals 1 to 16 must all be 13 high, within 0.6, and every two-digit numeral must be wider
    // than the widest single digit.
    for (int numeral = 1; numeral <= 16; ++numeral)
    {
        const auto bounds = IconPaths::numeral (numeral).getBounds();
        EXPECT_NEAR (bounds.getHeight(), 13.0f, 0.6f) << numeral;

        if (numeral < 10)
            oneDigitWidest = std::max (oneDigitWidest, bounds.getWidth());
        else
            EXPECT_GT (bounds.getWidth(), oneDigitWidest) << numeral;
    }

    EXPECT_LT (IconPaths::numeral (1).getBounds().getWidth(), IconPaths::numeral (8).getBounds().getWidth());
    // Numbers above 16 draw the same outline as 16.
    EXPECT_EQ (IconPaths::numeral (99).getBounds(), IconPaths::numeral (16).getBounds()) << "clamped";
}

// The look-and-feel base: popup menus, combo boxes, labels, call-out boxes,
// the default-look installation and the asynchronous menu helper.
#include "AsyncMenu.h"
#include "FontFactory.h"
#include "LabelLooks.h"
#include "WidgetTestSupport.h"

namespace
{
// The colour the default look paints over a pressed combo box, in place of the red background that
// comboOfSize sets.
const juce::Colour pressedCombo (0xff27282c);

// The box is red with a white arrow, so arrow pixels are the only ones with a strong green
// channel: red has green 0 and white has 255.
std::unique_ptr<juce::ComboBox> comboOfSize (int width, int height)
{
    auto box = std::make_unique<juce::ComboBox>();
    box->setSize (width, height);
    box->setColour (juce::ComboBox::backgroundColourId, juce::Colours::red);
    box->setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    return box;
}

// White arrow ink over the red box.
bool hasArrowInk (const juce::Image& image, juce::Rectangle<int> area)
{
    // Returns true on the first pixel whose green is above 128. That passes only the white arrow
    // and never the red fill. An empty area returns false.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getGreen() > 128)
                return true;

    return false;
}

// Passes pressed and hovered straight to drawComboBoxInState, so every state can be drawn without
// simulating the mouse.
juce::Image drawCombo (ZoCLAF_Base& look, juce::ComboBox& box, bool pressed, bool hovered)
{
    return draw (box.getWidth(), box.getHeight(),
                 [&] (juce::Graphics& g) { look.drawComboBoxInState (g, box, pressed, hovered); });
}
} // namespace

using BaseLook = WidgetTest;

// Separators come out 50 by 2 whatever their text or standard height. Other items are 40 high at
// standard heights 29, 0 and 200, and "MODES" is 20. So height does not follow the menu's standard
// item height.
TEST_F (BaseLook, PopupItemsHaveFixedHeightsAndLimitedWidths)
{
    auto& look = defaultLook.look();

    struct Case
    {
        juce::String text;
        bool separator;
        int standardHeight;
        int width, height; // width 0: only bounds are checked
    };

    // Fields in order: text, separator, standard height, expected width (0 for a bounds-only
    // check), expected height. The long last item must be capped at a width of exactly 180.
    const Case cases[] { { {}, true, 29, 50, 2 },
                         { "Copy Cell", true, 0, 50, 2 },
                         { "MODES", false, 29, 0, 20 },
                         { "Copy Cell", false, 29, 0, 40 },
                         { "Copy Cell", false, 0, 0, 40 },
                         { "Copy Cell", false, 200, 0, 40 },
                         { "A menu item with a text far longer than any menu of the editor shows", false, 29, 180,
                           40 } };

    for (const auto& c : cases)
    {
        // Zeroed before each call, so a method that left them untouched would fail the height
        // check.
        int width = 0, height = 0;
        look.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);
        EXPECT_EQ (height, c.height) << c.text;

        // A width of 0 in the case table means only the open range 81..179 is required, not an
        // exact value.
        if (c.width > 0)
            EXPECT_EQ (width, c.width) << c.text;
        else
            EXPECT_TRUE (width > 80 && width < 180) << c.text << " " << width;
    }

    // The text width shrinks with the menu's standard item height, the margins stay.
    int small = 0, large = 0, height = 0;
    look.getIdealPopupMenuItemSize ("Copy Column", false, 13, small, height);
    look.getIdealPopupMenuItemSize ("Copy Column", false, 0, large, height);
    // Standard height 13 gives a narrower item than 0, yet still wider than 80.
    EXPECT_LT (small, large);
    EXPECT_GT (small, 80);
}

TEST_F (BaseLook, PopupItemsDrawTheirColoursAndSurviveNarrowAreas)
{
    auto& look = defaultLook.look();
    // Every item is rendered at three times its size, so each pixel coordinate below is a logical
    // coordinate times 3.
    constexpr float scale = 3.0f;

    // Draws one 40-high item labelled "Copy Cell", 160 wide unless a narrower width is given, in
    // the requested combination of flags.
    const auto item = [&] (bool separator, bool active, bool highlighted, bool ticked, bool subMenu, int width = 160)
    {
        return draw (
            width, 40,
            [&] (juce::Graphics& g)
            {
                look.drawPopupMenuItem (g, { 0, 0, width, 40 }, separator, active, highlighted, ticked, subMenu,
                                        "Copy Cell", {}, nullptr, nullptr);
            },
            scale);
    };

    const auto separator = item (true, true, false, false, false);
    // In the separator, pixel row 1 is a dark line and row 4 a light one, about a third and one
    // and a third logical pixels down. Nothing is drawn from row 7 on.
    EXPECT_TRUE (sameColour (separator.getPixelAt (60, 1), juce::Colour (0x33000000), 1));
    EXPECT_TRUE (sameColour (separator.getPixelAt (60, 4), juce::Colour (0x40ffffff), 1));
    EXPECT_FALSE (hasInk (separator, { 0, 7, separator.getWidth(), separator.getHeight() - 7 }));

    const auto highlighted = item (false, true, true, false, false);
    // The highlight fill is sampled near the top-left corner, with a colour tolerance of 6.
    EXPECT_TRUE (sameColour (highlighted.getPixelAt (4, 4), juce::Colour (0x14dce8ff), 6));

    // Text at alpha 0.7 when active, 0.25 when not; the tick like the text.
    const juce::Rectangle<int> textArea (16 * 3, 0, 80 * 3, 120);
    // The marker band starts 36 logical pixels from the right edge: (160 - 36) * 3 = 372, and it
    // is 60 image pixels wide. The text band spans image x 48..288.
    const juce::Rectangle<int> markerArea ((160 - 36) * 3, 0, 20 * 3, 120);
    // 0xb2 is 178, about 0.7 * 255, and 0x40 is 64, about 0.25 * 255. The same pair applies to the
    // text and to the tick.
    EXPECT_EQ (mostOpaqueIn (item (false, true, false, true, false), textArea).getAlpha(), 0xb2);
    EXPECT_EQ (mostOpaqueIn (item (false, false, false, true, false), textArea).getAlpha(), 0x40);
    EXPECT_EQ (mostOpaqueIn (item (false, true, false, true, false), markerArea).getAlpha(), 0xb2);
    EXPECT_EQ (mostOpaqueIn (item (false, false, false, true, false), markerArea).getAlpha(), 0x40);
    // Without a tick, the marker band stays empty.
    EXPECT_FALSE (hasInk (item (false, true, false, false, false), markerArea));

    // The sub-menu arrow is at 0.7 whether the item is active or not (a small
    // wedge: magnified until some pixel lies wholly inside it).
    const auto arrow = draw (
        160, 40,
        [&] (juce::Graphics& g) {
            look.drawPopupMenuItem (g, { 0, 0, 160, 40 }, false, false, false, false, true, "Scales", {}, nullptr,
                                    nullptr);
        },
        10.0f);
    // At scale 10 the area x 1240..1440 is logical 124..144, the same band as the tick. Here it is
    // 0xb2 even though the item is inactive, unlike the tick's 0x40.
    EXPECT_EQ (mostOpaqueIn (arrow, { 1240, 0, 200, 400 }).getAlpha(), 0xb2);

    // Under 52 pixels there is no room left for text; nothing else goes wrong.
    const auto narrow = item (false, true, false, true, true, 40);
    // In a 40-wide item the first 16 logical pixels, which hold text in wider items, stay empty.
    // Drawing tick and arrow in so little room must also not fail.
    EXPECT_FALSE (hasInk (narrow, { 0, 0, 16 * 3, 120 }));
}

TEST_F (BaseLook, ComboBoxShowsPressedColourAndArrowOnlyOnHover)
{
    auto& look = defaultLook.look();
    auto box = comboOfSize (92, 24);

    // Pixel (20, 12) lies in the body, clear of the arrow. Pressed without hover must already show
    // the pressed colour.
    EXPECT_EQ (drawCombo (look, *box, true, false).getPixelAt (20, 12), pressedCombo) << "pressed wins";
    EXPECT_EQ (drawCombo (look, *box, false, false).getPixelAt (20, 12), juce::Colours::red);

    // The arrow: a white wedge centred in the rightmost 20 pixels, only on hover.
    const juce::Rectangle<int> arrow (78, 9, 8, 4);
    EXPECT_TRUE (hasArrowInk (drawCombo (look, *box, false, true), arrow));
    EXPECT_TRUE (hasArrowInk (drawCombo (look, *box, true, true), arrow));
    EXPECT_FALSE (hasArrowInk (drawCombo (look, *box, false, false), arrow));
    // Nothing arrow-like appears left of x = 72, outside the arrow band.
    EXPECT_FALSE (hasArrowInk (drawCombo (look, *box, false, true), { 0, 0, 72, 24 }));

    // The arrow is a filled wedge, not the hairline of its open outline.
    const auto magnified = draw (
        92, 24, [&] (juce::Graphics& g) { look.drawComboBoxInState (g, *box, false, true); }, 8.0f);
    int solidArrowPixels = 0;

    // At scale 8 this window is 64 by 24 image pixels, 1536 in all. Requiring over 200 pure-white
    // pixels rules out a thin stroked outline.
    for (int y = 9 * 8; y < 12 * 8; ++y)
        for (int x = 78 * 8; x < 86 * 8; ++x)
            solidArrowPixels += magnified.getPixelAt (x, y) == juce::Colours::white ? 1 : 0;

    EXPECT_GT (solidArrowPixels, 200);

    // A box narrower than 20 pixels has its arrow at half its width.
    auto narrow = comboOfSize (12, 24);
    // For a 12-wide box the arrow is centred at x = 6, so the wedge spans 3..9.
    EXPECT_TRUE (hasArrowInk (drawCombo (look, *narrow, false, true), { 3, 9, 6, 4 }));
}

TEST_F (BaseLook, MenuBoxFillsSquareAndAlwaysShowsItsArrow)
{
    // The menu-box look is built directly here instead of using the fixture's default look.
    ZoCLAF_MenuBox look;
    auto box = comboOfSize (92, 24);

    // Pixel (0, 0) is the very corner, which a rounded fill would leave unpainted. The pressed
    // colour there shows the fill is square.
    EXPECT_EQ (drawCombo (look, *box, true, false).getPixelAt (0, 0), pressedCombo) << "square corner";
    EXPECT_EQ (drawCombo (look, *box, false, false).getPixelAt (0, 0), juce::Colours::red);
    // The arrow shows with pressed and hovered both false.
    EXPECT_TRUE (hasArrowInk (drawCombo (look, *box, false, false), { 78, 9, 8, 4 }));

    juce::Label caption;
    look.positionComboBoxText (*box, caption);
    // The caption starts 8 in and stops at 72, where the 20-pixel arrow band begins: 92 - 20 - 8 =
    // 64 wide.
    EXPECT_EQ (caption.getBounds(), juce::Rectangle<int> (8, 0, 64, 24));

    auto tiny = comboOfSize (10, 10);
    look.positionComboBoxText (*tiny, caption);
    // For a 10-wide box the same sum is 10 - 20 - 8 = -18, and the width comes out as 0 rather
    // than negative.
    EXPECT_EQ (caption.getWidth(), 0);
}

TEST_F (BaseLook, ComboBoxTextBoxCoversTheBoxAndLetsClicksThrough)
{
    auto& look = defaultLook.look();
    auto box = comboOfSize (92, 24);
    // The test takes ownership of the returned label through the unique_ptr.
    std::unique_ptr<juce::Label> label (look.createComboBoxTextBox (*box));
    look.positionComboBoxText (*box, *label);

    // Unlike the menu-box caption, this label covers the whole box with no inset.
    EXPECT_EQ (label->getBounds(), box->getLocalBounds());
    // Both flags start true, so they only turn false if the label really reports that it ignores
    // clicks.
    bool clicks = true, childClicks = true;
    label->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    // The combo font must match FontFactory's conversion of 12 points, within 0.01.
    EXPECT_NEAR (look.getComboBoxFont (*box).getHeight(), FontFactory::heightForPointHeight (12.0f), 0.01f);
}

// Text of 13 points, vertically centred on a 12-pixel band at mid-height; the
// label's own font and justification play no part.
TEST_F (BaseLook, LabelTextIsCentredAtMidHeightWhateverTheLabelFont)
{
    // A 40-unit font and top-left justification would put ink in the top-left corner. The
    // empty-area checks below show that the look overrides both.
    juce::Label label ({}, "Transpose");
    label.setSize (120, 60);
    label.setFont (juce::Font (40.0f));
    label.setJustificationType (juce::Justification::topLeft);
    label.setColour (juce::Label::textColourId, juce::Colours::white);

    const auto image = render (label);
    // In a 60-high label, mid-height is 30, so the 12-pixel band is rows 24..36. Rows 0..18 and
    // 43..60 must stay empty, and so must 20 pixels at each side.
    EXPECT_TRUE (hasInk (image, { 0, 24, 120, 12 }));
    EXPECT_FALSE (hasInk (image, { 0, 0, 120, 18 }));
    EXPECT_FALSE (hasInk (image, { 0, 43, 120, 17 }));
    EXPECT_FALSE (hasInk (image, { 0, 0, 20, 60 })) << "centred";
    EXPECT_FALSE (hasInk (image, { 100, 0, 20, 60 })) << "centred";

    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());
    // drawLabel is called directly on the label while its editor is open. The text band must still
    // have ink.
    const auto underEditor = draw (120, 60, [&] (juce::Graphics& g) { defaultLook.look().drawLabel (g, label); });
    EXPECT_TRUE (hasInk (underEditor, { 0, 24, 120, 12 })) << "still drawn while edited";
}

TEST_F (BaseLook, CallOutShadowIsMadeOnceAndOnlyWithRoomForIt)
{
    auto& look = defaultLook.look();
    juce::Component parent, content;
    parent.setSize (400, 400);

    // Paints the box's background into a throwaway image. The outline's corner of 3 matches
    // getCallOutBoxCornerSize, and the cache is passed by reference so the look can fill it.
    const auto paintBox = [&] (juce::CallOutBox& box, juce::Image& cache)
    {
        juce::Path outline;
        outline.addRoundedRectangle (box.getLocalBounds().toFloat(), 3.0f);
        draw (box.getWidth(), box.getHeight(),
              [&] (juce::Graphics& g) { look.drawCallOutBoxBackground (box, g, outline, cache); });
    };

    content.setSize (100, 60);
    juce::CallOutBox box (content, { 100, 10, 10, 10 }, &parent);
    juce::Image cache;
    paintBox (box, cache);
    ASSERT_TRUE (cache.isValid());
    // The shadow cache is 4 pixels smaller than the box in each direction.
    EXPECT_EQ (cache.getWidth(), box.getWidth() - 4);
    EXPECT_EQ (cache.getHeight(), box.getHeight() - 4);
    // The pixel buffer's address is kept so the second paint can be checked for reusing the same
    // image instead of making a new one.
    const auto* pixels = cache.getPixelData();
    paintBox (box, cache);
    EXPECT_EQ (cache.getPixelData(), pixels) << "made once";

    // A box of 4 pixels or less gets no shadow image (a zero-size image would
    // be invalid) and still draws.
    for (const int size : { 4, 2 })
    {
        // A 4-pixel box would need a 0 by 0 cache and a 2-pixel box a negative one. Either way the
        // cache must stay null.
        juce::CallOutBox tiny (content, { 100, 10, 10, 10 }, &parent);
        tiny.setSize (size, size);
        juce::Image tinyCache;
        paintBox (tiny, tinyCache);
        EXPECT_TRUE (tinyCache.isNull()) << size;
    }

    // Call-out boxes get no border and a corner size of 3.
    EXPECT_EQ (look.getCallOutBoxBorderSize (box), 0);
    EXPECT_FLOAT_EQ (look.getCallOutBoxCornerSize (box), 3.0f);
}

TEST_F (BaseLook, MenusOpenInTheOptionsParentExceptForAudioUnitThree)
{
    juce::Component topLevel, target;
    topLevel.addAndMakeVisible (target);
    const auto targetOnly = juce::PopupMenu::Options().withTargetComponent (&target);
    const auto withParent = targetOnly.withParentComponent (&topLevel);

    // For VST3, with no parent in the options, there is no menu parent. For AudioUnit v3, the
    // parent becomes the target's top-level component, whether or not the options name a parent.
    EXPECT_EQ (ZoCLAF_Base::menuParentFor (targetOnly, juce::AudioProcessor::wrapperType_VST3), nullptr);
    EXPECT_EQ (ZoCLAF_Base::menuParentFor (targetOnly, juce::AudioProcessor::wrapperType_AudioUnitv3), &topLevel);
    EXPECT_EQ (ZoCLAF_Base::menuParentFor (withParent, juce::AudioProcessor::wrapperType_AudioUnitv3), &topLevel);
    // The instance method, as it runs in this test process, gives nullptr for options that name
    // only a target.
    EXPECT_EQ (defaultLook.look().getParentComponentForMenuOptions (targetOnly), nullptr);
}

TEST_F (BaseLook, DefaultLookStaysWhileAnyEditorIsOpen)
{
    auto& base = defaultLook.look();
    // The fixture's scope has installed its look as the process-wide default.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &base);
    EXPECT_EQ (base.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0x0040434a));
    EXPECT_EQ (base.findColour (juce::CaretComponent::caretColourId), juce::Colour (0xffd9d9d9));

    // Extra scopes opened and closed out of nesting order (second before third) must leave the
    // same look installed while the fixture's scope remains.
    auto second = std::make_unique<DefaultLookScope>();
    auto third = std::make_unique<DefaultLookScope>();
    second.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &base);
    third.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &base) << "the fixture's scope is still open";
}

TEST (DefaultLook, LastScopeRestoresTheFrameworkDefault)
{
    {
        const DefaultLookScope scope;
        EXPECT_NE (dynamic_cast<ZoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }

    // Once the only scope closes, the default is no longer a ZoCLAF_Base.
    EXPECT_EQ (dynamic_cast<ZoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

//==============================================================================
TEST (AsyncMenus, TakeTheirSizesFromTheEditorWidth)
{
    struct Case
    {
        int editorWidth, minimumWidth, itemHeight;
    };

    // Width 1142 gives 85 and 29. Half of it gives 42 and 14, and double gives 171 and 59, roughly
    // in proportion. Zero or negative widths give 0 for both.
    for (const auto& c :
         { Case { 1142, 85, 29 }, Case { 571, 42, 14 }, Case { 2284, 171, 59 }, Case { 0, 0, 0 }, Case { -10, 0, 0 } })
    {
        const auto sizes = AsyncMenu::sizesForEditorWidth (c.editorWidth);
        EXPECT_EQ (sizes.minimumWidth, c.minimumWidth) << c.editorWidth;
        EXPECT_EQ (sizes.standardItemHeight, c.itemHeight) << c.editorWidth;
    }

    juce::Component target;
    // optionsFor combines the target with the sizes computed for the given width.
    const auto options = AsyncMenu::optionsFor (target, 1142);
    EXPECT_EQ (options.getTargetComponent(), &target);
    EXPECT_EQ (options.getMinimumWidth(), 85);
    EXPECT_EQ (options.getStandardItemHeight(), 29);
}

TEST (AsyncMenus, ResultsReachOnlyComponentsThatStillExist)
{
    auto row = std::make_unique<juce::Component>();
    auto editor = std::make_unique<juce::Component>();
    std::vector<int> results;
    // The handler runs the callback only for a non-zero id, and only while the listed components
    // still exist.
    const auto handler = AsyncMenu::guarded ({ row.get(), editor.get() }, [&] (int id) { results.push_back (id); });

    handler (0);
    EXPECT_TRUE (results.empty()) << "a dismissed menu does nothing";
    handler (3);
    EXPECT_EQ (results, std::vector<int> { 3 });

    // Deleting one listed component, the editor, is enough to stop results even though the row
    // still exists.
    editor.reset();
    handler (2);
    EXPECT_EQ (results, std::vector<int> { 3 }) << "the editor closed while the menu was open";

    // With a null callback, calling the handler must simply do nothing.
    const auto withoutHandler = AsyncMenu::guarded ({ row.get() }, nullptr);
    withoutHandler (1);
}

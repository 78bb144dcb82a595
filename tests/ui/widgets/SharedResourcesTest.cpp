// The process-wide styling objects: the colour theme, the note names and the
// typefaces, and the rule by which they are shared.
#include "FontFactory.h"
#include "InterfaceFont.h"
#include "PluginProcessor.h"
#include "PrivateHome.h"
#include "SharedLooks.h"
#include "TrueTypeMetrics.h"
#include "Typefaces.h"
#include "WidgetTestSupport.h"

#include <memory>

// The sixteen palette entries are checked in order. Lanes 0 to 3 take colours 12 to 15. A lane
// beyond 3, such as 9, gets lane 3's colour. The expected 22 ms equals 1000 / 45 rounded down.
TEST (ColourTheme, HoldsThePaletteWithTheDerivedStepLockColour)
{
    const Shared<QuilSeq_ColorTheme> theme;
    const juce::uint32 expected[] { 0xff0d0d0d, 0xff3d4147, 0xff121212, 0xff27282c, 0xffffafe4, 0xffedaf91,
                                    0xffffe484, 0xfff6c481, 0xff9be198, 0xff8dd0db, 0xff737fbc, 0x734e5257,
                                    0xffddbefd, 0xffffbfbf, 0xffebe2b0, 0xffbafdb4 };

    for (size_t index = 0; index < 16; ++index)
        EXPECT_EQ (theme->colours[index].getARGB(), expected[index]) << "index " << index;

    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ (theme->laneColour (lane), theme->colours[static_cast<size_t> (12 + lane)]);

    // Lane 9 gives the same colour as lane 3, not a wrapped lane.
    EXPECT_EQ (theme->laneColour (9), theme->laneColour (3));
    EXPECT_EQ (theme->frameRate, 45);
    EXPECT_EQ (theme->fadeIntervalMs(), 22);
}

// Shared<T> gives every holder the same object while at least one holder exists. After the last
// holder goes, the next holder gets a newly built object.
TEST (SharedObjects, AreSharedWhileHeldAndMadeAfreshAfterTheLastHolderGoes)
{
    // The holders are on the heap so that each can be dropped at a chosen point below.
    auto first = std::make_unique<Shared<QuilSeq_ColorTheme>>();
    auto second = std::make_unique<Shared<QuilSeq_ColorTheme>>();
    EXPECT_EQ (&first->get(), &second->get());

    // A change seen through one holder is seen through the other: one object.
    (*first)->frameRate = 7;
    // Writing through first and reading through second proves both reach one object.
    EXPECT_EQ ((*second)->frameRate, 7);

    first.reset();
    EXPECT_EQ ((*second)->frameRate, 7) << "the object lives while any holder does";

    second.reset();
    const Shared<QuilSeq_ColorTheme> third;
    // The 7 written earlier is gone and the default 45 is back, so third holds a newly built
    // object.
    EXPECT_EQ (third->frameRate, 45) << "the last holder took the object with it; this one is new";
}

// Two plug-in instances in one process: each editor's panels take the shared
// looks, the theme and the note names, and get the same objects.
TEST (SharedObjects, AreTheSameForPanelsOfTwoProcessors)
{
    const PrivateHome home;

    // Stands in for the holders one editor panel keeps; two such panels are built while both
    // processors exist.
    struct PanelHolders
    {
        Shared<ZoCLAF_Base> base;
        Shared<QuilSeq_ColorTheme> theme;
        Shared<NoteDispHandler> noteNames;
        Shared<ZoCLAF_StepGateButton2> gateLook;
    };

    PluginProcessor firstProcessor, secondProcessor;
    const auto firstPanel = std::make_unique<PanelHolders>();
    const auto secondPanel = std::make_unique<PanelHolders>();

    // The addresses are compared, so each shared type must resolve to one object per process, not
    // one per processor.
    EXPECT_EQ (&firstPanel->base.get(), &secondPanel->base.get());
    EXPECT_EQ (&firstPanel->theme.get(), &secondPanel->theme.get());
    EXPECT_EQ (&firstPanel->noteNames.get(), &secondPanel->noteNames.get());
    EXPECT_EQ (&firstPanel->gateLook.get(), &secondPanel->gateLook.get());
}

// The octave number is note / 12 plus the offset, and a negative octave puts the minus sign before
// the letter. For example, note 61 is 5 octaves and 1 semitone, giving C#5, C#4 and C#3 for
// offsets 0, -1 and -2. Note 0 at offset -1 gives "-C1".
TEST (NoteNames, FollowTheHostsOctaveNumbering)
{
    struct Case
    {
        int note;
        const char* cakewalk; // offset 0
        const char* reaper; // offset -1
        const char* other; // offset -2
    };

    const Case cases[] { { 0, "C0", "-C1", "-C2" }, { 11, "B0", "-B1", "-B2" },  { 12, "C1", "C0", "-C1" },
                         { 24, "C2", "C1", "C0" },  { 35, "B2", "B1", "B0" },    { 36, "C3", "C2", "C1" },
                         { 60, "C5", "C4", "C3" },  { 61, "C#5", "C#4", "C#3" }, { 127, "G10", "G9", "G8" } };

    // Each handler's noteNames table is built from its offset when it is constructed.
    const NoteDispHandler cakewalk (0), reaper (-1), other (-2);

    for (const auto& c : cases)
    {
        const auto index = static_cast<size_t> (c.note);
        EXPECT_EQ (cakewalk.noteNames[index], c.cakewalk) << "note " << c.note;
        EXPECT_EQ (reaper.noteNames[index], c.reaper) << "note " << c.note;
        EXPECT_EQ (other.noteNames[index], c.other) << "note " << c.note;
    }

    // The two note names are joined with "~". At offset -2, note 36 is C1 and note 60 is C3.
    EXPECT_EQ (other.rangeText (36, 60), "C1~C3");
    EXPECT_EQ (other.rangeText (24, 35), "C0~B0");
}

TEST (NoteNames, ChooseTheOffsetFromTheHost)
{
    using Host = juce::PluginHostType::HostType;

    // Listed hosts with offset 0. The next loops cover offset -1 and the -2 used for every other
    // host, including an unknown one.
    for (const auto host :
         { Host::CakewalkSonar8, Host::CakewalkSonarGeneric, Host::CakewalkByBandlab, Host::FruityLoops })
        EXPECT_EQ (NoteDispHandler::octaveOffsetFor (host), 0);

    for (const auto host : { Host::AvidProTools, Host::Reaper })
        EXPECT_EQ (NoteDispHandler::octaveOffsetFor (host), -1);

    for (const auto host : { Host::UnknownHost, Host::SteinbergCubase10, Host::Ardour, Host::AbletonLive11 })
        EXPECT_EQ (NoteDispHandler::octaveOffsetFor (host), -2);

    // The test binary is no known host.
    EXPECT_EQ (Shared<NoteDispHandler>()->noteNames[60], "C3");
}

//==============================================================================
class TypefaceResolution : public WidgetTest
{
};

// Names are matched exactly and case-sensitively. "Thin" maps to Light and "Black" to Bold.
// Wrong-case names ("regular", "BOLD"), an empty name, the default sans-serif name and an unknown
// family all fall back to Regular.
TEST_F (TypefaceResolution, PicksTheSharedTypefaceByExactName)
{
    struct Case
    {
        juce::String name;
        juce::Typeface::Ptr (*expected)();
    };

    const Case cases[] {
        { "Thin", getLightTypeface },        { "Light", getLightTypeface },
        { "Regular", getRegularTypeface },   { "Medium", getMediumTypeface },
        { "SemiBold", getSemiBoldTypeface }, { "Bold", getBoldTypeface },
        { "Black", getBoldTypeface },        { "Numb", getNumbTypeface },
        { "regular", getRegularTypeface },   { "BOLD", getRegularTypeface },
        { "", getRegularTypeface },          { juce::Font::getDefaultSansSerifFontName(), getRegularTypeface },
        { "Arial", getRegularTypeface }
    };

    // defaultLook comes from the WidgetTest fixture.
    auto& look = defaultLook.look();

    for (const auto& c : cases)
        EXPECT_EQ (look.getTypefaceForFont (juce::Font (c.name, "Regular", 12.0f)).get(), c.expected().get())
            << "\"" << c.name << "\"";

    // Every font made anywhere resolves through the default look.
    EXPECT_EQ (FontFactory::withPointHeight ("Black", 12.0f).getTypefacePtr().get(), getBoldTypeface().get());
}

// The six getters must return six distinct, non-null typefaces. The same pointers must come back
// after a DefaultLookScope has been created and destroyed.
TEST_F (TypefaceResolution, SixDistinctTypefacesThatOutliveEveryHolder)
{
    const juce::Typeface* faces[] { getLightTypeface().get(),    getRegularTypeface().get(), getMediumTypeface().get(),
                                    getSemiBoldTypeface().get(), getBoldTypeface().get(),    getNumbTypeface().get() };

    // Every pair (a, b) with b > a is compared once.
    for (size_t a = 0; a < 6; ++a)
    {
        ASSERT_NE (faces[a], nullptr);

        for (size_t b = a + 1; b < 6; ++b)
            EXPECT_NE (faces[a], faces[b]);
    }

    EXPECT_EQ (getLightTypeface().get(), faces[0]);

    {
        // An editor opening and closing: the typefaces stay.
        const DefaultLookScope editorLook;
    }

    EXPECT_EQ (getRegularTypeface().get(), faces[1]);
    EXPECT_EQ (getRegularTypeface()->getName(), "Open Sans");
}

// A point height names the em size: digits of the interface face are about
// 0.72 em high. The framework's own height spans ascender to descender
// (digits 0.53 of it), and its own point height makes the ascender that size
// (digits 0.67 of it).
TEST_F (TypefaceResolution, PointHeightIsTheEmSize)
{
    // Measures the outline bounds of the single glyph "0", which is the digit height the comment
    // above refers to.
    const auto digitHeight = [] (const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "0", 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        return outline.getBounds().getHeight();
    };

    // A 100-point font gets a framework height of 136.2. The digit takes 0.53 of that, about 72 to
    // 73, within 2 of 73.
    EXPECT_NEAR (digitHeight (FontFactory::withPointHeight ("Regular", 100.0f)), 73.0f, 2.0f);
    EXPECT_NEAR (FontFactory::heightForPointHeight (100.0f), 136.2f, 0.1f);
    // With the framework's own height of 100, the digit stays under 56, about 0.53 of 100.
    EXPECT_LT (digitHeight (FontFactory::withHeight ("Regular", 100.0f)), 56.0f);
}

// "Reset" has five letters, and a factor of 0.1 widens the string by about 5 × 0.1 × the font
// height, within 0.5.
TEST_F (TypefaceResolution, KerningFactorSpreadsTheLetters)
{
    const auto font = FontFactory::withPointHeight ("Regular", 20.0f);
    const float plain = font.getStringWidthFloat ("Reset");
    const float spread = FontFactory::withKerningFactor (font, 0.1f).getStringWidthFloat ("Reset");
    EXPECT_NEAR (spread - plain, 5 * 0.1f * font.getHeight(), 0.5f);
}

// The embedded font must parse with a positive ascender and a negative descender. Plain text, a
// null pointer and only the first 64 bytes must all be invalid. A default-constructed metrics
// object reports 1.0 height per em.
TEST (TrueTypeMetrics, ReadsTheEmbeddedFontAndRefusesOtherData)
{
    const auto metrics = readTrueTypeMetrics (InterfaceFont::data(), InterfaceFont::size());
    ASSERT_TRUE (metrics.isValid());
    EXPECT_GT (metrics.ascender, 0);
    EXPECT_LT (metrics.descender, 0);

    const char garbage[] = "definitely not a font, just some bytes of text";
    EXPECT_FALSE (readTrueTypeMetrics (garbage, sizeof (garbage)).isValid());
    EXPECT_FALSE (readTrueTypeMetrics (nullptr, 100).isValid());
    EXPECT_FALSE (readTrueTypeMetrics (InterfaceFont::data(), 64).isValid()) << "truncated";
    EXPECT_FLOAT_EQ (TrueTypeMetrics().heightPerEm(), 1.0f);
}

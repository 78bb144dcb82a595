#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The look-and-feel every look of the interface derives from. It resolves
// typeface names to the embedded typefaces, draws the framework's own labels,
// combo boxes, popup menus, call-out boxes, value bubbles and text-editor
// backgrounds in the dark interface style, and gives the per-widget looks their
// two text helpers. The editor installs one shared instance as the default
// look-and-feel (see DefaultLookScope), so every font made anywhere in the
// interface gets its typeface from getTypefaceForFont.
class ZoCLAF_Base : public juce::LookAndFeel_V4
{
public:
    // Colours this look draws with whatever the components say.
    struct Colours
    {
        static constexpr juce::uint32 popupBackground = 0xff40434a;
        static constexpr juce::uint32 pressedComboBox = 0xff27282c;
        static constexpr juce::uint32 popupHighlight = 0x14dce8ff;
        static constexpr juce::uint32 separatorShade = 0x33000000;
        static constexpr juce::uint32 separatorLight = 0x40ffffff;
        static constexpr juce::uint32 subMenuArrow = 0xb2ffffff;
        static constexpr juce::uint32 sectionHeader = 0x66ffffff;
        static constexpr juce::uint32 callOutShadow = 0x33000000;
    };

    // Popup menu item sizes, whatever the menu's standard item height.
    static constexpr int popupItemHeight = 40;
    static constexpr int popupModesItemHeight = 20; // the item "MODES"
    static constexpr int popupItemMaximumWidth = 180;
    static constexpr int popupItemTextMargin = 40;
    static constexpr int popupSeparatorWidth = 50;
    static constexpr int popupSeparatorHeight = 2;

    ZoCLAF_Base();

    // [1] is the value text where it lies inside the bar of a step-slider cell.
    const std::array<juce::Colour, 3> cellColours { juce::Colour (0xff27282c), juce::Colour (0xff2c2e33),
                                                    juce::Colour (0xff3b3f45) };
    // The height of the box the numeral looks fit their numerals into.
    const float labelPathHeight = 13.0f;

    // One line of text in a named typeface at a point height, squeezed down to
    // 0.9 of its width when it does not fit the area.
    void drawStyledText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                         juce::Rectangle<float> area, juce::Colour colour, juce::Justification justification,
                         float pointHeight) const;

    // One line of a value box's text: as drawStyledText, but a text that would
    // not fit even squeezed is set smaller instead of being cut short, so a box
    // always shows its whole value.
    void drawWholeText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                        juce::Rectangle<float> area, juce::Colour colour, juce::Justification justification,
                        float pointHeight) const;
    static juce::GlyphArrangement layOutWholeText (const juce::String& text, const juce::String& typefaceName,
                                                   juce::Rectangle<float> area, juce::Justification justification,
                                                   float pointHeight);

    // One line whose point height is the area's height times heightFactor, with
    // extra letter spacing, squeezed down to 0.6 of its width when needed.
    void drawScaledText (juce::Graphics& g, const juce::String& text, const juce::String& typefaceName,
                         juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                         juce::Justification justification, float kerningFactor) const;

    // The combo box as drawComboBox draws it, with the mouse state given rather
    // than read from the box: pressed shows the pressed colour, hovered the arrow.
    virtual void drawComboBoxInState (juce::Graphics& g, juce::ComboBox& box, bool pressed, bool hovered);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    void drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                             const juce::PopupMenu::Options& options) override;
    // Whether the menus drawn with a look get windows that show what lies
    // beneath their rounded corners, as the framework decides it for each
    // menu's window when it makes it.
    static bool popupMenusAreSeeThrough (const juce::LookAndFeel& look);
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    // A question at the head of a popup menu, above its answers: one line in
    // the text of an item that can be chosen, inset as the items' texts, on a
    // row as high as theirs and wide enough to show it whole.
    void drawPopupMenuQuestion (juce::Graphics& g, juce::Rectangle<int> row, const juce::String& question) const;
    static int popupMenuQuestionWidth (const juce::String& question);
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    // The framework's questions (its file dialog's "File already exists"):
    // an answer that acts, such as "Overwrite", is given by a click on its
    // button only, never by a key (Return, the keypad's Enter, a letter, nor
    // Return or space on the button): the question opens just after the user
    // pressed Return in the dialog. Its last answer ("Cancel") takes Escape.
    // A message with one button takes Return and Escape, as the framework's.
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    // The framework's alert box, with its icon drawn whole in the column left
    // of the text.
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox& box) override;
    float getCallOutBoxCornerSize (const juce::CallOutBox& box) override;

    // Where a popup menu opens: the options' parent, except in an AUv3 plug-in,
    // whose menus need a parent, where a menu with only a target component opens
    // in the target's top-level component.
    static juce::Component* menuParentFor (const juce::PopupMenu::Options& options,
                                           juce::AudioProcessor::WrapperType wrapperType);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoCLAF_Base)
};

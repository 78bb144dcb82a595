#pragma once

#include "ZoCLAF_Base.h"

// Makes the shared base look the framework's default look-and-feel while any
// scope exists, as each open editor does: every framework component without a
// look of its own draws in the interface style, and every font gets its
// typeface from the base's typeface names. Sets the three colours the base
// takes on as the default look: a fully transparent popup background (only the
// rounded background the base draws shows), the text caret colour, and the
// background of text fields, which the base fills with it: the framework's
// dialogs (its file dialog and that dialog's prompts) draw on the colour the
// framework gives text fields, so a field of that colour would not show.
//
// Scopes nest: with two plug-in instances open in one process, closing one
// editor leaves the look installed for the other. The last scope restores the
// framework's own default before the shared look can go, so no component is
// left drawing with a destroyed look. Message thread only.
class DefaultLookScope
{
public:
    static constexpr juce::uint32 popupBackground = 0x0040434a;
    static constexpr juce::uint32 caret = 0xffd9d9d9;
    static constexpr juce::uint32 textField = 0xff1a1b1e; // as the rename window's field

    DefaultLookScope();
    ~DefaultLookScope();

    ZoCLAF_Base& look() noexcept { return base.get(); }

private:
    juce::SharedResourcePointer<ZoCLAF_Base> base;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookScope)
};

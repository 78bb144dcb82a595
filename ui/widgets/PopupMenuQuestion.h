#pragma once

#include "ZoCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A question at the head of a popup menu whose items answer it: a row drawn by
// the shared base look in the text of the menu's items, with a separator below
// it. The row takes no click and no highlight; screen readers read the question
// as its title.
class PopupMenuQuestion final : public juce::PopupMenu::CustomComponent
{
public:
    static void addTo (juce::PopupMenu& menu, const juce::String& question);

    explicit PopupMenuQuestion (juce::String question);

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;

private:
    const juce::String question;
    juce::SharedResourcePointer<ZoCLAF_Base> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupMenuQuestion)
};

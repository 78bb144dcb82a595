#include "PopupMenuQuestion.h"

#include <utility>

void PopupMenuQuestion::addTo (juce::PopupMenu& menu, const juce::String& question)
{
    menu.addCustomItem (0, std::make_unique<PopupMenuQuestion> (question), nullptr, question);
    menu.addSeparator();
}

PopupMenuQuestion::PopupMenuQuestion (juce::String text) : CustomComponent (false), question (std::move (text)) { }

void PopupMenuQuestion::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = ZoCLAF_Base::popupMenuQuestionWidth (question);
    idealHeight = ZoCLAF_Base::popupItemHeight;
}

void PopupMenuQuestion::paint (juce::Graphics& g)
{
    // The menu insets this component in its row: the text is inset from the
    // row's edges, as the items' texts are.
    look->drawPopupMenuQuestion (g, { -getX(), -getY(), getParentWidth(), getParentHeight() }, question);
}

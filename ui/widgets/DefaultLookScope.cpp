#include "DefaultLookScope.h"

namespace
{
int activeScopes = 0;
} // namespace

DefaultLookScope::DefaultLookScope()
{
    if (activeScopes++ > 0)
        return;

    base->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (popupBackground));
    base->setColour (juce::CaretComponent::caretColourId, juce::Colour (caret));
    base->setColour (juce::TextEditor::backgroundColourId, juce::Colour (textField));
    juce::LookAndFeel::setDefaultLookAndFeel (&base.get());

    // Fonts resolved before the base became the default would keep the
    // framework's typefaces: forget them.
    juce::Typeface::clearTypefaceCache();
}

DefaultLookScope::~DefaultLookScope()
{
    if (--activeScopes > 0)
        return;

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &base.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    juce::Typeface::clearTypefaceCache();
}

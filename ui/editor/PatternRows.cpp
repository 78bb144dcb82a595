#include "PatternRows.h"

#include "StateKeys.h"
#include "TreeBindings.h"

#include <utility>

namespace
{
template <size_t... index>
std::array<SnapButtonBase, sizeof...(index)> makeSlots (std::index_sequence<index...>)
{
    return { SnapButtonBase (static_cast<int> (index))... };
}

int clampToSlot (int index)
{
    return juce::jlimit (0, PatternRow::numSlots - 1, index);
}

// Which edges of each slot join a neighbour: the first and last slot of each
// line of six round their outer corners only.
int connectedEdgesOf (int slot)
{
    using B = juce::Button;

    switch (slot)
    {
        case 0: return B::ConnectedOnRight | B::ConnectedOnBottom;
        case 5: return B::ConnectedOnLeft | B::ConnectedOnBottom;
        case 6: return B::ConnectedOnRight | B::ConnectedOnTop;
        case 11: return B::ConnectedOnLeft | B::ConnectedOnTop;
        default: return B::ConnectedOnLeft | B::ConnectedOnRight;
    }
}
} // namespace

PatternRow::PatternRow() : slots (makeSlots (std::make_index_sequence<numSlots>()))
{
    for (int index = 0; index < numSlots; ++index)
    {
        auto& button = slot (index);
        addAndMakeVisible (button);
        button.setRadioGroupId (radioGroup);
        button.setClickingTogglesState (true);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (slotOn));
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (slotOff));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (slotTextOff));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (slotTextOn));
        button.setTooltip ("Select active pattern. Right click to access editing features.");
        button.onColour = juce::Colour (slotOn);
        button.onBrighten = slotOnBrighten;
        button.offColour = juce::Colour (slotOff);
        button.offBrighten = slotOffBrighten;
        button.setButtonText (juce::String (index + 1));
        button.getProperties().set (PropertyNames::index, index);
        button.onClick = [this, &button] { buttonClicked (&button); };
        button.setConnectedEdges (connectedEdgesOf (index));
    }
}

PatternRow::~PatternRow()
{
    stopTimer (selectionTimer);
    selectionSlider.getValueObject().removeListener (this);
}

void PatternRow::applyLook (juce::LookAndFeel* look)
{
    for (auto& button : slots)
        button.setLookAndFeel (look);
}

void PatternRow::bindToCurrentPattern (juce::ValueTree& mainTree, juce::UndoManager& undoManager)
{
    undo = &undoManager;
    attachSliderToTree (mainTree, &undoManager, StateKeys::currentPattern, 0.0f,
                        { 0.0, static_cast<double> (numSlots - 1), 1.0, 1.0 }, selectionSlider);
    selectionSlider.getValueObject().addListener (this);

    currentIndex = clampToSlot (static_cast<int> (selectionSlider.getValue()));
    slot (currentIndex).setToggleState (true, juce::dontSendNotification);
}

void PatternRow::buttonClicked (juce::Button* button)
{
    if (button == nullptr || !button->getToggleState())
        return;

    const int index = button->getProperties()[PropertyNames::index].toString().getIntValue();

    // The click is weighed against the selection as it is, not as the slots
    // show it: they follow a change from elsewhere (an undo, say) a moment
    // later, and a click on the slot that still looks selected then selects it.
    if (index == static_cast<int> (selectionSlider.getValueObject().getValue()) || index < 0)
        return;

    currentIndex = index;

    // The selection is an edit of its own, whatever came just before it.
    if (undo != nullptr)
        undo->beginNewTransaction();

    selectionSlider.setValue (index, juce::sendNotificationSync);
}

void PatternRow::sliderValueChanged (juce::Slider*)
{
    startTimer (selectionTimer, selectionDelayMs);
}

void PatternRow::valueChanged (juce::Value&)
{
    startTimer (selectionTimer, selectionDelayMs);
}

void PatternRow::timerCallback (int timerId)
{
    stopTimer (timerId);
    const int value = static_cast<int> (selectionSlider.getValueObject().getValue());

    // A value from outside the twelve slots (a damaged file) shows the last
    // slot rather than reaching past the row.
    if (value >= 0)
        showSelection (clampToSlot (value));
}

void PatternRow::showSelection (int index)
{
    if (index == currentIndex && slot (index).getToggleState())
        return;

    currentIndex = index;
    slot (index).setToggleState (true, juce::dontSendNotification);
}

PatternButton::PatternButton()
{
    applyLook (&look.get());
}

PatternButton::~PatternButton()
{
    applyLook (nullptr);
}

void PatternButton::resized()
{
    constexpr int pitch = 53;
    constexpr int width = 52;
    constexpr int height = 32;
    constexpr int secondLine = 33;

    for (int column = 0; column < numSlots / 2; ++column)
    {
        slot (column).setBounds (pitch * column, 0, width, height);
        slot (column + numSlots / 2).setBounds (pitch * column, secondLine, width, height);
    }
}

PatternButton2::PatternButton2()
{
    applyLook (&look.get());
}

PatternButton2::~PatternButton2()
{
    applyLook (nullptr);
}

void PatternButton2::resized()
{
    constexpr int keySize = 34;
    constexpr int whitePitch = 42;
    constexpr int blackOffset = 22;
    constexpr std::array<int, 7> whiteSlots { 0, 2, 4, 5, 7, 9, 11 };
    // Each black key sits over the white key to its lower left.
    constexpr std::array<std::pair<int, int>, 5> blackSlots { { { 1, 0 }, { 3, 2 }, { 6, 5 }, { 8, 7 }, { 10, 9 } } };

    for (size_t key = 0; key < whiteSlots.size(); ++key)
        slot (whiteSlots[key]).setBounds (whitePitch * static_cast<int> (key), keySize, keySize, keySize);

    for (const auto& [black, white] : blackSlots)
        slot (black).setBounds (slot (white).getX() + blackOffset, 0, keySize, keySize);
}

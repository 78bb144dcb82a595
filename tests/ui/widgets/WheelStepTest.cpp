// The wheel on the boxes that step through items, the combo boxes and the
// value boxes with steps: one item per notch in both directions, whatever delta
// the platform reports for a notch; a smooth scroll steps once per notch's
// worth of travel; a reversed wheel steps the way it is turned; the ends of the
// list or range stop it, disabled items are passed over and a box whose wheel
// is off does not move.
#include "HoverFadeWidgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr float x11Notch = 50.0f / 256.0f;
constexpr float windowsNotch = 60.0f / 256.0f;

struct Movement
{
    float deltaY;
    bool isSmooth = false;
    bool isReversed = false;
};

struct WheelCase
{
    const char* name;
    std::vector<Movement> movements;
    // After each movement: how many items the box has moved away from the user
    // (up the list, up the range) in all.
    std::vector<int> expectedItemsMoved;
};

void PrintTo (const WheelCase& wheelCase, std::ostream* out)
{
    *out << wheelCase.name;
}

std::vector<Movement> times (size_t count, Movement movement)
{
    return std::vector<Movement> (count, movement);
}

std::vector<Movement> followedBy (std::vector<Movement> movements, Movement last)
{
    movements.push_back (last);
    return movements;
}

const WheelCase wheelCases[] {
    { "X11NotchesUpThenDown", { { x11Notch }, { -x11Notch }, { -x11Notch } }, { 1, 0, -1 } },
    { "WindowsNotchesDown", times (6, { -windowsNotch }), { -1, -2, -3, -4, -5, -6 } },
    { "SmoothScrollUpThenBack",
      followedBy (times (8, { 0.03f, true }), { -0.2f, true }),
      { 0, 0, 0, 0, 0, 0, 1, 1, 0 } },
    { "ReversedWheelUpThenDown", { { -x11Notch, false, true }, { x11Notch, false, true } }, { 1, 0 } },
};

// Wheel movements over a component, each at a time of its own as the
// framework's events come.
class WheelOver
{
public:
    explicit WheelOver (juce::Component& over) : component (over) { }

    void move (const Movement& movement)
    {
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        const auto time = start + juce::RelativeTime::milliseconds (++count * 10);
        const juce::MouseEvent event (
            juce::Desktop::getInstance().getMainMouseSource(), centre, {}, juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component, &component, time,
            centre, time, 0, false);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = movement.deltaY;
        wheel.isSmooth = movement.isSmooth;
        wheel.isReversed = movement.isReversed;
        component.mouseWheelMove (event, wheel);
    }

private:
    juce::Component& component;
    const juce::Time start = juce::Time::getCurrentTime();
    juce::int64 count = 0;
};

// A box of 25 items, "0" to "24" (ids 1 to 25), the wheel on.
void fillItems (AniCombo& box)
{
    box.setBounds (0, 0, 92, 24);
    box.setScrollWheelEnabled (true);

    for (int id = 1; id <= 25; ++id)
        box.addItem (juce::String (id - 1), id);
}

// A value box of 0..24 in steps of 1, as the transposition box.
void makeSteppedBox (AniSlider& box)
{
    box.setBounds (0, 0, 105, 43);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setRange (0.0, 24.0, 1.0);
}

class WheelSteps : public testing::TestWithParam<WheelCase>
{
protected:
    // Turns the wheel over the box as the case says and checks, after each
    // movement, how many items the box has moved away from the user in all.
    void expectItemsMoved (juce::Component& box, const std::function<int()>& itemsMoved)
    {
        WheelOver wheel (box);

        for (size_t i = 0; i < GetParam().movements.size(); ++i)
        {
            wheel.move (GetParam().movements[i]);
            EXPECT_EQ (itemsMoved(), GetParam().expectedItemsMoved[i]) << "after movement " << i + 1;
        }
    }
};
} // namespace

TEST_P (WheelSteps, ComboBoxMovesOneItemPerNotch)
{
    AniCombo box;
    fillItems (box);
    box.setSelectedItemIndex (12, juce::dontSendNotification);
    expectItemsMoved (box, [&] { return 12 - box.getSelectedItemIndex(); });
}

TEST_P (WheelSteps, SteppedValueBoxMovesOneStepPerNotch)
{
    AniSlider box;
    makeSteppedBox (box);
    box.setValue (12.0, juce::dontSendNotification);
    expectItemsMoved (box, [&] { return juce::roundToInt (box.getValue()) - 12; });
}

INSTANTIATE_TEST_SUITE_P (Deltas, WheelSteps, testing::ValuesIn (wheelCases),
                          [] (const testing::TestParamInfo<WheelCase>& info) { return std::string (info.param.name); });

TEST (WheelStepEnds, TheEndsStopTheBoxesAndDisabledItemsArePassedOver)
{
    AniCombo list;
    fillItems (list);
    list.setItemEnabled (2, false);
    list.setSelectedItemIndex (0, juce::dontSendNotification);
    WheelOver overList (list);

    overList.move ({ x11Notch });
    EXPECT_EQ (list.getSelectedItemIndex(), 0) << "the first item stops it";
    overList.move ({ -x11Notch });
    EXPECT_EQ (list.getSelectedItemIndex(), 2) << "the disabled item 2 is passed over";

    list.setSelectedItemIndex (24, juce::dontSendNotification);
    overList.move ({ -x11Notch });
    EXPECT_EQ (list.getSelectedItemIndex(), 24) << "the last item stops it";

    AniSlider box;
    makeSteppedBox (box);
    box.setValue (24.0, juce::dontSendNotification);
    WheelOver overBox (box);
    overBox.move ({ x11Notch });
    EXPECT_EQ (box.getValue(), 24.0) << "the top of the range stops it";
    box.setValue (0.0, juce::dontSendNotification);
    overBox.move ({ -x11Notch });
    EXPECT_EQ (box.getValue(), 0.0) << "the bottom of the range stops it";

    AniCombo wheelOff;
    fillItems (wheelOff);
    wheelOff.setScrollWheelEnabled (false);
    wheelOff.setSelectedItemIndex (12, juce::dontSendNotification);
    WheelOver (wheelOff).move ({ -x11Notch });
    EXPECT_EQ (wheelOff.getSelectedItemIndex(), 12) << "a box whose wheel is off";
}

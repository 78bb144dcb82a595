#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Counts the wheel's movement over a box in whole notches, so that a box
// steps one item per notch whatever delta the platform reports for a notch
// (X11 reports 50/256, Windows 60/256: summed up against a fixed threshold,
// as the framework's combo box does, the first leaves a notch without a step
// and the second now and then makes two). Every movement of a notched wheel
// is one notch. A smooth scroll (a trackpad) makes one notch of each
// `smoothTravelPerNotch` it travels in one direction; turning back starts
// afresh. The direction is the one the framework's slider reads: the larger
// axis, turned round when the platform reports the wheel as reversed.
class WheelNotches
{
public:
    static constexpr float smoothTravelPerNotch = 50.0f / 256.0f;

    // The whole notches of one movement: positive away from the user,
    // negative towards. A movement reported twice (the same event time) counts
    // once.
    int take (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) noexcept;

private:
    float smoothTravel = 0.0f;
    juce::Time lastEventTime;
};

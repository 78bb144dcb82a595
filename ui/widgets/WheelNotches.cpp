/*
 * Turns each wheel event into a signed notch count, carrying a smooth scroll's leftover travel in
 * smoothTravel from one call to the next.
 */
#include "WheelNotches.h"

#include <cmath>

int WheelNotches::take (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) noexcept
{
    if (event.eventTime == lastEventTime)
        return 0;

    lastEventTime = event.eventTime;

    auto travel = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;

    if (wheel.isReversed)
        travel = -travel;

    if (!(travel > 0.0f || travel < 0.0f))
        return 0;

    if (!wheel.isSmooth)
    {
        smoothTravel = 0.0f;
        return travel > 0.0f ? 1 : -1;
    }

    if ((travel > 0.0f) != (smoothTravel > 0.0f))
        smoothTravel = 0.0f;

    smoothTravel += travel;
    // The cast truncates towards zero and keeps the sign: a travel of 0.5 gives 2 notches and
    // leaves about 0.11.
    const auto notches = static_cast<int> (smoothTravel / smoothTravelPerNotch);
    smoothTravel -= static_cast<float> (notches) * smoothTravelPerNotch;
    return notches;
}

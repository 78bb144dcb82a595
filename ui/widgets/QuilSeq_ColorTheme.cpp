#include "QuilSeq_ColorTheme.h"

namespace
{
// The colour of the step-lock buttons' off state is derived, not stored: the
// palette's grey brightened by 0.1 and made partly transparent.
constexpr int stepLockOffSource = 1;
constexpr float stepLockOffBrightening = 0.1f;
constexpr juce::uint8 stepLockOffAlpha = 115;
} // namespace

QuilSeq_ColorTheme::QuilSeq_ColorTheme()
    : colours { juce::Colour (0xff0d0d0d), juce::Colour (0xff3d4147), juce::Colour (0xff121212),
                juce::Colour (0xff27282c), juce::Colour (0xffffafe4), juce::Colour (0xffedaf91),
                juce::Colour (0xffffe484), juce::Colour (0xfff6c481), juce::Colour (0xff9be198),
                juce::Colour (0xff8dd0db), juce::Colour (0xff737fbc), juce::Colour(),
                juce::Colour (0xffddbefd), juce::Colour (0xffffbfbf), juce::Colour (0xffebe2b0),
                juce::Colour (0xffbafdb4) }
{
    colours[stepLockOff] = colours[stepLockOffSource].brighter (stepLockOffBrightening).withAlpha (stepLockOffAlpha);
}

juce::Colour QuilSeq_ColorTheme::laneColour (int lane) const noexcept
{
    return colours[static_cast<size_t> (laneA + juce::jlimit (0, 3, lane))];
}

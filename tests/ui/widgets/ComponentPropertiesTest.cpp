// The numbers widgets hand to their looks through component properties: the
// same value whether stored as a number or as its text, and 0 for what no
// drawing could use.
#include "ComponentProperties.h"

#include <gtest/gtest.h>

#include <limits>

TEST (ComponentProperties, NumbersReadTheSameStoredAsNumbersOrAsText)
{
    const juce::Identifier name ("fade");
    const struct
    {
        juce::var stored;
        double expected;
    } cases[] = {
        { 0.9f, static_cast<double> (0.9f) },
        { 1.0e-7f, static_cast<double> (1.0e-7f) },
        { juce::var (3), 3.0 },
        { juce::var (juce::int64 (-7)), -7.0 },
        { "0.25", 0.25 },
        { "2.5px", 2.5 },
        { "abc", 0.0 },
        { std::numeric_limits<double>::infinity(), 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0 },
    };

    for (const auto& c : cases)
    {
        juce::Component component;
        component.getProperties().set (name, c.stored);
        EXPECT_EQ (ComponentProperties::readNumber (component, name), c.expected) << c.stored.toString();

        juce::Component asText;
        asText.getProperties().set (name, c.stored.toString());

        if (std::isfinite (c.expected) && c.stored.isDouble())
            EXPECT_EQ (static_cast<float> (ComponentProperties::readNumber (asText, name)),
                       static_cast<float> (c.expected))
                << "its text form reads back as the same float";
    }

    juce::Component missing;
    EXPECT_EQ (ComponentProperties::readNumber (missing, name, 0.5), 0.5);
}

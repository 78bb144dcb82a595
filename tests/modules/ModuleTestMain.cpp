#include "PrivateHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The modules read the per-user settings file when an instance is created; the
// tests give them a home folder of their own.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const PrivateHome home;
    juce::ScopedJuceInitialiser_GUI juceSystem;
    return RUN_ALL_TESTS();
}

#include "NoDesktopFileDialog.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every file dialog the tests open is the framework's own.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const NoDesktopFileDialog noDesktopDialog;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

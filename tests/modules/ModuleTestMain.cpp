#include "NoDesktopFileDialog.h"
#include "PrivateHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The modules read the per-user settings file when an instance is created; the
// tests give them a home folder of their own. Every file dialog the modules
// open is the framework's own.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const PrivateHome home;
    const NoDesktopFileDialog noDesktopDialog;
    juce::ScopedJuceInitialiser_GUI juceSystem;
    return RUN_ALL_TESTS();
}

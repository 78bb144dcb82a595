#include "NoDesktopFileDialog.h"
#include "PrivateHome.h"
#include "PrivateWindowManager.h"
#include "PrivateXServer.h"
#include "XErrorTrap.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

// A test binary may ask for a screen of another size.
#ifndef QUENDRIL_TEST_SCREEN_WIDTH
#define QUENDRIL_TEST_SCREEN_WIDTH 3840
#endif

#ifndef QUENDRIL_TEST_SCREEN_HEIGHT
#define QUENDRIL_TEST_SCREEN_HEIGHT 2600
#endif

// QUENDRIL_TEST_X_WITHOUT_SHM=1 in the environment runs the tests on an X
// server without the shared-memory extension, as a remote display is.
static PrivateXServer::SharedMemory sharedMemoryAskedFor()
{
    const char* withoutShm = std::getenv ("QUENDRIL_TEST_X_WITHOUT_SHM");
    return withoutShm != nullptr && std::string_view (withoutShm) == "1" ? PrivateXServer::SharedMemory::withheld
                                                                         : PrivateXServer::SharedMemory::offered;
}

// Tests that put windows on a screen and move the pointer: each test
// process gets an X server of its own (by default large enough for the editor
// at twice its size), so parallel tests never share a pointer. The plug-in's
// settings file lives in a home folder of the process's own. Every file
// dialog the tests open is the framework's own, a window on that server.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    std::optional<PrivateXServer> server;

    if (!::testing::GTEST_FLAG (list_tests))
    {
        server.emplace (QUENDRIL_TEST_SCREEN_WIDTH, QUENDRIL_TEST_SCREEN_HEIGHT, sharedMemoryAskedFor());

        if (!server->isRunning())
        {
            std::fprintf (stderr, "cannot start a private X server: %s\n", server->failureReason().c_str());
            return 1;
        }
    }

    XErrorTrap::install();
    const PrivateHome home;
    const NoDesktopFileDialog noDesktopDialog;
    std::optional<PrivateWindowManager> windowManager;

    // A test binary whose windows must meet the keyboard focus as on a
    // desktop names the kind of window manager for its screen (openbox,
    // fluxbox) in QUENDRIL_TEST_WINDOW_MANAGER.
#ifdef QUENDRIL_TEST_WINDOW_MANAGER
    if (server.has_value())
    {
        windowManager.emplace (PrivateWindowManager::Kind::QUENDRIL_TEST_WINDOW_MANAGER);

        if (!windowManager->isRunning())
        {
            std::fprintf (stderr, "cannot start a window manager: %s\n", windowManager->failureReason().c_str());
            return 1;
        }
    }
#endif

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juceSystem;
        result = RUN_ALL_TESTS();
    }

    return result;
}

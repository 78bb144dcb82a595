#pragma once

#include <string>
#include <sys/types.h>

// A window manager (Debian's openbox) on the display in DISPLAY, for tests
// whose windows must meet the keyboard focus as on a user's desktop: a window
// manager moves the display's focus to each window it maps and back when that
// window goes, which a bare X server never does. The object returns once the
// window manager manages the screen (it has announced itself on the root
// window), and stops it when it goes.
class PrivateWindowManager
{
public:
    PrivateWindowManager();
    ~PrivateWindowManager();

    PrivateWindowManager (const PrivateWindowManager&) = delete;
    PrivateWindowManager& operator= (const PrivateWindowManager&) = delete;

    bool isRunning() const noexcept { return process > 0 && failure.empty(); }
    const std::string& failureReason() const noexcept { return failure; }

private:
    bool waitUntilManaging();

    pid_t process = -1;
    std::string failure;
};

#pragma once

#include <string>
#include <sys/types.h>

// A window manager on the display in DISPLAY, for tests whose windows must
// meet the keyboard focus as on a user's desktop: a window manager moves the
// display's focus to each window it maps and back when that window goes, which
// a bare X server never does. The object returns once the window manager
// manages the screen (it has announced itself on the root window), and stops
// it when it goes.
class PrivateWindowManager
{
public:
    // Debian's window managers that tests run.
    enum class Kind
    {
        // Focuses and raises a window at a press of any button.
        openbox,
        // Focuses and raises a window at a press of the left button only, and
        // raises the window that has the keyboard focus a moment (250 ms)
        // after it got it.
        fluxbox
    };

    explicit PrivateWindowManager (Kind kind);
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

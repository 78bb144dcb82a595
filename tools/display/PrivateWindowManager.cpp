#include "PrivateWindowManager.h"

#include "DisplayConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int startTimeoutMs = 30000;
// How often the wait looks whether the window manager has quit instead.
constexpr int exitCheckMs = 200;

// The window that a property of type WINDOW on `window` names; 0 when there is
// none.
Window windowProperty (Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    if (XGetWindowProperty (display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining,
                            &data)
        != Success)
        return 0;

    Window named = 0;

    if (type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
        named = static_cast<Window> (*reinterpret_cast<unsigned long*> (data));

    if (data != nullptr)
        XFree (data);

    return named;
}

// A window manager that manages the screen names its own window on the root
// window, and that window names itself (EWMH's _NET_SUPPORTING_WM_CHECK).
bool announcedOnRoot (Display* display, Atom check)
{
    const auto supporting = windowProperty (display, DefaultRootWindow (display), check);
    return supporting != 0 && windowProperty (display, supporting, check) == supporting;
}
} // namespace

PrivateWindowManager::PrivateWindowManager (Kind kind)
{
    const char* const program = kind == Kind::openbox ? "openbox" : "fluxbox";

    const pid_t child = fork();

    if (child == 0)
    {
        // Ends with the test process, also one that crashed.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        const int devNull = ::open ("/dev/null", O_WRONLY);

        if (devNull >= 0)
        {
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);
        }

        // No session manager for openbox; fluxbox has none.
        if (kind == Kind::openbox)
            execlp (program, program, "--sm-disable", static_cast<char*> (nullptr));
        else
            execlp (program, program, static_cast<char*> (nullptr));

        _exit (127);
    }

    if (child < 0)
    {
        failure = "cannot start a process for the window manager";
        return;
    }

    process = child;

    if (!waitUntilManaging())
        failure = std::string (program) + " did not manage the screen (is the " + program + " package installed?)";
}

PrivateWindowManager::~PrivateWindowManager()
{
    // The display goes with the test process: the window manager has nothing
    // to put back. Asked to quit, fluxbox makes display calls from inside its
    // signal handler, which hang for good when the signal came during another
    // display call of its own.
    if (process > 0)
    {
        kill (process, SIGKILL);
        waitpid (process, nullptr, 0);
    }
}

// Waits for the root window's property to change until the window manager has
// announced itself, or has quit, or the time for its start has run out.
bool PrivateWindowManager::waitUntilManaging()
{
    const auto display = openDisplay();

    if (display == nullptr)
        return false;

    const Atom check = XInternAtom (display.get(), "_NET_SUPPORTING_WM_CHECK", False);
    XSelectInput (display.get(), DefaultRootWindow (display.get()), PropertyChangeMask);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (startTimeoutMs);

    while (!announcedOnRoot (display.get(), check))
    {
        if (waitpid (process, nullptr, WNOHANG) == process)
        {
            process = -1;
            return false;
        }

        if (std::chrono::steady_clock::now() > deadline)
            return false;

        pollfd events { ConnectionNumber (display.get()), POLLIN, 0 };
        poll (&events, 1, exitCheckMs);

        while (XPending (display.get()) > 0)
        {
            XEvent ignored;
            XNextEvent (display.get(), &ignored);
        }
    }

    return true;
}

#include "PrivateXServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int startTimeoutMs = 30000;

// Reads the display number the server writes when it is ready to accept
// connections; empty when it does not within the timeout.
std::string readDisplayNumber (int fd)
{
    std::string number;
    pollfd pending { fd, POLLIN, 0 };

    while (poll (&pending, 1, startTimeoutMs) > 0)
    {
        char c = 0;

        if (read (fd, &c, 1) != 1)
            break;

        if (c == '\n')
            return number;

        number += c;
    }

    return {};
}
} // namespace

PrivateXServer::PrivateXServer (int width, int height)
{
    if (const char* current = std::getenv ("DISPLAY"))
    {
        previousDisplay = current;
        hadDisplay = true;
    }

    int pipeEnds[2] = { -1, -1 };

    if (pipe (pipeEnds) != 0)
    {
        failure = "cannot create a pipe";
        return;
    }

    const std::string screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    const std::string fd = std::to_string (pipeEnds[1]);
    serverProcess = fork();

    if (serverProcess == 0)
    {
        close (pipeEnds[0]);
        const int devNull = ::open ("/dev/null", O_WRONLY);

        if (devNull >= 0)
        {
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);
        }

        execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                "-noreset", static_cast<char*> (nullptr));
        _exit (127);
    }

    close (pipeEnds[1]);

    if (serverProcess < 0)
    {
        close (pipeEnds[0]);
        failure = "cannot fork";
        return;
    }

    const auto number = readDisplayNumber (pipeEnds[0]);
    close (pipeEnds[0]);

    if (number.empty())
    {
        failure = "Xvfb did not start (is the xvfb package installed?)";
        kill (serverProcess, SIGTERM);
        waitpid (serverProcess, nullptr, 0);
        serverProcess = -1;
        return;
    }

    display = ":" + number;
    setenv ("DISPLAY", display.c_str(), 1);
}

PrivateXServer::~PrivateXServer()
{
    if (serverProcess > 0)
    {
        kill (serverProcess, SIGTERM);
        waitpid (serverProcess, nullptr, 0);
    }

    if (hadDisplay)
        setenv ("DISPLAY", previousDisplay.c_str(), 1);
    else
        unsetenv ("DISPLAY");
}

#include "PrivateXServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int startTimeoutMs = 30000;
constexpr int firstDisplayNumber = 200;
constexpr int lastDisplayNumber = 29999;
constexpr int maximumAttempts = 20;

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

PrivateXServer::PrivateXServer (int width, int height, SharedMemory sharedMemory)
{
    if (const char* current = std::getenv ("DISPLAY"))
    {
        previousDisplay = current;
        hadDisplay = true;
    }

    // Display numbers from a high range: a program without DISPLAY may fall
    // back to :0 and must not meet this server there.
    std::mt19937 random (static_cast<unsigned> (getpid()) ^ static_cast<unsigned> (time (nullptr)));
    std::uniform_int_distribution<int> numbers (firstDisplayNumber, lastDisplayNumber);

    for (int attempt = 0; attempt < maximumAttempts && display.empty(); ++attempt)
        start (numbers (random), width, height, sharedMemory);

    if (display.empty())
        failure = "Xvfb did not start (is the xvfb package installed?)";
    else
        setenv ("DISPLAY", display.c_str(), 1);
}

// Starts the server on one display number; it writes the number to the pipe
// once it accepts connections, and exits at once when the number is taken.
void PrivateXServer::start (int number, int width, int height, SharedMemory sharedMemory)
{
    int pipeEnds[2] = { -1, -1 };

    if (pipe (pipeEnds) != 0)
        return;

    const std::string name = ":" + std::to_string (number);
    const std::string screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    const std::string fd = std::to_string (pipeEnds[1]);
    std::vector<const char*> arguments { "Xvfb", name.c_str(),   "-displayfd", fd.c_str(), "-screen",
                                         "0",    screen.c_str(), "-nolisten",  "tcp",      "-noreset" };

    if (sharedMemory == SharedMemory::withheld)
        arguments.insert (arguments.end(), { "-extension", "MIT-SHM" });

    arguments.push_back (nullptr);
    const pid_t child = fork();

    if (child == 0)
    {
        close (pipeEnds[0]);
        const int devNull = ::open ("/dev/null", O_WRONLY);

        if (devNull >= 0)
        {
            dup2 (devNull, STDOUT_FILENO);
            dup2 (devNull, STDERR_FILENO);
        }

        execvp ("Xvfb", const_cast<char* const*> (arguments.data()));
        _exit (127);
    }

    close (pipeEnds[1]);

    if (child < 0)
    {
        close (pipeEnds[0]);
        return;
    }

    const auto written = readDisplayNumber (pipeEnds[0]);
    close (pipeEnds[0]);

    if (written != std::to_string (number))
    {
        kill (child, SIGTERM);
        waitpid (child, nullptr, 0);
        return;
    }

    serverProcess = child;
    display = name;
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

#pragma once

#include <string>
#include <sys/types.h>

// A virtual X server (Xvfb) of the process's own, for windows that must not
// meet another program's pointer: each test process that clicks with real
// pointer events gets one, on a free display number of a high range. DISPLAY
// points to it while the object lives, and the server is stopped when it goes.
class PrivateXServer
{
public:
    // Whether the server offers the shared-memory extension (MIT-SHM), which a
    // remote display or a container's usually lacks: without it, every paint
    // travels through the display connection's socket.
    enum class SharedMemory
    {
        offered,
        withheld
    };

    PrivateXServer (int width, int height, SharedMemory sharedMemory = SharedMemory::offered);
    ~PrivateXServer();

    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;

    bool isRunning() const noexcept { return serverProcess > 0 && !display.empty(); }
    // ":N", or empty when the server could not be started.
    const std::string& displayName() const noexcept { return display; }
    const std::string& failureReason() const noexcept { return failure; }

private:
    void start (int number, int width, int height, SharedMemory sharedMemory);

    pid_t serverProcess = -1;
    std::string display;
    std::string previousDisplay;
    bool hadDisplay = false;
    std::string failure;
};

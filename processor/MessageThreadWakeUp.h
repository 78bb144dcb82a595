#pragma once

#include <atomic>
#include <functional>
#include <memory>

// Runs a callback on the message thread soon after any thread asks for it, and
// costs nothing while nobody asks. The asking side takes no lock and allocates
// nothing, so the audio thread may ask: it writes to an event descriptor that
// the message loop watches, at most once until the callback has run.
class MessageThreadWakeUp
{
public:
    // Message thread.
    explicit MessageThreadWakeUp (std::function<void()> onWake);
    ~MessageThreadWakeUp();

    MessageThreadWakeUp (const MessageThreadWakeUp&) = delete;
    MessageThreadWakeUp& operator= (const MessageThreadWakeUp&) = delete;

    // Any thread; never blocks or allocates.
    void request() noexcept;

private:
    void handleWake();

    std::shared_ptr<MessageThreadWakeUp*> self = std::make_shared<MessageThreadWakeUp*> (this);
    int eventDescriptor = -1;
    std::atomic<bool> requested { false };
    std::function<void()> callback;
};

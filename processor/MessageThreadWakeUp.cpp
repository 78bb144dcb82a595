#include "MessageThreadWakeUp.h"

#include <juce_events/juce_events.h>

#include <sys/eventfd.h>
#include <unistd.h>

MessageThreadWakeUp::MessageThreadWakeUp (std::function<void()> onWake)
    : eventDescriptor (eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC)), callback (std::move (onWake))
{
    jassert (eventDescriptor >= 0);

    if (eventDescriptor >= 0)
    {
        // The loop may still call a callback it collected before this object
        // went (another callback of the same turn may delete it): the callback
        // holds the object only weakly.
        juce::LinuxEventLoop::registerFdCallback (eventDescriptor,
                                                  [weakSelf = std::weak_ptr<MessageThreadWakeUp*> (self)] (int)
                                                  {
                                                      if (const auto strongSelf = weakSelf.lock())
                                                          (*strongSelf)->handleWake();
                                                  });
    }
}

MessageThreadWakeUp::~MessageThreadWakeUp()
{
    if (eventDescriptor < 0)
        return;

    juce::LinuxEventLoop::unregisterFdCallback (eventDescriptor);
    close (eventDescriptor);
}

void MessageThreadWakeUp::request() noexcept
{
    if (eventDescriptor < 0 || requested.exchange (true, std::memory_order_acq_rel))
        return;

    const eventfd_t one = 1;
    [[maybe_unused]] const auto written = write (eventDescriptor, &one, sizeof (one));
}

void MessageThreadWakeUp::handleWake()
{
    eventfd_t count = 0;
    [[maybe_unused]] const auto read = ::read (eventDescriptor, &count, sizeof (count));

    // Cleared before the callback runs: whatever is asked for from here on
    // wakes the loop again, and what was asked before is seen by the callback.
    // The exchange reads what the last request wrote, so that request's
    // writes before it are visible here.
    requested.exchange (false, std::memory_order_acq_rel);
    callback();
}

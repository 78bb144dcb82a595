/*
 * Asks a VST2 host directly for its time information through the stored callback, and reads the
 * recording and playing flags from it.
 */
#include "Vst2HostTransport.h"

// The free VST2 headers carry notes to their authors as #warning lines.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
#include <pluginterfaces/vst2.x/aeffectx.h>
#pragma GCC diagnostic pop

void Vst2HostTransport::setHostCallback (HostCallback&& callback)
{
    host = std::move (callback);
}

bool Vst2HostTransport::recordsWithoutPlaying() const noexcept
{
    if (host == nullptr)
        return false;

    // The host returns a pointer to its time information as the callback's integer result, or null
    // when it has none.
    const auto* time = reinterpret_cast<const VstTimeInfo*> (host (audioMasterGetTime, 0, 0, nullptr, 0.0f));

    if (time == nullptr)
        return false;

    return (time->flags & kVstTransportRecording) != 0 && (time->flags & kVstTransportPlaying) == 0;
}

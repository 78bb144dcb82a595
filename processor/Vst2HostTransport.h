#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// What a VST2 host says of its own transport. The framework's VST2 client
// reports a host that records as playing, also while its transport stands: a
// record pre-roll (one block flagged recording, not playing, at the start
// position), or record mode armed while stopped. Asked directly, the host tells
// the two apart.
class Vst2HostTransport
{
public:
    using HostCallback = std::function<juce::VSTCallbackHandler::VstHostCallbackType>;

    // Once, before processing starts; a VST3 plug-in never gets one.
    void setHostCallback (HostCallback&& callback);

    // Audio thread: whether the host records without playing. Never blocks or
    // allocates; false without a VST2 host.
    bool recordsWithoutPlaying() const noexcept;

private:
    HostCallback host;
};

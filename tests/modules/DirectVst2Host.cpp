/*
 * Loads a VST2 module with dlopen, creates its effect through VSTPluginMain and drives it
 * directly, with every buffer, MIDI event and the time info reserved in the constructor. The
 * instance pointer goes into the effect's resvd1, so the static callback answerModule can pass the
 * module's calls to answer, which counts note-ons and automation and serves the time info. Each
 * processBlock fills the time from the running sample position, passes the queued note-ons, calls
 * processReplacing and empties the queue. Blocks must not exceed the maximum size the channels
 * were sized for.
 */
#include "DirectVst2Host.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <array>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <vector>

struct DirectVst2Host::Storage
{
    // VstEvents, with room for a block's events.
    struct Events
    {
        int numEvents = 0;
        VstIntPtr reserved = 0;
        std::array<VstEvent*, maximumEventsPerBlock> events {};
    };

    // Each VstMidiEvent is tied to its slot in input.events once, in the constructor. addNoteOn
    // then only fills in the fields and raises numEvents.
    std::array<VstMidiEvent, maximumEventsPerBlock> midiEvents {};
    Events input;
    VstTimeInfo time {};
    std::vector<std::vector<float>> channels;
    std::vector<float*> inputs;
    std::vector<float*> outputs;
};

DirectVst2Host::DirectVst2Host (const std::string& modulePath, double rate, int maximumBlock)
    : sampleRate (rate), maximumBlockSize (maximumBlock), storage (std::make_unique<Storage>())
{
    // RTLD_NOW resolves every symbol at load, so a missing symbol fails here rather than in the
    // middle of a block. Each early return leaves effect null, which makes isLoaded false.
    library = dlopen (modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return;

    using EntryPoint = AEffect* (*) (audioMasterCallback);
    const auto entryPoint = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));

    if (entryPoint == nullptr)
        return;

    effect = entryPoint (&DirectVst2Host::answerModule);

    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        effect = nullptr;
        return;
    }

    // Until this is set, answerModule treats every call as coming from a module without an
    // instance.
    effect->resvd1 = reinterpret_cast<VstIntPtr> (this);

    const auto numChannels = static_cast<size_t> (effect->numInputs + effect->numOutputs);
    storage->channels.assign (numChannels, std::vector<float> (static_cast<size_t> (maximumBlockSize)));

    // The first numInputs channels become inputs and the rest become outputs. With 2 in and 2 out,
    // channels 0 and 1 feed the inputs and channels 2 and 3 take the outputs.
    for (size_t channel = 0; channel < numChannels; ++channel)
        (channel < static_cast<size_t> (effect->numInputs) ? storage->inputs : storage->outputs)
            .push_back (storage->channels[channel].data());

    for (size_t i = 0; i < storage->midiEvents.size(); ++i)
    {
        auto& event = storage->midiEvents[i];
        event.type = kVstMidiType;
        event.byteSize = sizeof (VstMidiEvent);
        storage->input.events[i] = reinterpret_cast<VstEvent*> (&event);
    }

    auto& time = storage->time;
    time.sampleRate = sampleRate;
    time.tempo = tempo;
    time.timeSigNumerator = 4;
    time.timeSigDenominator = 4;
    time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;

    // The order is open, then sample rate and block size, then resume, so the module is running
    // before the first processBlock.
    dispatch (effOpen);
    dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
    dispatch (effSetBlockSize, 0, maximumBlockSize);
    dispatch (effMainsChanged, 0, 1);
}

DirectVst2Host::~DirectVst2Host()
{
    if (effect != nullptr)
    {
        // Suspend and close come before dlclose, because the effect's code lives in the library.
        dispatch (effMainsChanged, 0, 0);
        dispatch (effClose);
    }

    if (library != nullptr)
        dlclose (library);
}

// Needs a non-null effect. The default arguments let most calls pass only an opcode.
long DirectVst2Host::dispatch (int opcode, int index, long value, void* pointer, float option)
{
    return effect->dispatcher (effect, opcode, index, value, pointer, option);
}

long DirectVst2Host::answerModule (AEffect* caller, int opcode, int index, long value, void* pointer, float)
{
    // The module asks for the host's version before it has an instance.
    if (caller == nullptr || caller->resvd1 == 0)
        return opcode == audioMasterVersion ? kVstVersion : 0;

    return reinterpret_cast<DirectVst2Host*> (caller->resvd1)->answer (opcode, index, value, pointer);
}

long DirectVst2Host::answer (int opcode, int index, long value, void* pointer)
{
    switch (opcode)
    {
        case audioMasterCanDo:
        {
            const auto* what = static_cast<const char*> (pointer);
            return onSizeWindow != nullptr && what != nullptr && std::strcmp (what, "sizeWindow") == 0 ? 1 : 0;
        }
        case audioMasterSizeWindow:
            if (onSizeWindow == nullptr)
                return 0;

            onSizeWindow (index, static_cast<int> (value));
            return 1;
        case audioMasterVersion: return kVstVersion;
        case audioMasterAutomate: noteValueTold(); return 0;
        // The module reads the reserved time info through this pointer, and processBlock refreshes
        // it for each block.
        case audioMasterGetTime: return reinterpret_cast<long> (&storage->time);
        case audioMasterGetSampleRate: return static_cast<long> (sampleRate);
        case audioMasterGetBlockSize: return maximumBlockSize;
        case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
        case audioMasterProcessEvents:
        {
            const auto* events = static_cast<const VstEvents*> (pointer);

            for (int i = 0; i < events->numEvents; ++i)
            {
                const auto* event = events->events[i];

                if (event->type != kVstMidiType)
                    continue;

                const auto* data = reinterpret_cast<const VstMidiEvent*> (event)->midiData;

                // Only note-ons with a nonzero velocity are counted, since in MIDI a status of
                // 0x9n with velocity 0 is a note-off.
                if ((data[0] & 0xf0) == 0x90 && data[2] > 0)
                    noteSent (data[1]);
            }

            return 1;
        }
        default: return 0;
    }
}

bool DirectVst2Host::openEditor (unsigned long parentWindow)
{
    return dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parentWindow)) != 0;
}

std::optional<std::pair<int, int>> DirectVst2Host::editorSize()
{
    ERect* rect = nullptr;
    // The module writes a pointer to its own rectangle. It stays null when the module gives none.
    dispatch (effEditGetRect, 0, 0, &rect);

    if (rect == nullptr)
        return std::nullopt;

    return std::pair<int, int> (rect->right - rect->left, rect->bottom - rect->top);
}

void DirectVst2Host::editorIdle()
{
    dispatch (effEditIdle);
}

void DirectVst2Host::closeEditor()
{
    dispatch (effEditClose);
}

void DirectVst2Host::setState (const void* chunk, std::size_t size)
{
    dispatch (effSetChunk, 0, static_cast<long> (size), const_cast<void*> (chunk));
}

void DirectVst2Host::addNoteOn (int sampleOffset, int note)
{
    auto& input = storage->input;

    // Once the queue is full, further notes for this block are dropped.
    if (input.numEvents == maximumEventsPerBlock)
        return;

    auto& event = storage->midiEvents[static_cast<size_t> (input.numEvents++)];
    event.deltaFrames = sampleOffset;
    // A note-on on MIDI channel 1 at velocity 100.
    event.midiData[0] = 0x90;
    event.midiData[1] = static_cast<unsigned char> (note);
    event.midiData[2] = 100;
}

// A VST2 host automates by setting the value just before the block.
void DirectVst2Host::addParameterChange (int parameterIndex, float value)
{
    effect->setParameter (effect, parameterIndex, value);
}

void DirectVst2Host::processBlock (int numSamples)
{
    auto& time = storage->time;
    time.samplePos = static_cast<double> (samplePosition);
    // At 48 kHz a beat is 24000 samples, so sample 132000 is ppq 5.5, and its bar starts at beat
    // 4.
    time.ppqPos = time.samplePos / samplesPerBeat (sampleRate);
    time.barStartPos = std::floor (time.ppqPos / 4.0) * 4.0;

    // The events go first so that they apply to the block processed next.
    dispatch (effProcessEvents, 0, 0, &storage->input);
    effect->processReplacing (effect, storage->inputs.data(), storage->outputs.data(), numSamples);

    storage->input.numEvents = 0;
    samplePosition += numSamples;
}

std::size_t DirectVst2Host::readState()
{
    void* chunk = nullptr;
    // Returns the chunk size the dispatcher reports; the chunk pointer itself is not read.
    return static_cast<std::size_t> (dispatch (effGetChunk, 0, 0, &chunk));
}

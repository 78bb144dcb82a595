#pragma once

#include "DirectModuleHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct AEffect;

// The VST2 module loaded and driven through its entry point and its AEffect,
// answering the module's calls back itself: the framework's VST2 hosting would
// take a lock of its own on the audio thread to collect the module's MIDI.
class DirectVst2Host : public DirectModuleHost
{
public:
    // Loads, opens and resumes an instance; isLoaded says whether that worked.
    DirectVst2Host (const std::string& modulePath, double sampleRate, int maximumBlockSize);
    ~DirectVst2Host() override;

    bool isLoaded() const noexcept { return effect != nullptr; }

    // The plug-in's own state chunk, as its getStateInformation writes it.
    void setState (const void* chunk, std::size_t size);

    // The editor, as a host embeds it in a window of its own (an X window id).
    bool openEditor (unsigned long parentWindow);
    // The editor's size as the module answers effEditGetRect.
    std::optional<std::pair<int, int>> editorSize();
    void editorIdle();
    void closeEditor();
    // Called when the module asks the host to size the editor's window; the
    // host says it can size windows while this is set.
    std::function<void (int width, int height)> onSizeWindow;

    void addNoteOn (int sampleOffset, int note) override;
    void addParameterChange (int parameterIndex, float value) override;
    void processBlock (int numSamples) override;
    std::size_t readState() override;

private:
    struct Storage;

    static long answerModule (AEffect* caller, int opcode, int index, long value, void* pointer, float option);
    long answer (int opcode, int index, long value, void* pointer);
    long dispatch (int opcode, int index = 0, long value = 0, void* pointer = nullptr, float option = 0.0f);

    void* library = nullptr;
    AEffect* effect = nullptr;
    double sampleRate;
    int maximumBlockSize;
    long long samplePosition = 0;
    std::unique_ptr<Storage> storage;
};

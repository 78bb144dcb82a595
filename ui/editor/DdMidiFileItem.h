#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The drag source of the MIDI-file export. A press (any button) writes the
// last rendered sequence as the Standard MIDI File "file.mid" into this user's
// private folder under the temporary folder and starts an operating-system
// drag of it, which the user drops onto a track of the host. The drag starts
// only once the file is complete; a failed write starts none, leaves no
// partial file, and the editor tells why. The item fades on hover, takes an
// accent while pressed and is dimmed while disabled.
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient,
                       public juce::Timer
{
public:
    static constexpr juce::uint32 background = 0xff27282c;
    static constexpr juce::uint32 backgroundDisabled = 0x0affffff;
    static constexpr juce::uint32 backgroundPressed = 0xff737fbc;
    static constexpr juce::uint32 iconEnabled = 0xffcccccc;
    static constexpr juce::uint32 iconDisabled = 0x1acccccc;
    static constexpr juce::uint32 iconPressed = 0xff1a1b1e;
    static constexpr float corner = 2.0f;
    static constexpr int iconSize = 16;
    static constexpr int fadeIntervalMs = 20;
    static constexpr const char* fileName = "file.mid";

    DdMidiFileItem();
    ~DdMidiFileItem() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback() override;

    // Where a press writes the file: "file.mid" in the private export folder;
    // an empty File when that folder cannot be made safe.
    static juce::File exportFile();

    // Writes the sequence to the file and, only when it was written whole,
    // starts the drag; returns whether the drag was started. A failed write
    // is told in the editor's message window.
    bool exportAndDrag (const juce::MidiMessageSequence& sequence, const juce::File& file);
    // Writes the export; the reason when it could not be written whole.
    static juce::Result writeExport (const juce::MidiMessageSequence& sequence, const juce::File& file);

    // Starts the operating-system drag of a written file (replaceable so that a
    // test can watch it); returns whether a drag started.
    std::function<bool (const juce::File&)> startDrag;

    // The fill colour of the background and of the icon, as drawn.
    juce::Colour backgroundColour() const;
    juce::Colour iconColour() const;
    const juce::Path& getIcon() const noexcept { return icon; }

    // The four-way arrow: two crossing strokes, an open arrowhead on each end,
    // inside the box 2..18 x 3..19.
    static juce::Path makeIcon();

private:
    void showEnablement();
    juce::MidiMessageSequence renderedSequence() const;

    juce::Path icon;
    juce::DrawablePath backgroundShape;
    juce::DrawablePath iconShape;
    int fadeOut = 0;
    float fadeProgress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};

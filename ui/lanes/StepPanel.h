#pragma once

#include "CtrlPanel.h"
#include "CtrlPanel2.h"
#include "DeferredCalls.h"
#include "Mbutton.h"
#include "Mslider.h"
#include "PlayheadPoller.h"
#include "StepSizeFlag.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;

// One lane row of a step section: the lane switches on the left, the lane's 16
// cells (on/off cells for GATE and HOLD, value cells otherwise), the lane strip
// on the right, and the step-size flag over the cells. It binds its children to
// the lane's properties and parameters, lights the cell its engine row plays,
// shows the flag and the step-lock buttons while the pointer is over the row,
// and passes the step rows' hover highlights to its section.
class StepPanel : public juce::Component, private juce::MultiTimer
{
public:
    // Command ids the step rows post: place the flag on cell id - 1000.
    static constexpr int placeFlagCommand = 1000;
    static constexpr int lastFlagCommand = 1999;

    enum TimerId
    {
        hoverWatchTimer = 0,
        flagSnapTimer = 1
    };

    static constexpr int hoverWatchMs = 100;
    static constexpr int flagSnapMs = 10;
    static constexpr int defaultValueDelayMs = 500;
    static constexpr float backgroundCorner = 2.0f;

    StepPanel (int section, int lane, juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree,
               juce::UndoManager& undoManager, GlobalData& globalData, bool valueRow, bool pitchRow);
    ~StepPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void handleCommandMessage (int commandId) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent&) override { }

    // Sets the lane length the cells show. A change the user made with Shift
    // held (and Ctrl not) gives the section's other lanes the same length first.
    void setLastStep (int lastIndex, bool userChange = false);
    void placeStepSizeFlag (int step);
    void randomizeOrReset (bool reset, float value);
    void updateDefaultValue();
    void showStepLockButtons (bool show);
    // Shows the flags of the section's other lanes, each on its lane's last
    // step, or hides them.
    void showOtherLaneSizeFlags (bool show);
    void highlightLane (int lane);
    void highlightStepColumn (int step);

    // Lights the cell the engine plays when the engine has moved this row's
    // playhead since the last look (the playhead clock calls it every 40 ms
    // while playheads move); returns whether it moved.
    bool pollPlayhead();
    // The next move of this lane's playheads wakes the playhead clock.
    void armPlayheadWake() noexcept;

    int getSection() const noexcept { return section; }
    int getLane() const noexcept { return lane; }
    Mbutton* getStepButtons() noexcept { return stepButtons.get(); }
    Mslider* getStepSliders() noexcept { return stepSliders.get(); }
    CtrlPanel& getLaneSwitches() noexcept { return ctrlPanel; }
    CtrlPanel2& getLaneStrip() noexcept { return ctrlPanel2; }
    StepSizeFlag& getStepSizeFlag() noexcept { return stepSizeFlag; }
    const juce::Array<juce::Rectangle<int>>& getCellBounds() const noexcept { return cellBounds; }
    int getPlayheadIndex() const;

private:
    void timerCallback (int timerId) override;
    void hoverWatch();
    void applySnappedCell();
    juce::Rectangle<int> cellOrOffView (int step) const;
    void showFlagOnLastStep (bool show);
    StepRow& stepRow();

    Shared<QuilSeq_ColorTheme> colourTheme;
    Shared<PlayheadPoller> playheadClock;
    const int section;
    const int lane;
    CtrlPanel ctrlPanel;
    CtrlPanel2 ctrlPanel2;
    std::unique_ptr<Mbutton> stepButtons;
    std::unique_ptr<Mslider> stepSliders;
    juce::Array<juce::Rectangle<int>> cellBounds;
    StepSizeFlag stepSizeFlag;
    juce::ComponentDragger flagDragger;
    // The two strips' background, painted by the panel itself: a repaint of
    // step cells (opaque) then paints nothing of the panel.
    juce::Path background;
    GlobalData& globalData;
    juce::ValueTree mainTree;
    DeferredCalls deferred;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepPanel)
};

// The tooltip line: which component's tooltip it shows.
#include "TooltipComponent.h"
#include "WidgetTestSupport.h"

namespace
{
struct TipTarget : public juce::Component, public juce::SettableTooltipClient
{
};

// Counts the text changes its listeners would hear of.
struct ChangeCounter : public juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++changes; }
    int changes = 0;
};
} // namespace

using TooltipLine = WidgetTest;

TEST_F (TooltipLine, ShowsTheTooltipOfClientsThatNoModalComponentBlocks)
{
    TooltipComponent line;
    EXPECT_EQ (line.getName(), "tooltip");
    EXPECT_TRUE (line.getText().isEmpty());

    TipTarget button;
    button.setTooltip ("Reset all Step Locks in the corresponding lane");
    juce::Component plain;

    EXPECT_EQ (line.getTipFor (&button), "Reset all Step Locks in the corresponding lane");
    EXPECT_EQ (line.getTipFor (&plain), "");
    EXPECT_EQ (line.getTipFor (nullptr), "");

    juce::Component dialog;
    dialog.enterModalState (false);
    EXPECT_EQ (line.getTipFor (&button), "") << "behind a modal dialog";
    dialog.exitModalState (0);
    EXPECT_EQ (line.getTipFor (&button), "Reset all Step Locks in the corresponding lane");
}

// Without a pointer over any component the line is empty, and it changes its
// text without telling its listeners.
TEST_F (TooltipLine, PollEmptiesTheLineQuietly)
{
    TooltipComponent line;
    ChangeCounter counter;
    line.addListener (&counter);
    line.setText ("stale", juce::dontSendNotification);

    line.poll();
    EXPECT_TRUE (line.getText().isEmpty());
    line.poll();
    EXPECT_EQ (counter.changes, 0);
    line.removeListener (&counter);
}

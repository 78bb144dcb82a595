// The about window over the blurred snapshot of the editor.
#include "EditorHarness.h"

TEST (AboutWindow, OpensCentredAtTheEditorsScaleOverABlurredSnapshot)
{
    for (const float stored : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (stored);
        EditorHarness harness (stored);
        auto& editor = harness.openAndSettle();
        const int width = editor.getWidth();

        editor.showMessageWindow();
        auto* window = editor.getMessageWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getParentComponent(), &editor);
        EXPECT_TRUE (window->isAlwaysOnTop());
        EXPECT_EQ (window->getBounds(),
                   juce::Rectangle<int> (width / 2 - 188, static_cast<int> (250 * stored), 376, 246));

        const auto shown = editor.getLocalArea (window, window->getLocalBounds().toFloat());
        EXPECT_NEAR (shown.getCentreX(), static_cast<float> (width) / 2.0f, 0.5f);
        EXPECT_NEAR (shown.getY(), 250.0f * stored, 0.5f);
        EXPECT_NEAR (shown.getWidth(), 376.0f * stored, 0.5f);
        EXPECT_NEAR (shown.getHeight(), 246.0f * stored, 0.5f);

        const auto& snapshot = editor.getBlurSnapshot();
        EXPECT_EQ (snapshot.getBounds(), editor.getLocalBounds()) << "taken at the window's pixel size";

        auto& blur = editor.getBlur();
        EXPECT_EQ (blur.getParentComponent(), nullptr) << "the backdrop follows 100 ms later";
        ASSERT_TRUE (pumpUntil ([&] { return blur.getParentComponent() == &editor; }));
        EXPECT_TRUE (blur.isVisible());
        EXPECT_LT (editor.getIndexOfChildComponent (&blur), editor.getIndexOfChildComponent (window))
            << "behind the about window";
        EXPECT_EQ (blur.getBackdrop().getImage(), snapshot);
        EXPECT_FLOAT_EQ (static_cast<float> (blur.getBackdrop().getScale()), editor.getScale());
        EXPECT_EQ (blur.getBounds(), harness.mainPanel().getBounds()) << "covers the content";

        editor.showMessageWindow();
        EXPECT_EQ (editor.getMessageWindow(), nullptr) << "a second call closes it";
        EXPECT_EQ (blur.getParentComponent(), nullptr) << "with the backdrop";
    }
}

// The backdrop shows the snapshot blurred: a sharp edge in the editor (the
// wordmark, the section headers) is softened in it.
TEST (AboutWindow, BackdropIsTheBlurredEditor)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    const auto sharp = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    editor.takeBlurSnapshot();
    const auto& blurred = editor.getBlurSnapshot();

    // The left edge of the GATE section: background, then the header bar.
    EXPECT_EQ (sharp.getPixelAt (6, 60), juce::Colour (0xff0d0d0d));
    EXPECT_EQ (sharp.getPixelAt (9, 60), juce::Colour (0xff27282c));
    EXPECT_NE (blurred.getPixelAt (6, 60), sharp.getPixelAt (6, 60));
    EXPECT_NE (blurred.getPixelAt (9, 60), sharp.getPixelAt (9, 60));
    EXPECT_EQ (blurred.getPixelAt (600, 370), sharp.getPixelAt (600, 370)) << "inside a plain area nothing changes";
}

TEST (AboutWindow, APressOnItClosesIt)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    editor.showMessageWindow();
    ASSERT_TRUE (pumpUntil ([&] { return editor.getBlur().getParentComponent() == &editor; }));

    auto* window = editor.getMessageWindow();
    window->mouseDown (mouseAt (*window, { 300.0f, 20.0f }));
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
    EXPECT_EQ (editor.getBlur().getParentComponent(), nullptr);
}

// Closed before its backdrop came up, the window leaves no backdrop behind: a
// backdrop alone would cover the whole editor and take every click.
TEST (AboutWindow, ClosedQuicklyLeavesNoBackdrop)
{
    EditorHarness harness;
    auto& editor = harness.openAndSettle();
    editor.showMessageWindow();
    editor.closeMessageWindow();

    editor.showMessageWindow();
    auto* window = editor.getMessageWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getBlur().getParentComponent() == &editor; }));
    editor.closeMessageWindow();

    editor.showMessageWindow();
    editor.showMessageWindow();
    pumpMessages (300); // longer than the backdrop's delay
    EXPECT_EQ (editor.getBlur().getParentComponent(), nullptr);
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
}

TEST (AboutWindow, ShowsTheWordmarkAndTextsInItsPanel)
{
    ZoMessageWindow window;
    window.setSize (376, 246);
    const auto text = window.getTextShape().getPath().getBounds();
    EXPECT_FALSE (text.isEmpty());
    EXPECT_GE (text.getY(), 60.0f) << "below the wordmark";
    EXPECT_LE (text.getBottom(), 224.0f) << "the footer ends inside the panel";
    EXPECT_GE (text.getX(), 31.0f);

    juce::Image image (juce::Image::ARGB, 376, 246, true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, true);
    EXPECT_EQ (image.getPixelAt (10, 100), juce::Colour (0xff000000)) << "black panel";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";

    bool wordmarkInk = false;

    for (int x = 95; x < 280 && !wordmarkInk; ++x)
        for (int y = 34; y < 56 && !wordmarkInk; ++y)
            wordmarkInk = image.getPixelAt (x, y).getBrightness() > 0.5f;

    EXPECT_TRUE (wordmarkInk);
}

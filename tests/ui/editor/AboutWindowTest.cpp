// The about window and the message of a failed file operation, each over the
// blurred snapshot of the editor.
#include "EditorHarness.h"

// Runs at two stored scales, so the window's placement is checked once unscaled and once at twice
// the size.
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
        // The bounds stay in unscaled units, 376 × 246, so x = width / 2 − 188 centres the window.
        // With an editor 1200 wide that gives x = 412. Only y follows the stored scale: 250 at 1
        // and 500 at 2.
        EXPECT_EQ (window->getBounds(),
                   juce::Rectangle<int> (width / 2 - 188, static_cast<int> (250 * stored), 376, 246));

        // getLocalArea maps the window's area through its transform into the editor, so these
        // checks see the size actually shown: 376 × 246 times the stored scale, or 752 × 492 at 2.
        const auto shown = editor.getLocalArea (window, window->getLocalBounds().toFloat());
        EXPECT_NEAR (shown.getCentreX(), static_cast<float> (width) / 2.0f, 0.5f);
        EXPECT_NEAR (shown.getY(), 250.0f * stored, 0.5f);
        EXPECT_NEAR (shown.getWidth(), 376.0f * stored, 0.5f);
        EXPECT_NEAR (shown.getHeight(), 246.0f * stored, 0.5f);

        const auto& snapshot = editor.getBlurSnapshot();
        EXPECT_EQ (snapshot.getBounds(), editor.getLocalBounds()) << "taken at the window's pixel size";

        auto& blur = editor.getBlur();
        EXPECT_EQ (blur.getParentComponent(), nullptr) << "the backdrop follows 100 ms later";
        // Waits for the delayed backdrop to be added; ASSERT ends this pass of the loop if it
        // never comes.
        ASSERT_TRUE (pumpUntil ([&] { return blur.getParentComponent() == &editor; }));
        EXPECT_TRUE (blur.isVisible());
        // A lower child index is painted first, so a blur with a lower index lies behind the
        // window.
        EXPECT_LT (editor.getIndexOfChildComponent (&blur), editor.getIndexOfChildComponent (window))
            << "behind the about window";
        EXPECT_EQ (blur.getBackdrop().getImage(), snapshot);
        EXPECT_FLOAT_EQ (static_cast<float> (blur.getBackdrop().getScale()), editor.getScale());
        EXPECT_EQ (blur.getBounds(), harness.mainPanel().getBounds()) << "covers the content";

        // While the window is open, calling showMessageWindow again toggles it closed.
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
    // A sharp reference at scale 1.0, compared pixel for pixel with the blurred snapshot below.
    const auto sharp = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    editor.takeBlurSnapshot();
    const auto& blurred = editor.getBlurSnapshot();

    // The left edge of the GATE section: background, then the header bar.
    EXPECT_EQ (sharp.getPixelAt (6, 60), juce::Colour (0xff0d0d0d));
    EXPECT_EQ (sharp.getPixelAt (9, 60), juce::Colour (0xff27282c));
    // The pixels on both sides of the edge change, because the blur mixes the two colours across
    // it.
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
    // The press is delivered straight to the window's mouseDown, at a point inside its 376 × 246
    // bounds, without going through the desktop.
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
    // First case: the window closes before the backdrop's delay has passed, so the pending
    // backdrop must never appear.
    editor.showMessageWindow();
    editor.closeMessageWindow();

    // Second case: the window closes after the backdrop has come up.
    editor.showMessageWindow();
    auto* window = editor.getMessageWindow();
    ASSERT_NE (window, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getBlur().getParentComponent() == &editor; }));
    editor.closeMessageWindow();

    // Third case: two calls in a row open and then close the window while the backdrop is still
    // pending.
    editor.showMessageWindow();
    editor.showMessageWindow();
    pumpMessages (300); // longer than the backdrop's delay
    // Checked well after the delay has run out, so a backdrop arriving late would show up here.
    EXPECT_EQ (editor.getBlur().getParentComponent(), nullptr);
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
}

TEST (AboutWindow, ShowsTheWordmarkAndTextsInItsPanel)
{
    // A bare window outside any editor, sized as the editor shows it when unscaled.
    ZoMessageWindow window;
    window.setSize (376, 246);
    // All the text forms one path, so the bounds of that path cover every line of text.
    const auto text = window.getTextShape().getPath().getBounds();
    EXPECT_FALSE (text.isEmpty());
    EXPECT_GE (text.getY(), 60.0f) << "below the wordmark";
    EXPECT_LE (text.getBottom(), 224.0f) << "the footer ends inside the panel";
    EXPECT_GE (text.getX(), 31.0f);

    juce::Image image (juce::Image::ARGB, 376, 246, true);
    juce::Graphics g (image);
    // Painted into a cleared ARGB image, so pixels left untouched keep alpha 0, as the rounded
    // corner at (0, 0) should.
    window.paintEntireComponent (g, true);
    EXPECT_EQ (image.getPixelAt (10, 100), juce::Colour (0xff000000)) << "black panel";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";

    bool wordmarkInk = false;

    // Scans the band above the text, where the wordmark is drawn, for any bright pixel; both loops
    // stop at the first one found.
    for (int x = 95; x < 280 && !wordmarkInk; ++x)
        for (int y = 34; y < 56 && !wordmarkInk; ++y)
            wordmarkInk = image.getPixelAt (x, y).getBrightness() > 0.5f;

    EXPECT_TRUE (wordmarkInk);
}

TEST (FileProblemWindow, WrapsTheReasonAndIsDismissedOnlyByOkReturnOrEscape)
{
    // Twelve folder names of 17 characters each, plus the leading slash and the file name, make a
    // 215-character path.
    const auto path = "/" + juce::String::repeatedString ("long-folder-name/", 12) + "Preset.qdx";
    FileProblemWindow shortOne ("The preset was not saved", "cannot create a file in /a: Permission denied");
    FileProblemWindow longOne ("The preset was not saved", "cannot create a file in " + path + ": No space left on device");
    // 400 repetitions make 2000 characters, far more lines than the window shows.
    FileProblemWindow endless ("The preset was not saved", juce::String::repeatedString ("word ", 400));

    // The window capitalises the first letter of the reason and adds a closing full stop.
    EXPECT_EQ (shortOne.getReason(), "Cannot create a file in /a: Permission denied.");
    EXPECT_EQ (shortOne.getWidth(), FileProblemWindow::width);
    EXPECT_GT (longOne.getIdealHeight(), shortOne.getIdealHeight()) << "a long path takes more lines";
    EXPECT_LT (endless.getIdealHeight(), 400) << "the lines are capped";

    for (auto* window : { &shortOne, &longOne, &endless })
    {
        const auto& ok = window->getOkButton();
        EXPECT_TRUE (window->getLocalBounds().contains (ok.getBounds()));
        // The OK button stays inside every window and is centred across its width, whatever the
        // length of the text.
        EXPECT_EQ (ok.getBounds().getCentreX(), FileProblemWindow::width / 2);
    }

    int dismissals = 0;
    shortOne.onDismiss = [&] { ++dismissals; };
    // Any other key is not consumed and passes on to other components.
    EXPECT_FALSE (shortOne.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (shortOne.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (dismissals, 0) << "after the key's call has returned";
    EXPECT_TRUE (pumpUntil ([&] { return dismissals == 1; }));
    // A second dismissal through the button changes nothing; onDismiss is called once per window.
    shortOne.getOkButton().triggerClick();
    pumpMessages (50);
    EXPECT_EQ (dismissals, 1) << "once";

    longOne.onDismiss = [&] { ++dismissals; };
    // Escape dismisses the window too, again only after the message loop has run.
    EXPECT_TRUE (longOne.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (pumpUntil ([&] { return dismissals == 2; }));
}

TEST (FileProblemWindow, ShowsCentredAtTheEditorsScaleAndReplacesTheAboutWindow)
{
    // 0.55 tests a scale below 1, and 2.0 one above.
    for (const float stored : { 0.55f, 2.0f })
    {
        SCOPED_TRACE (stored);
        EditorHarness harness (stored);
        auto& editor = harness.openAndSettle();
        editor.showMessageWindow();

        // Opened while the about window is up, so showing the file problem has to close that
        // window.
        editor.showFileProblem ("The scale was not saved", "cannot create a file in /x: Read-only file system");
        EXPECT_EQ (editor.getMessageWindow(), nullptr) << "one window at a time";
        auto* window = editor.getFileProblemWindow();
        ASSERT_NE (window, nullptr);
        // Unlike the about window, this backdrop is added at once, with no delay.
        EXPECT_EQ (editor.getBlur().getParentComponent(), &editor) << "at once";
        EXPECT_LT (editor.getIndexOfChildComponent (&editor.getBlur()), editor.getIndexOfChildComponent (window));

        const auto shown = editor.getLocalArea (window, window->getLocalBounds().toFloat());
        EXPECT_NEAR (shown.getCentreX(), static_cast<float> (editor.getWidth()) / 2.0f, 1.0f);
        EXPECT_NEAR (shown.getCentreY(), static_cast<float> (editor.getHeight()) / 2.0f, 1.0f);
        // Only the width is compared with FileProblemWindow::width, because the height depends on
        // how many lines the reason takes.
        EXPECT_NEAR (shown.getWidth(), FileProblemWindow::width * editor.getScale(), 0.5f);

        // Closing through the button removes the window and the backdrop once the message loop has
        // run.
        window->getOkButton().triggerClick();
        EXPECT_TRUE (pumpUntil ([&] { return editor.getFileProblemWindow() == nullptr; }));
        EXPECT_EQ (editor.getBlur().getParentComponent(), nullptr);
    }
}

// Texts are laid out whole: on one line, on two, or on the display's two lines of eight,
// at one font height per kind of control; the framework would cut them with "...".

#include "PagesFixture.h"
#include "editor/LabelFit.h"
#include "editor/MixerSection.h"
#include "model/CtlMode.h"

using namespace NsT4a;

namespace
{
// Checks text layout at two levels: LabelFit's own functions on hand-made areas, then the real
// controls of the editor for several DAWs. Widths are measured with LabelFit's own font rather
// than written as pixel numbers, so the cases hold whatever the font's metrics are. For real
// controls, the height comes from the look and feel or the label's font, and goes with the
// control's text and text area into LabelFit::fits. A text that fits there is one that is not cut
// on screen.
juce::Rectangle<float> areaOf (float w, float h) { return { 0.0f, 0.0f, w, h }; }
float widthOf (const juce::String& s, float h) { return LabelFit::fontOfHeight (h).getStringWidthFloat (s); }
} // namespace

TEST (LabelFit, LaysATextOutOnOneLineOnTwoOrOnTheDisplaysTwoLines)
{
    constexpr float h = 12.0f;
    // Just wide enough for the widest of some lines.
    const auto room = [] (juce::StringArray lines)
    {
        float w = 0.0f;
        for (const auto& line : lines)
            w = juce::jmax (w, widthOf (line, h));
        // One pixel of slack keeps rounding from deciding whether the widest line fits.
        return w + 1.0f;
    };
    struct Case
    {
        const char* text;
        float width, height;
        juce::StringArray lines;
    };
    // Two lines need a height of 2 * h = 24, so the same text and width yield nothing at 23.
    // "AutomationMode" has 14 letters and splits into 8 and 6, while "Quantize" has exactly 8, so
    // splitting leaves it as wide as before and it gets no layout. A line break in the text is
    // kept as a break between lines.
    const Case cases[] {
        { "Play", 60.0f, h, { "Play" } },
        { "Fader Group 1", room ({ "Fader", "Group 1" }), 2 * h, { "Fader", "Group 1" } },
        { "Name/ Value", room ({ "Name/", "Value" }), 2 * h, { "Name/", "Value" } },
        { "Solo Defeat", room ({ "Solo", "Defeat" }), 2 * h, { "Solo", "Defeat" } },
        // One word longer than a display line: the display's own two lines of eight.
        { "AutomationMode", room ({ "Automati", "onMode" }), 2 * h, { "Automati", "onMode" } },
        // No layout fits: nothing (the text would be cut).
        { "Fader Group 1", room ({ "Fader", "Group 1" }), 2 * h - 1.0f, {} },
        { "Quantize", widthOf ("Quantize", h) - 1.0f, 2 * h, {} },
        { "SHIFT+F5\nCTRL+A", 100.0f, 2 * h, { "SHIFT+F5", "CTRL+A" } },
        { "", 60.0f, h, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto lines = LabelFit::linesFor (c.text, h, areaOf (c.width, c.height));
        EXPECT_EQ (lines, c.lines);
        // No lines normally means that the text does not fit; the empty text is the exception,
        // having no lines and still fitting.
        EXPECT_EQ (LabelFit::fits (c.text, h, areaOf (c.width, c.height)), ! c.lines.isEmpty() || juce::String (c.text).isEmpty());
    }
}

TEST (LabelFit, TheFittedHeightIsTheLargestAtWhichEveryTextFits)
{
    // All three texts share this cell, so the one hardest to fit decides the height for the whole
    // group.
    const auto cell = areaOf (64.0f, 25.0f);
    const LabelFit::TextSize size { 14.0f, 9.0f };
    const std::vector<LabelFit::Placed> texts { { "Play", cell }, { "Fast Forward", cell }, { "Paste At Origin", cell } };
    const auto fitted = LabelFit::fittedHeight (texts, size);
    // The result must lie strictly between 9 and 14. At either limit the clamping would have
    // chosen it, and the check half a unit higher would prove nothing.
    ASSERT_GT (fitted, size.smallest);
    ASSERT_LT (fitted, size.largest);
    for (const auto& t : texts)
        EXPECT_TRUE (LabelFit::fits (t.text, fitted, t.area)) << t.text;
    // Half a unit more must make at least one text fail, which pins the result as the largest to
    // within that step.
    const auto oneUp = fitted + 0.5f;
    EXPECT_FALSE (std::all_of (texts.begin(), texts.end(), [oneUp] (const auto& t) { return LabelFit::fits (t.text, oneUp, t.area); }));

    // A text that fits nowhere leaves the smallest height, not a smaller one.
    EXPECT_EQ (LabelFit::fittedHeight ({ { "WWWWWWWWWWWWWWWW", areaOf (20.0f, 10.0f) } }, size), size.smallest);
}

namespace
{
class TextFit : public t4atest::PagesTest
{
protected:
    /** The font height a button's look and feel draws its text in. */
    static float textHeightOf (juce::TextButton& b)
    {
        // The height is asked of the look and feel because a TextButton stores no font of its own.
        return b.getLookAndFeel().getTextButtonFont (b, b.getHeight()).getHeight();
    }

    /** Every button of a kind draws its text at one height, readable, and the text fits. */
    static void expectOneReadableHeight (const juce::String& kind, const std::vector<juce::TextButton*>& buttons,
                                         LabelFit::TextSize size)
    {
        SCOPED_TRACE (kind);
        // Stops before front() is called on an empty list; it leaves only this helper, and the
        // calling test goes on.
        ASSERT_FALSE (buttons.empty());
        const auto h = textHeightOf (*buttons.front());
        // Testing the first button against the lower limit is enough, since the loop requires the
        // same height of the others.
        EXPECT_GE (h, size.smallest);
        for (auto* b : buttons)
        {
            // Exact equality of floats is intended: buttons of one kind must get the very same
            // computed height, not merely a similar one.
            EXPECT_EQ (textHeightOf (*b), h) << b->getButtonText();
            EXPECT_TRUE (LabelFit::fits (b->getButtonText(), h, LabelFit::textArea (b->getLocalBounds())))
                << "cut: \"" << b->getButtonText() << "\" at " << h;
        }
    }
};
} // namespace

TEST_F (TextFit, EachKindOfControlHasOneReadableHeightAndNoTextIsCut)
{
    for (const int mode : { (int) CtlMode::cubase, (int) CtlMode::proTools, (int) CtlMode::live, (int) CtlMode::logic,
                            (int) CtlMode::studioOne })
    {
        SCOPED_TRACE (CtlMode (mode).getName());
        chooseDaw (0, mode);
        // A new mixer for each DAW, so no text or height carries over from the previous pass. It
        // needs its bounds before update, as the fit depends on the size of the controls.
        MixerSection mixer;
        mixer.setBounds (0, 0, 594, 595);
        g_updDawText = true;
        mixer.update();
        lcdButtons.update();

        // These are borrowed pointers to children of the mixer and of lcdButtons, so the lists
        // must not outlive this pass of the loop.
        std::vector<juce::TextButton*> channels, smalls, slots, lcds;
        for (int i = 0; i < 32; ++i)
            channels.push_back (&mixer.getChannelButton (i));
        for (int i = 0; i < 8; ++i)
        {
            // Push buttons, touch strips and pedals go into one list because they must share one
            // height, although their areas may differ.
            smalls.push_back (&mixer.getKnobPushButton (i));
            smalls.push_back (&mixer.getFaderTouchButton (i));
        }
        smalls.push_back (&mixer.getPedalButton (0));
        smalls.push_back (&mixer.getPedalButton (1));
        for (int i = 0; i < 3; ++i)
            slots.push_back (&mixer.getSlotButton (i));
        for (int i = 0; i < numLcdButtons; ++i)
            lcds.push_back (&lcdButtons.getButtonSection().getLcdButton (i));
        expectOneReadableHeight ("channel buttons", channels, LabelFit::Sizes::channelButton);
        expectOneReadableHeight ("push buttons, touch strips, pedals", smalls, LabelFit::Sizes::smallButton);
        expectOneReadableHeight ("slot buttons", slots, LabelFit::Sizes::slotButton);
        expectOneReadableHeight ("LCD buttons", lcds, LabelFit::Sizes::lcdButton);

        // The captions over the picture (knob and fader texts, pedal names) and the fader
        // selector's items, in the one caption height.
        const auto captionHeight = mixer.getKnobLabel (0).getFont().getHeight();
        EXPECT_GE (captionHeight, LabelFit::Sizes::caption.smallest);
        std::vector<juce::Label*> captions { &mixer.getPedalLabel (0), &mixer.getPedalLabel (1), &mixer.getModeLabel() };
        for (int i = 0; i < 8; ++i)
        {
            captions.push_back (&mixer.getKnobLabel (i));
            captions.push_back (&mixer.getFaderLabel (i));
        }
        for (auto* l : captions)
        {
            EXPECT_EQ (l->getFont().getHeight(), captionHeight) << l->getText();
            EXPECT_TRUE (LabelFit::fits (l->getText(), captionHeight, LabelFit::textArea (l->getLocalBounds()))) << l->getText();
        }
        auto& selector = mixer.getFaderSelector();
        // A ComboBox draws its current text in a child label it does not expose, so the label is
        // found among the children.
        juce::Label* shown = nullptr;
        for (auto* child : selector.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                shown = l;
        ASSERT_NE (shown, nullptr);
        // Each item is measured against that label's font and area, which covers the entire list
        // without selecting the items one by one.
        for (int i = 0; i < selector.getNumItems(); ++i)
            EXPECT_TRUE (LabelFit::fits (selector.getItemText (i), shown->getFont().getHeight(),
                                         LabelFit::textArea (shown->getLocalBounds())))
                << selector.getItemText (i);
    }
}

TEST_F (TextFit, EveryDawsFunctionNamesShowWholeInOneReadableHeight)
{
    // With an LCD button selected the page offers button functions, so there are names to measure.
    select (18);
    // Mode numbers start at 1, so the loop includes numModes itself.
    for (int mode = 1; mode <= numModes; ++mode)
    {
        SCOPED_TRACE (CtlMode (mode).getName());
        chooseOnPage (mode);
        std::vector<juce::TextButton*> names;
        for (auto* b : shownFunctions())
            names.push_back (b);
        // The height is compared within one DAW's list only; another DAW with longer names may
        // settle on a different one, as long as it stays at or above the smallest.
        expectOneReadableHeight ("function names", names, LabelFit::Sizes::functionName);
    }
}

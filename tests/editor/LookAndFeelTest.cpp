// The buttons' drawing style, checked on the pixels of rendered buttons.

#include "editor/EditorColours.h"
#include "editor/RivoLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Draws a 40 by 24 button once, in the constructor, and keeps only the pixels for the checks. The
// button refers to the style it is given, so a test declares the style first and lets it outlive
// the button.
struct RenderedButton
{
    juce::TextButton button;
    juce::Image image;

    RenderedButton (RivoLookAndFeel& style, bool on, bool enabled = true, int connectedEdges = 0)
    {
        button.setLookAndFeel (&style);
        // Both states get the same grey, so a toggled button can differ only by what the style
        // itself draws.
        button.setColour (juce::TextButton::buttonColourId, NsT4a::buttonGrey);
        button.setColour (juce::TextButton::buttonOnColourId, NsT4a::buttonGrey);
        button.setToggleState (on, juce::dontSendNotification);
        button.setEnabled (enabled);
        button.setConnectedEdges (connectedEdges);
        button.setBounds (0, 0, 40, 24);
        // At scale 1.0 one image pixel is one unit of the button's bounds, so the coordinates in
        // the tests can be read as positions on the button.
        image = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
    }
    // JUCE expects a look and feel to have no users left when it is destroyed, so the button lets
    // go of it here.
    ~RenderedButton() { button.setLookAndFeel (nullptr); }

    juce::Colour at (int x, int y) const { return image.getPixelAt (x, y); }
    juce::Colour centre() const { return at (20, 12); }
};

// Compares all four channels, alpha included; the tolerance absorbs rounding and smoothed edges.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}
} // namespace

TEST (RivoLookAndFeel, DefaultsAndSetters)
{
    RivoLookAndFeel style;
    EXPECT_FALSE (style.getCenterDot());
    EXPECT_EQ (style.getCornerRadius(), 5.0f);
    EXPECT_EQ (style.getOutlineThick(), 1.0f);
    EXPECT_EQ (style.getOutlineOnThick(), 2.0f);
    EXPECT_EQ (style.getOutlineColor(), style.findColour (juce::ComboBox::outlineColourId));
    EXPECT_EQ (style.getOutlineOnColor(), juce::Colours::skyblue);
}

TEST (RivoLookAndFeel, ToggledSendButtonIsFilledWithTheOnColourAndOutlinedInItsBackground)
{
    RivoLookAndFeel send;
    send.setCenterDot (true);
    send.setOutlineOnColor (juce::Colours::red);
    send.setOutlineThick (2.0f);
    send.setCornerRadius (7.0f);

    RenderedButton on (send, true);
    EXPECT_TRUE (near (on.centre(), juce::Colours::red)) << on.centre().toString();
    // Column 1 is the second pixel from the left, inside an outline 2 wide, and row 12 is half way
    // down, away from the rounded corners.
    EXPECT_TRUE (near (on.at (1, 12), NsT4a::buttonGrey)) << on.at (1, 12).toString();

    RenderedButton off (send, false);
    EXPECT_TRUE (near (off.centre(), NsT4a::buttonGrey)) << off.centre().toString();
}

TEST (RivoLookAndFeel, SelectedButtonGetsAThickOutlineInTheOnColour)
{
    RivoLookAndFeel style;
    RenderedButton on (style, true);
    EXPECT_TRUE (near (on.at (1, 12), juce::Colours::skyblue)) << on.at (1, 12).toString();
    EXPECT_TRUE (near (on.centre(), NsT4a::buttonGrey));
    RenderedButton off (style, false);
    // Under EXPECT_FALSE the wide tolerance makes the check stricter: some channel must differ by
    // more than 40.
    EXPECT_FALSE (near (off.at (1, 12), juce::Colours::skyblue, 40));
}

TEST (RivoLookAndFeel, DisabledButtonIsDrawnAtHalfAlpha)
{
    RivoLookAndFeel style;
    style.setOutlineColor (juce::Colours::orange);
    RenderedButton disabled (style, false, false);
    // Half of 255 is 127.5, hence 128 with a little room.
    EXPECT_NEAR (disabled.centre().getAlpha(), 128, 3);
    // Alpha is set to full first, because near() would otherwise fail on the half alpha alone.
    EXPECT_TRUE (near (disabled.at (0, 12).withAlpha (1.0f), juce::Colours::orange, 40)) << disabled.at (0, 12).toString();
}

TEST (RivoLookAndFeel, ConnectedLeftEdgeHasSquareCorners)
{
    RivoLookAndFeel style;
    RenderedButton connected (style, false, true, juce::Button::ConnectedOnLeft);
    EXPECT_GT (connected.at (1, 1).getAlpha(), 200);  // top left: square
    EXPECT_GT (connected.at (1, 22).getAlpha(), 200); // bottom left: square
    // The last column of a button 40 wide is 39; this corner is on the side that isn't connected.
    EXPECT_EQ (connected.at (39, 0).getAlpha(), 0);   // top right: rounded

    RenderedButton free (style, false);
    EXPECT_EQ (free.at (0, 0).getAlpha(), 0);
}

TEST (RivoLookAndFeel, ZeroOutlineDrawsNoOutline)
{
    RivoLookAndFeel style;
    style.setOutlineThick (0.0f);
    style.setOutlineColor (juce::Colours::red);
    RenderedButton off (style, false);
    EXPECT_TRUE (near (off.at (1, 12), off.centre())) << off.at (1, 12).toString();
}

TEST (RivoLookAndFeel, TooltipTextIsBoldCentredAndWrappedAt400)
{
    const auto layout = LookAndFeelHelpers::layoutTooltipText (juce::String::repeatedString ("Mute ", 60), juce::Colours::green);
    EXPECT_LE (layout.getWidth(), 400.0f);
    ASSERT_GT (layout.getNumLines(), 1);
    const auto& run = *layout.getLine (0).runs.getFirst();
    EXPECT_EQ (run.font.getHeight(), 13.0f);
    EXPECT_TRUE (run.font.isBold());
    EXPECT_EQ (run.colour, juce::Colours::green);
}

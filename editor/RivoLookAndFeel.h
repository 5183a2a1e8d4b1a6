#pragma once
// The drawing style of the editor's buttons: rounded rectangles whose outline turns
// thicker and coloured when the button is toggled on (the selected control, the current
// slot, the active slot-send flags); and the editor's tooltips.

#include <juce_gui_basics/juce_gui_basics.h>

namespace LookAndFeelHelpers
{
/** A tooltip text centred, bold 13, in the given colour, with balanced lines within 400 pixels. */
juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour);
} // namespace LookAndFeelHelpers

class RivoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RivoLookAndFeel();

    void setCenterDot (bool dot) { centerDot = dot; }
    void setCornerRadius (float radius) { cornerRadius = radius; }
    void setOutlineThick (float thickness) { outlineThick = thickness; }
    void setOutlineOnThick (float thickness) { outlineOnThick = thickness; }
    void setOutlineColor (juce::Colour colour) { outlineColor = colour; }
    void setOutlineOnColor (juce::Colour colour) { outlineOnColor = colour; }
    /** The font height of every button and combo box text of this style, laid out by LabelFit
        (one size for the kind of control the style draws); 0 leaves the framework's own. */
    void setTextHeight (float height) { textHeight = height; }

    bool getCenterDot() const noexcept { return centerDot; }
    float getCornerRadius() const noexcept { return cornerRadius; }
    float getOutlineThick() const noexcept { return outlineThick; }
    float getOutlineOnThick() const noexcept { return outlineOnThick; }
    juce::Colour getOutlineColor() const noexcept { return outlineColor; }
    juce::Colour getOutlineOnColor() const noexcept { return outlineOnColor; }
    float getTextHeight() const noexcept { return textHeight; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    /** A label of this style draws its text at its font's height, laid out by LabelFit. */
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int w, int h, bool isVerticalBar, bool isMouseOver,
                                          bool isMouseDragging) override;

private:
    bool centerDot = false;
    float cornerRadius = 5.0f;
    float outlineThick = 1.0f;
    float outlineOnThick = 2.0f;
    juce::Colour outlineColor;
    juce::Colour outlineOnColor = juce::Colours::skyblue;
    float textHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RivoLookAndFeel)
};

/*
 * Draws the buttons, labels, tooltips and resizer bar of the editor. A positive text height
 * switches buttons and combo boxes from the stock JUCE fonts to LabelFit, so that texts sharing a
 * style have one size. Labels use LabelFit with the height of their own font instead.
 */
#include "RivoLookAndFeel.h"

#include "LabelFit.h"

juce::TextLayout LookAndFeelHelpers::layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    constexpr float tooltipFontSize = 13.0f;
    constexpr float maxToolTipWidth = 400.0f;

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, juce::Font (tooltipFontSize, juce::Font::bold), colour);

    juce::TextLayout layout;
    // Balanced lines avoid a long first line followed by a single short word. Text wider than 400
    // pixels wraps.
    layout.createLayoutWithBalancedLineLengths (s, maxToolTipWidth);
    return layout;
}

// The base class is built first, so its colour scheme can already supply the default outline.
RivoLookAndFeel::RivoLookAndFeel()
    : outlineColor (findColour (juce::ComboBox::outlineColourId))
{
}

void RivoLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool on = button.getToggleState();
    const auto thickness = on ? outlineOnThick : outlineThick;
    // A stroke is centred on its path, so the shape shrinks by half the thickness. With a
    // thickness of 2 it moves in by 1 pixel on each side and the outline stays inside the button.
    const auto r = button.getLocalBounds().toFloat().reduced (thickness / 2.0f);

    auto c = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                 .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        c = c.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

    // With the centre dot set, a button that is on swaps its colours: the middle takes the on
    // colour and the ring drawn at the end takes the button's own.
    const auto fill = (centerDot && on) ? outlineOnColor : c;

    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    if (left || right || top || bottom)
    {
        juce::Path path;
        // A corner is rounded only if neither of its two sides touches a neighbour. A button
        // connected on the left alone keeps square corners there and round ones on the right.
        path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerRadius, cornerRadius,
                                  ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
        g.setColour (fill);
        g.fillPath (path);
        if (thickness > 0.0f)
        {
            g.setColour (on ? outlineOnColor : outlineColor);
            g.strokePath (path, juce::PathStrokeType (thickness));
        }
        return;
    }

    g.setColour (fill);
    g.fillRoundedRectangle (r, cornerRadius);
    if (thickness > 0.0f)
    {
        g.setColour (on ? (centerDot ? c : outlineOnColor) : outlineColor);
        g.drawRoundedRectangle (r, cornerRadius, thickness);
    }
}

juce::Font RivoLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // A height of 0 or less means none was set, and the stock font is used.
    if (textHeight > 0.0f)
        return NsT4a::LabelFit::fontOfHeight (textHeight);
    return juce::LookAndFeel_V4::getTextButtonFont (button, buttonHeight);
}

juce::Font RivoLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    if (textHeight > 0.0f)
        return NsT4a::LabelFit::fontOfHeight (textHeight);
    return juce::LookAndFeel_V4::getComboBoxFont (box);
}

void RivoLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                                      bool shouldDrawButtonAsDown)
{
    if (textHeight <= 0.0f)
    {
        juce::LookAndFeel_V4::drawButtonText (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    NsT4a::LabelFit::draw (g, button.getButtonText(), textHeight, NsT4a::LabelFit::textArea (button.getLocalBounds()));
}

void RivoLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // During an edit the text editor lies over the label, so drawing the text as well would show
    // it twice.
    if (! label.isBeingEdited())
    {
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
        // The height comes from the label's font, not from this style, so a label changes size
        // through setFont.
        NsT4a::LabelFit::draw (g, label.getText(), label.getFont().getHeight(),
                               NsT4a::LabelFit::textArea (label.getLocalBounds()));
    }
    g.setColour (label.findColour (juce::Label::outlineColourId));
    g.drawRect (label.getLocalBounds());
}

void RivoLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (juce::Colours::white.withAlpha (0.6f));
    // The text is laid out afresh for each drawing, with the same font size and width limit as any
    // other use of the helper.
    LookAndFeelHelpers::layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, { 0.0f, 0.0f, (float) width, (float) height });
}

void RivoLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int w, int h, bool /*isVerticalBar*/,
                                                       bool isMouseOver, bool isMouseDragging)
{
    float alpha = 0.5f;
    if (isMouseOver || isMouseDragging)
    {
        // Under the mouse or during a drag the bar gets a grey ground and its dot becomes opaque.
        g.fillAll (juce::Colours::grey.withAlpha (0.8f));
        alpha = 1.0f;
    }

    const auto cx = (float) w * 0.5f, cy = (float) h * 0.5f;
    // The shorter side sets the size of the dot, so it fits a bar of either direction: 10 by 200
    // gives a radius of 4, a dot 8 pixels across in the middle.
    const auto radius = (float) juce::jmin (w, h) * 0.4f;
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (alpha), cx + radius * 0.1f, cy + radius,
                                             juce::Colours::black.withAlpha (alpha), cx, cy - radius * 4.0f, true));
    g.fillEllipse (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f);
}

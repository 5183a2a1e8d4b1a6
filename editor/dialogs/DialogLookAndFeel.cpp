#include "editor/dialogs/DialogLookAndFeel.h"

namespace NsT4a
{
namespace
{
/** The framework keeps this column free left of the text of a box with a sign. */
constexpr int signColumnWidth = 80;
/** The framework starts the title this far down. */
constexpr int titleTop = 30;
constexpr int signSize = 48;
} // namespace

juce::Rectangle<int> DialogLookAndFeel::iconArea (const juce::AlertWindow& alert)
{
    if (alert.getAlertType() == juce::MessageBoxIconType::NoIcon)
        return {};
    // Centred in the column, level with the title, clear of the edges and of the text.
    return { (signColumnWidth - signSize) / 2, titleTop, signSize, signSize };
}

void DialogLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                      juce::TextLayout& textLayout)
{
    constexpr float cornerSize = 4.0f;
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    int textLeft = bounds.getX();
    if (const auto area = iconArea (alert); ! area.isEmpty())
    {
        const auto r = area.toFloat();
        juce::Path sign;
        juce::juce_wchar character = '!';
        juce::Colour colour (0x66ff2a00);
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            sign.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
            sign = sign.createPathWithRoundedCorners (4.0f);
        }
        else
        {
            colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
            character = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            sign.addEllipse (r);
        }

        // The character is cut out of the sign; a warning's sits low, in the triangle's body.
        const auto glyphArea = alert.getAlertType() == juce::MessageBoxIconType::WarningIcon
                                 ? r.withTrimmedTop (r.getHeight() * 0.3f) : r;
        juce::GlyphArrangement glyph;
        glyph.addFittedText ({ glyphArea.getHeight() * 0.75f, juce::Font::bold }, juce::String::charToString (character),
                             glyphArea.getX(), glyphArea.getY(), glyphArea.getWidth(), glyphArea.getHeight(),
                             juce::Justification::centred, 1);
        glyph.createPath (sign);
        sign.setUsingNonZeroWinding (false);
        g.setColour (colour);
        g.fillPath (sign);
        textLeft += signColumnWidth;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, juce::Rectangle<int> (textLeft, titleTop, bounds.getWidth(),
                                              bounds.getHeight() - getAlertWindowButtonHeight() - 20).toFloat());
}
} // namespace NsT4a

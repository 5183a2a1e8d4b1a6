#include "LcdPreview.h"

namespace NsT4a
{
namespace
{
// The display's glass and its characters.
const juce::Colour glass (0xff10202a), cell (0xff182f3c), glyph (0xffe8f4ff), frame (0xff6b7a86);
} // namespace

LcdPreview::LcdPreview()
{
    setDisplayText ({});
    setInterceptsMouseClicks (false, false);
}

void LcdPreview::setDisplayText (const juce::String& sixteen)
{
    const auto shown = sixteen.substring (0, columns * lines).paddedRight (' ', columns * lines);
    if (shown == text)
        return;
    text = shown;
    setTitle (getLine (0) + "\n" + getLine (1));
    repaint();
}

void LcdPreview::paint (juce::Graphics& g)
{
    auto area = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (glass);
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (frame);
    g.drawRoundedRectangle (area, 4.0f, 1.0f);

    // Each character in its own cell, so that blanks keep their width as on the unit.
    const auto cells = area.reduced (6.0f, 4.0f);
    const float cellWidth = cells.getWidth() / (float) columns, cellHeight = cells.getHeight() / (float) lines;
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), cellHeight * 0.85f, juce::Font::bold));
    for (int line = 0; line < lines; ++line)
        for (int column = 0; column < columns; ++column)
        {
            const juce::Rectangle<float> place (cells.getX() + (float) column * cellWidth, cells.getY() + (float) line * cellHeight, cellWidth, cellHeight);
            // The cells show faintly, so the eight places of a line can be counted.
            g.setColour (cell);
            g.fillRect (place.reduced (1.0f));
            const auto c = text[line * columns + column];
            if (c == ' ')
                continue;
            g.setColour (glyph);
            g.drawText (juce::String::charToString (c), place, juce::Justification::centred, false);
        }
}
} // namespace NsT4a

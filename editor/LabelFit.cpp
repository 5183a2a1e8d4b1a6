/*
 * Chooses a line layout for a text by measuring it, and draws the result. linesFor tries the
 * layouts in order and returns the first that fits; fits and fittedHeight ask whether there is
 * one, and draw makes the same choice, so a height found by fittedHeight holds as long as the same
 * area is passed to draw. When no layout fits, draw falls back to the text's own lines or the
 * display's two and squeezes them.
 */
#include "LabelFit.h"

#include "model/TextFormat.h"

#include <algorithm>

namespace NsT4a::LabelFit
{
namespace
{
constexpr float heightStep = 0.5f;
/** Characters on one line of the unit's display. */
constexpr int displayLineLength = 8;

float widthOf (const juce::Font& font, const juce::String& line) { return font.getStringWidthFloat (line); }

bool linesFit (const juce::StringArray& lines, const juce::Font& font, juce::Rectangle<float> area)
{
    if ((float) lines.size() * font.getHeight() > area.getHeight())
        return false;
    for (const auto& line : lines)
        if (widthOf (font, line) > area.getWidth())
            return false;
    return true;
}

/** The two lines of a break after character i (the blank itself is dropped). */
juce::StringArray brokenAt (const juce::String& text, int i)
{
    return { text.substring (0, i + 1).trim(), text.substring (i + 1).trim() };
}

/** Two lines broken after a blank, a slash or a hyphen, the longer line as short as can be;
    empty when the text has no such place. */
juce::StringArray balancedTwoLines (const juce::String& text, const juce::Font& font)
{
    juce::StringArray best;
    float bestWidth = 0.0f;
    // For "Solo/Mute All" the breaks tried are "Solo/" with "Mute All" and "Solo/Mute" with "All";
    // the slash stays at the end of its line. On equal widths the first break wins.
    for (int i = 0; i < text.length() - 1; ++i)
    {
        const auto c = text[i];
        if (c != ' ' && c != '/' && c != '-')
            continue;
        const auto lines = brokenAt (text, i);
        if (lines[0].isEmpty() || lines[1].isEmpty())
            continue;
        const auto width = juce::jmax (widthOf (font, lines[0]), widthOf (font, lines[1]));
        if (best.isEmpty() || width < bestWidth)
        {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}

/** The text as the unit's display shows it: two lines of eight characters. */
juce::StringArray displayLines (const juce::String& text)
{
    const auto formatted = getFormattedText (text);
    juce::StringArray lines { formatted.substring (0, displayLineLength).trim(),
                              formatted.substring (displayLineLength).trim() };
    lines.removeEmptyStrings();
    return lines;
}
} // namespace

juce::Font fontOfHeight (float height) { return juce::Font (height); }

juce::Rectangle<float> textArea (juce::Rectangle<int> bounds)
{
    return bounds.toFloat().reduced (3.0f, 1.0f);
}

juce::StringArray linesFor (const juce::String& text, float fontHeight, juce::Rectangle<float> area)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return {};
    const auto font = fontOfHeight (fontHeight);

    // A text with its own line breaks gets no other layout: if those lines do not fit, the result
    // is empty.
    if (trimmed.containsAnyOf ("\r\n"))
    {
        auto lines = juce::StringArray::fromLines (trimmed);
        lines.trim();
        return linesFit (lines, font, area) ? lines : juce::StringArray();
    }

    for (const auto& lines : { juce::StringArray { trimmed }, balancedTwoLines (trimmed, font), displayLines (trimmed) })
        if (! lines.isEmpty() && linesFit (lines, font, area))
            return lines;
    return {};
}

bool fits (const juce::String& text, float fontHeight, juce::Rectangle<float> area)
{
    return text.trim().isEmpty() || ! linesFor (text, fontHeight, area).isEmpty();
}

Placed placedText (const juce::Button& button) { return { button.getButtonText(), textArea (button.getLocalBounds()) }; }
Placed placedText (const juce::Label& label) { return { label.getText(), textArea (label.getLocalBounds()) }; }

float fittedHeight (const std::vector<Placed>& texts, TextSize size)
{
    // For 14 and 10 this tests 14, 13.5 and so on down to 10.5; 10 is returned untested. An empty
    // list gives the largest height at once.
    for (auto h = size.largest; h > size.smallest; h -= heightStep)
        if (std::all_of (texts.begin(), texts.end(), [h] (const Placed& p) { return fits (p.text, h, p.area); }))
            return h;
    return size.smallest;
}

void draw (juce::Graphics& g, const juce::String& text, float fontHeight, juce::Rectangle<float> area)
{
    auto lines = linesFor (text, fontHeight, area);
    if (lines.isEmpty())
    {
        if (text.trim().isEmpty())
            return;
        lines = text.trim().containsAnyOf ("\r\n") ? juce::StringArray::fromLines (text.trim()) : displayLines (text);
    }

    const auto font = fontOfHeight (fontHeight);
    g.setFont (font);
    // Rows get lower when the lines are too tall together: three lines at height 14 in an area 30
    // high get rows of 10, so the block stays inside the area.
    const auto lineHeight = juce::jmin (fontHeight, area.getHeight() / (float) lines.size());
    auto row = area.withSizeKeepingCentre (area.getWidth(), lineHeight * (float) lines.size()).withHeight (lineHeight);
    for (const auto& line : lines)
    {
        const auto width = widthOf (font, line);
        if (width <= row.getWidth())
        {
            g.drawText (line, row, juce::Justification::centred, false);
        }
        else
        {
            // Narrowed around the row's centre to the row's width, rather than cut.
            juce::Graphics::ScopedSaveState state (g);
            const auto scale = row.getWidth() / width;
            g.addTransform (juce::AffineTransform::scale (scale, 1.0f, row.getCentreX(), row.getCentreY()));
            g.drawText (line, row.withSizeKeepingCentre (width + 1.0f, row.getHeight()), juce::Justification::centred, false);
        }
        row.translate (0.0f, lineHeight);
    }
}
} // namespace NsT4a::LabelFit

#pragma once
// How the editor lays a control's text out in the room the control leaves for it: on
// one line, on two lines broken between words, or as the unit's display shows it (two
// lines of eight characters), at one font height per kind of control. The framework
// would cut a text that does not fit with "..." and shrink single buttons on its own;
// the views measure with these functions instead, and draw with them.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace NsT4a::LabelFit
{
/** The font heights a kind of control may use for its text: the largest when every text of
    the kind fits there, else the largest that fits them all, never below the smallest. */
struct TextSize
{
    float largest, smallest;
};

/** The readable sizes of each kind of text (one height at a time for all controls of a kind). */
namespace Sizes
{
inline constexpr TextSize lcdButton { 14.0f, 10.0f };
inline constexpr TextSize channelButton { 14.0f, 10.0f };
/** Knob push buttons, fader touch strips and pedal inputs. */
inline constexpr TextSize smallButton { 13.0f, 10.0f };
inline constexpr TextSize slotButton { 15.0f, 10.0f };
inline constexpr TextSize layerButton { 15.0f, 15.0f };
/** The captions laid over the unit's picture (knob and fader texts, pedal names, "DAW"). */
inline constexpr TextSize caption { 14.0f, 10.0f };
inline constexpr TextSize functionName { 13.0f, 10.0f };
} // namespace Sizes

/** The font a control's text is drawn in at a height. */
juce::Font fontOfHeight (float height);

/** The room a control of these bounds leaves for its text (the outline and a margin off). */
juce::Rectangle<float> textArea (juce::Rectangle<int> bounds);

/** The lines a text is drawn in at a font height inside an area: its own lines when it has
    line breaks, else one line, else two broken at the blank that balances them best, else
    the display's two lines of eight characters. Empty when none of these fits (or the
    text is empty). */
juce::StringArray linesFor (const juce::String& text, float fontHeight, juce::Rectangle<float> area);

/** The text is empty, or it fits the area at the font height without being cut. */
bool fits (const juce::String& text, float fontHeight, juce::Rectangle<float> area);

/** A text and the room it has. */
struct Placed
{
    juce::String text;
    juce::Rectangle<float> area;
};

/** The text a button or label shows and the room it has for it. */
Placed placedText (const juce::Button& button);
Placed placedText (const juce::Label& label);

/** The largest font height of the size, in half-pixel steps, at which every text fits its
    area; the smallest height when some text does not fit even there. */
float fittedHeight (const std::vector<Placed>& texts, TextSize size);

/** Draws a text as linesFor lays it out, centred in the area. A text that fits no layout
    keeps the display's two lines and is narrowed to the width: it is never cut. */
void draw (juce::Graphics& g, const juce::String& text, float fontHeight, juce::Rectangle<float> area);
} // namespace NsT4a::LabelFit

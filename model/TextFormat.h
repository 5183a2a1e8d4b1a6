#pragma once
// Text helpers for the unit's two-line display labels and for the names a user
// types, plus the texts of the two mouse-wheel actions.

#include <juce_core/juce_core.h>

namespace NsT4a
{
/** Names of the two mouse-wheel actions. */
inline constexpr const char* StrWheelUp = "Wheel Up";
inline constexpr const char* StrWheelDown = "Wheel Down";

/** Lays a text out as `lines` display lines of `width` characters (every caller
    uses two lines of eight): a longer text is cut; a text that fits one line is
    centred on the first; a text of up to `lines` words that each fit a line gets
    one centred word per line; anything else is kept as it is. The result is
    filled on the right to width * lines characters. */
juce::String getFormattedText (const juce::String& text, int width = 8, int lines = 2, juce::juce_wchar fill = ' ');

/** Centres a text in width characters: a longer text is cut to its first width
    characters, a shorter one gets (width - length) / 2 fill characters in front
    and is filled on the right to width. */
juce::String leftFillJstr (const juce::String& text, int width, juce::juce_wchar fill);

/** The text filled on the right to lines * width characters (never cut). */
juce::String fillJstrLines (const juce::String& text, int lines, int width, juce::juce_wchar fill);

/** The non-empty words between separators, in order. */
juce::StringArray divideStringBy (const juce::String& text, juce::juce_wchar separator);

/** Mouse-wheel step of a key name: 1 for "Wheel Up" (blanks and case ignored), else 2. */
int wheelString2value (const juce::String& text);

/** True when any character's code is above 126. */
bool isJstrWithNonAscii (const juce::String& text);
} // namespace NsT4a

namespace MyConf
{
/** The characters a user may type into a name: the 95 printable ASCII characters
    0x20..0x7E, in code order. */
extern const char* const StrRestrictions;
} // namespace MyConf

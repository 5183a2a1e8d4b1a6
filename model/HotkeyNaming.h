#pragma once
// Labels of hotkey and MIDI actions: the spelled-out key strokes of the editor's
// buttons and tooltips, the unit's two-line display label, and the macOS rule
// that turns ctrl into cmd in the default mappings.

#include <juce_core/juce_core.h>

namespace NsT4a
{
/** True when the default mapping replaces ctrl by cmd in a control's first stroke:
    running on macOS, ctrl set, cmd clear, the mode is not Logic Pro and the
    control is one of the LCD buttons 17..80. */
bool winCtrl2macCmdQ (int cid, bool ctrl, bool cmd, bool runningOnMac, int modeId);

namespace Defa
{
/** The blank flag of the naming functions: 1 removes the blanks from key texts; any
    other value (the label builders pass 3) keeps them. */
inline constexpr int removeKeyBlanks = 1;
inline constexpr int keepKeyBlanks = 3;

/** The spelled-out stroke, e.g. "cmd + shift + S": "cmd + ", "ctrl + ", "shift + ",
    "alt + " for the set modifiers, then the key text (without blanks when
    blankFlag is 1). */
juce::String getHotkeyHlp (bool ctrl, bool shift, bool alt, bool cmd, const juce::String& key, int blankFlag);

/** getHotkeyHlp without any blank, e.g. "cmd+shift+S". */
juce::String getHotkey (bool ctrl, bool shift, bool alt, bool cmd, const juce::String& key, int blankFlag);

/** Button label of a one-stroke hotkey: a non-empty name as it is; otherwise the
    modifiers in lower case joined by "+", a blank and the key text (e.g.
    "cmd+shift S"), or the key text alone when no modifier is set. */
juce::String getHotkeyName (bool ctrl, bool shift, bool alt, bool cmd, const juce::String& key,
                            const juce::String& name, int blankFlag);

/** The unit's 16-character display label of a hotkey of up to three strokes. */
juce::String getHotkeyText (bool ctrl1, bool shift1, bool alt1, bool cmd1, const juce::String& key1,
                            bool ctrl2, bool shift2, bool alt2, bool cmd2, const juce::String& key2,
                            bool ctrl3, bool shift3, bool alt3, bool cmd3, const juce::String& key3,
                            const juce::String& name, int blankFlag);

/** Label of a MIDI action: a non-empty name as it is; otherwise by status nibble
    "CC n", "PC n", "PB channel", "" for no message, else "Note n" ("Note" for a
    negative value). */
juce::String getMidiName (int statusNibble, int channel, int value, const juce::String& name);
} // namespace Defa
} // namespace NsT4a

#pragma once
// The name field of the hotkey and MIDI pages: a label edited on a single click that
// takes at most 16 printable ASCII characters (what the unit's display can show).

#include <juce_gui_basics/juce_gui_basics.h>

namespace NsT4a
{
/** Makes a label a name field; onChange runs after each text change. */
void makeNameEditor (juce::Label& label, std::function<void()> onChange);

/** The name the field holds: its first 16 characters. */
juce::String nameInEditor (const juce::Label& label);
} // namespace NsT4a

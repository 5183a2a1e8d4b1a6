#pragma once
// The name field of the hotkey and MIDI pages: a label edited on a single click that
// takes at most 16 printable ASCII characters (what the unit's display can show).

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace NsT4a
{
/** What a name field is doing for its watcher: the text being typed, or nothing when the
    edit has ended (committed or not), so the watcher shows the stored name again. */
using NameTyping = std::function<void (std::optional<juce::String> typed)>;

/** Makes a label a name field; onChange runs after each text change (when the edit is
    committed). onTyping, when given, runs on every keystroke and when the edit ends. */
void makeNameEditor (juce::Label& label, std::function<void()> onChange, NameTyping onTyping = {});

/** The name the field holds: its first 16 characters. */
juce::String nameInEditor (const juce::Label& label);
} // namespace NsT4a

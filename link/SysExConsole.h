#pragma once
// The raw SysEx console: a typed hexadecimal byte string sent as one MIDI message
// to the edited unit's port. These are the console's texts and its working parts;
// the dialog only asks for the text in between.

#include "link/platform/MidiPorts.h"

namespace NsT4a
{
struct SysExConsole
{
    static constexpr const char* StrTitle = "Input MIDI SYSEX";
    static constexpr const char* StrMessage = "SYSEX for sending:";
    static constexpr const char* StrEditorName = "sysex";
    static constexpr const char* StrPreset = "F02215 100900 0426F7";
    static constexpr const char* StrOk = "OK";
    static constexpr const char* StrCancel = "Cancel";
    static constexpr const char* StrOutputFailed = "MIDI output failed!";
    static constexpr const char* StrWrongLength = "Wrong length!";
    static constexpr const char* StrNotHex = "Only hexadecimal digits (0-9, A-F) and blanks are allowed!";

    /** The output port for a unit: its port with the highest number, else the last
        "VEXA*Midi*" port; empty when there is none or it is no longer listed. */
    static juce::String choosePort (int pid);

    /** Opens the listed output of that name; null when it is not listed or does not open. */
    static std::unique_ptr<vexa::MidiOutPort> openPort (const juce::String& name);

    /** The bytes of a typed text: blanks are dropped, every other character must be a
        hexadecimal digit (either case) and they must pair up. Fails with StrNotHex or
        StrWrongLength and leaves bytes empty; an empty text gives no bytes. */
    static juce::Result parseHexText (const juce::String& text, juce::MemoryBlock& bytes);

    /** Parses the text and sends its bytes, in order, as one message. Sends nothing
        when the text is refused or empty. */
    static juce::Result sendText (vexa::MidiOutPort& port, const juce::String& text);
};
} // namespace NsT4a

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
    /** Beside the field: what to type and what happens after. */
    static constexpr const char* StrHint = "A whole message, F0 ... F7. The unit's answer is shown after sending.";
    /** After a send (%BYTES% the bytes as hex). */
    static constexpr const char* StrSent = "Sent: %BYTES%";
    static constexpr const char* StrAnswered = "The unit answered:";
    static constexpr const char* StrNoAnswer = "No answer came within one second.";
    /** How long the console listens for the unit's answer. */
    static constexpr int answerWaitMs = 1000;
    /** After the first answer, how long more answers may follow. */
    static constexpr int moreAnswersMs = 150;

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

    /** As sendText, listening meanwhile on the input port of the same name (when it is
        listed): the messages that arrive within waitMs (until moreAnswersMs after the
        first one) go into answers, as hex text. The wait keeps the message loop running. */
    static juce::Result sendAndListen (vexa::MidiOutPort& port, const juce::String& portName, const juce::String& text,
                                       juce::StringArray& answers, int waitMs = answerWaitMs);

    /** The text shown after a send: what was sent, then the answers or that none came. */
    static juce::String reportOfSend (const juce::String& text, const juce::StringArray& answers);
};
} // namespace NsT4a

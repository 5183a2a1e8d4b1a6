#pragma once
// A record of the MIDI messages between the program and simulated units, and its
// text form: one line per message, "<ms> > \"<port>\" <bytes>" for a message the
// program sent, "<" instead of ">" for one it received; the bytes in upper-case
// hex, separated by single blanks. After the messages, one line per simulated
// unit tells what it keeps: its stored slot digests and its selected slot.

#include "link/protocol/SysExMessages.h"
#include "link/sim/SimulatedUnit.h"
#include "link/sim/VirtualMidiBus.h"

#include <mutex>

namespace NsT4a
{
class MidiTranscript : private vexa::VirtualMidiTap
{
public:
    /** Starts recording what crosses the virtual MIDI bus; the clock starts now. */
    MidiTranscript();
    ~MidiTranscript() override;

    /** Forgets the lines so far and starts the clock again. */
    void restart();

    /** The lines recorded so far, in the order the messages crossed the bus. */
    juce::StringArray getLines() const;

    /** One message line: the time offset in whole milliseconds, the direction, the
        port name in double quotes and the bytes. */
    static juce::String messageLine (double offsetMs, bool sentByProgram, const juce::String& portName,
                                     const juce::MidiMessage& message);

    /** Records a call of the simulated bootloader tool: "<ms> tool <arguments>". */
    void addToolCall (const juce::StringArray& arguments);

    /** What a simulated unit keeps, e.g.
        unit "T4-A": digests 5D 2F 07, none, none; selected slot 1 */
    static juce::String unitLine (const SimulatedUnit& unit);

private:
    void sentByProgram (const juce::String& portName, const juce::MidiMessage& message) override;
    void receivedByProgram (const juce::String& portName, const juce::MidiMessage& message) override;
    void add (bool sent, const juce::String& portName, const juce::MidiMessage& message);

    mutable std::mutex lock; // the bus calls in from the units' threads too
    double startMs = 0;
    juce::StringArray lines;
};
} // namespace NsT4a

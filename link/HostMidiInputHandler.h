#pragma once
// The host's MIDI input connection on a unit's port: parses the unit's short replies
// and reports into the reply and relay flags.

#include "Host.h"
#include "link/platform/MidiPorts.h"

namespace NsT4a
{
class Host::MidiInputHandler : public juce::MidiInputCallback
{
public:
    MidiInputHandler();
    ~MidiInputHandler() override;

    /** Opens the output of that name (held, nothing is sent) and the input of that name
        (case ignored) with this handler as its callback. */
    void start (const juce::String& portName);
    /** Closes both; no callback acts once this has begun. */
    void stop();
    /** Both the input and the output are open. */
    bool isOpen() const noexcept { return input != nullptr && output != nullptr; }

    void setFrozen (bool shouldBeFrozen) noexcept { frozen.set (shouldBeFrozen ? 1 : 0); }
    bool isFrozen() const noexcept { return frozen.get() != 0; }
    bool isNotFrozen() const noexcept { return ! isFrozen(); }

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override {}

    /** Parses one message from a unit into the flags (the input thread's work). */
    static void parseReply (const juce::uint8* bytes, int size);

private:
    std::unique_ptr<vexa::MidiOutPort> output;
    std::unique_ptr<vexa::MidiInPort> input;
    juce::Atomic<int> frozen { 0 };
};
} // namespace NsT4a

#pragma once
// Helpers for tests that reach MIDI ports: the virtual backend, port pairs of
// plain devices, a collecting input callback and a bounded wait that keeps the
// message loop running.

#include "link/sim/VirtualMidiBus.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace t4atest
{
/** Selects the virtual MIDI backend; false when the process already uses another one. */
bool useVirtualMidi();

/** Runs the message loop until the condition holds, for at most maxMs; returns the condition. */
bool waitUntil (const std::function<bool()>& condition, int maxMs = 2000);

/** Port pairs of devices that ignore what they are sent, listed while this object lives. */
class ScopedPortNames
{
public:
    explicit ScopedPortNames (const juce::StringArray& names);
    ~ScopedPortNames();

    /** Shows or hides the output and input of the pair at this position. */
    void setListed (int position, bool output, bool input);

private:
    std::vector<int> pairIds;
};

/** An input callback that keeps every message it gets. */
class MessageCollector : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    int count() const noexcept { return received.load(); }
    std::vector<juce::MidiMessage> messages() const;
    /** True when some message arrived on the message thread (it should not). */
    bool sawMessageThread() const noexcept { return onMessageThread.load(); }
    /** Waits until at least n messages arrived. */
    bool waitForCount (int n, int maxMs = 2000) const;

private:
    mutable std::mutex lock;
    std::vector<juce::MidiMessage> kept;
    std::atomic<int> received { 0 };
    std::atomic<bool> onMessageThread { false };
};

/** The bytes of a message. */
std::vector<int> bytesOf (const juce::MidiMessage& message);

/** The name this system shows for a unit's port, as the simulated units name theirs:
    unitPort ("T4-A", 4) is "T4-A 4", on Windows "MIDIOUT4 (T4-A)" (input: "MIDIIN4 (T4-A)"). */
juce::String unitPort (const juce::String& device, int port, bool output = true);
} // namespace t4atest

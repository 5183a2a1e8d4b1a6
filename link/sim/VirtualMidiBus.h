#pragma once
// In-process MIDI ports: port pairs (an output and an input of one name) that
// simulated units own. The bus lists them in the order they were added, lets
// the program open them like system ports, hands what the program sends to the
// owning unit and delivers what the unit sends to the started inputs.

#include "link/platform/MidiPorts.h"

#include <mutex>
#include <vector>

namespace vexa
{
/** The device side of a port pair. */
class VirtualPortOwner
{
public:
    virtual ~VirtualPortOwner() = default;

    /** A message the program sent to the pair's output. Runs on the sender's
        thread with the bus locked: take it over quickly and return. */
    virtual void virtualMessageReceived (int pairId, const juce::MidiMessage& message) = 0;
};

/** Watches the messages that cross the bus between the program and the devices. */
class VirtualMidiTap
{
public:
    virtual ~VirtualMidiTap() = default;

    /** The program sent a message to a listed output. */
    virtual void sentByProgram (const juce::String& portName, const juce::MidiMessage& message) = 0;
    /** A device's message reached at least one started input of the program. */
    virtual void receivedByProgram (const juce::String& portName, const juce::MidiMessage& message) = 0;
};

class VirtualMidiBus : public MidiPortBackend
{
public:
    static VirtualMidiBus& getInstance();

    /** Sets the one tap (null: none). It is called with the bus locked, from the thread
        that sends or delivers, before the message moves on; it must not call the bus. */
    void setTap (VirtualMidiTap* newTap);

    /** Adds a pair at the end of both lists and returns its id. The name is the output's;
        the input is listed under the name the system gives that port's input (the same
        but on Windows, see NsT4a::switchDevcNameToInOrOut). With a null owner
        whatever is sent to it is dropped. A pair added unlisted shows up only once
        setListed lists it. */
    int addPortPair (const juce::String& name, VirtualPortOwner* owner, bool listed = true);

    /** Removes a pair: it leaves the lists, and ports open on it go silent. */
    void removePortPair (int pairId);

    /** Shows or hides the two halves of a pair in the lists, as when a device is
        unplugged or plugged in again; a hidden half neither sends nor delivers. */
    void setListed (int pairId, bool outputListed, bool inputListed);
    /** Gives a pair another name (as a unit that shows its firmware version in it). */
    void renamePortPair (int pairId, const juce::String& name);

    /** Delivers a message from the device to every started input open on the pair,
        on the caller's thread (the callbacks get a null source). */
    void deliver (int pairId, const juce::MidiMessage& message);

    juce::StringArray getOutputNames() override;
    juce::StringArray getInputNames() override;
    std::unique_ptr<MidiOutPort> openOutput (int index) override;
    std::unique_ptr<MidiInPort> openInput (int index, juce::MidiInputCallback* callback) override;

private:
    class OutPort;
    class InPort;

    struct Pair
    {
        int id;
        juce::String name;
        VirtualPortOwner* owner;
        bool outputListed = true;
        bool inputListed = true;
    };

    struct Listener
    {
        InPort* port;
        int pairId;
        juce::MidiInputCallback* callback;
        bool started;
    };

    VirtualMidiBus() = default;

    const Pair* findPair (int pairId) const;
    int pairIdAt (int index, bool outputs) const;
    void send (int pairId, const juce::MidiMessage& message);
    void setStarted (InPort* port, bool started);
    void forget (InPort* port);

    // Recursive: an input callback may stop or close its own port.
    mutable std::recursive_mutex lock;
    std::vector<Pair> pairs;
    std::vector<Listener> listeners;
    int nextPairId = 1;
    VirtualMidiTap* tap = nullptr;
};
/** Switches this process to the simulated units' in-process ports; see MidiPorts::selectBackend. */
bool selectVirtualPorts();
} // namespace vexa

/*
 * Carries MIDI messages inside the process between the ports the program opens and the simulated
 * devices that own the port pairs. A program's message goes from OutPort through send to the
 * pair's owner, while a device's message goes through deliver to the callbacks of started inputs;
 * the tap sees either one first. Open ports refer to a pair by id and not by pointer, so removing
 * or hiding a pair makes the lookup or the listed test fail and the message is dropped. One
 * recursive lock guards the pairs, the listeners and the tap.
 */
#include "link/sim/VirtualMidiBus.h"

#include "link/protocol/PortNumbers.h"

#include <algorithm>

namespace vexa
{
class VirtualMidiBus::OutPort : public MidiOutPort
{
public:
    OutPort (VirtualMidiBus& owningBus, int pair, const juce::String& portName)
        : bus (owningBus), pairId (pair), name (portName)
    {
    }

    juce::String getName() const override { return name; }
    void sendMessageNow (const juce::MidiMessage& message) override { bus.send (pairId, message); }

private:
    VirtualMidiBus& bus;
    const int pairId;
    const juce::String name;
};

class VirtualMidiBus::InPort : public MidiInPort
{
public:
    InPort (VirtualMidiBus& owningBus, const juce::String& portName) : bus (owningBus), name (portName) {}
    // Takes the bus lock, so it waits for a delivery running on another thread; once it returns,
    // the bus no longer holds this port's address or calls its callback.
    ~InPort() override { bus.forget (this); }

    juce::String getName() const override { return name; }
    void start() override { bus.setStarted (this, true); }
    void stop() override { bus.setStarted (this, false); }

private:
    VirtualMidiBus& bus;
    const juce::String name;
};

VirtualMidiBus& VirtualMidiBus::getInstance()
{
    static VirtualMidiBus bus;
    return bus;
}

void VirtualMidiBus::setTap (VirtualMidiTap* newTap)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    tap = newTap;
}

int VirtualMidiBus::addPortPair (const juce::String& name, VirtualPortOwner* owner, bool listed)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    // Ids count up from 1 and are not reused, which leaves 0 free to mean "no pair" and keeps a
    // port left open on a removed pair from reaching a newer one.
    pairs.push_back ({ nextPairId, name, owner, listed, listed });
    return nextPairId++;
}

void VirtualMidiBus::removePortPair (int pairId)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    pairs.erase (std::remove_if (pairs.begin(), pairs.end(), [pairId] (const Pair& p) { return p.id == pairId; }),
                 pairs.end());
}

// Listeners keep their started flag while a pair is hidden, so an open input receives again once
// its half is listed. An unknown id changes nothing.
void VirtualMidiBus::setListed (int pairId, bool outputListed, bool inputListed)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    for (auto& pair : pairs)
        if (pair.id == pairId)
        {
            pair.outputListed = outputListed;
            pair.inputListed = inputListed;
        }
}

// Ports already open keep the name they were opened with; the lists and the tap use the new one.
void VirtualMidiBus::renamePortPair (int pairId, const juce::String& name)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    for (auto& pair : pairs)
        if (pair.id == pairId)
            pair.name = name;
}

// The pointer leads into the vector, so use it only under the lock and before pairs are added or
// removed.
const VirtualMidiBus::Pair* VirtualMidiBus::findPair (int pairId) const
{
    for (const auto& pair : pairs)
        if (pair.id == pairId)
            return &pair;
    return nullptr;
}

// Turns a position in the visible list into a pair id by counting only the listed halves. With ids
// 1, 2 and 3 and the output of 2 hidden, output index 1 gives id 3. An index outside the list
// gives 0, which findPair answers with null.
int VirtualMidiBus::pairIdAt (int index, bool outputs) const
{
    for (const auto& pair : pairs)
        if (outputs ? pair.outputListed : pair.inputListed)
            if (index-- == 0)
                return pair.id;
    return 0;
}

juce::StringArray VirtualMidiBus::getOutputNames()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    juce::StringArray names;
    // Walks the pairs in the same order as pairIdAt, so a name's position is the index openOutput
    // expects, as long as the lists have not changed in between.
    for (const auto& pair : pairs)
        if (pair.outputListed)
            names.add (pair.name);
    return names;
}

juce::StringArray VirtualMidiBus::getInputNames()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    juce::StringArray names;
    for (const auto& pair : pairs)
        if (pair.inputListed)
            names.add (NsT4a::switchDevcNameToInOrOut (pair.name, true)); // as the system shows the pair's input
    return names;
}

std::unique_ptr<MidiOutPort> VirtualMidiBus::openOutput (int index)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    const auto* pair = findPair (pairIdAt (index, true));
    if (pair == nullptr)
        return {};
    return std::make_unique<OutPort> (*this, pair->id, pair->name);
}

std::unique_ptr<MidiInPort> VirtualMidiBus::openInput (int index, juce::MidiInputCallback* callback)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    const auto* pair = findPair (pairIdAt (index, false));
    // Refusing a null callback here lets deliver call it unchecked.
    if (pair == nullptr || callback == nullptr)
        return {};

    auto port = std::make_unique<InPort> (*this, pair->name);
    // A new input begins stopped and gets nothing until start is called.
    listeners.push_back ({ port.get(), pair->id, callback, false });
    return port;
}

void VirtualMidiBus::send (int pairId, const juce::MidiMessage& message)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    const auto* pair = findPair (pairId);
    if (pair == nullptr || ! pair->outputListed)
        return;
    if (tap != nullptr)
        tap->sentByProgram (pair->name, message);
    if (pair->owner != nullptr)
        pair->owner->virtualMessageReceived (pairId, message);
}

void VirtualMidiBus::deliver (int pairId, const juce::MidiMessage& message)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    const auto* pair = findPair (pairId);
    if (pair == nullptr || ! pair->inputListed)
        return;

    // Collected up front because a callback may close a port, which erases from listeners and
    // would invalidate a running iteration.
    std::vector<InPort*> targets;
    for (const auto& listener : listeners)
        if (listener.pairId == pairId && listener.started)
            targets.push_back (listener.port);

    // Reported once per message, however many inputs take it, and before the callbacks, after
    // which the pair pointer is not used again.
    if (tap != nullptr && ! targets.empty())
        tap->receivedByProgram (pair->name, message);

    // A callback may stop or close a port, so each one is looked up again first.
    for (auto* target : targets)
    {
        const auto it = std::find_if (listeners.begin(), listeners.end(),
                                      [target] (const Listener& l) { return l.port == target; });
        if (it != listeners.end() && it->started)
            it->callback->handleIncomingMidiMessage (nullptr, message);
    }
}

void VirtualMidiBus::setStarted (InPort* port, bool started)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    for (auto& listener : listeners)
        if (listener.port == port)
            listener.started = started;
}

void VirtualMidiBus::forget (InPort* port)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    listeners.erase (std::remove_if (listeners.begin(), listeners.end(),
                                     [port] (const Listener& l) { return l.port == port; }),
                     listeners.end());
}
bool selectVirtualPorts()
{
    // The bus is a function-local static, so the pointer handed over stays valid while the program
    // runs.
    return MidiPorts::selectBackend (&VirtualMidiBus::getInstance());
}
} // namespace vexa

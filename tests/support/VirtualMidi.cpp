/*
 * Puts simulated port pairs on the process-wide virtual MIDI bus and gathers what arrives from
 * them. The ids that the bus hands out tie each listed name to its pair until the destructor
 * removes it. Incoming messages are stored under a lock while the test polls an atomic count.
 */
#include "VirtualMidi.h"

#include "firmware/platform/SleepMs.h"
#include "link/protocol/PortNumbers.h"
#include "link/sim/VirtualMidiBus.h"

namespace t4atest
{
bool useVirtualMidi() { return vexa::selectVirtualPorts(); }

bool waitUntil (const std::function<bool()>& condition, int maxMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMs;
    while (! condition())
    {
        // One last check, so a condition that came true during the final sleep still counts.
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        vexa::sleep_ms (1);
    }
    return true;
}

ScopedPortNames::ScopedPortNames (const juce::StringArray& names)
{
    for (const auto& name : names)
        pairIds.push_back (vexa::VirtualMidiBus::getInstance().addPortPair (name, nullptr));
}

ScopedPortNames::~ScopedPortNames()
{
    for (const auto id : pairIds)
        vexa::VirtualMidiBus::getInstance().removePortPair (id);
}

void ScopedPortNames::setListed (int position, bool output, bool input)
{
    // Positions follow the order of the constructor's names, from 0; at() throws for one outside
    // the list.
    vexa::VirtualMidiBus::getInstance().setListed (pairIds.at ((size_t) position), output, input);
}

void MessageCollector::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        onMessageThread = true;

    const std::lock_guard<std::mutex> guard (lock);
    kept.push_back (message);
    // Raised only after the message is stored, so a test that saw count() reach 3 finds at least 3
    // in messages().
    ++received;
}

std::vector<juce::MidiMessage> MessageCollector::messages() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return kept;
}

bool MessageCollector::waitForCount (int n, int maxMs) const
{
    return waitUntil ([this, n] { return count() >= n; }, maxMs);
}

std::vector<int> bytesOf (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    return std::vector<int> (data, data + message.getRawDataSize());
}

juce::String unitPort (const juce::String& device, int port, bool output)
{
    return vexa::unitPortName (device, port, output);
}
} // namespace t4atest

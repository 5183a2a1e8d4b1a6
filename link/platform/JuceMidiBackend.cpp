/*
 * Adapts JUCE's MIDI devices to the port interfaces. Opening looks the index up in the current
 * device list, opens that device by its identifier and wraps it in a port object that owns it. An
 * input opened here stays silent until its start() is called.
 */
#include "link/platform/JuceMidiBackend.h"

namespace vexa
{
namespace
{
juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& device : devices)
        names.add (device.name);
    return names;
}

// Forwards to a device that must not be null; openOutput checks that before building one.
// Destroying the port closes the device.
class JuceOutPort : public MidiOutPort
{
public:
    explicit JuceOutPort (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) {}

    juce::String getName() const override { return output->getName(); }
    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};

class JuceInPort : public MidiInPort
{
public:
    // The callback was already given to the device when it was opened, so the wrapper does not
    // keep it.
    explicit JuceInPort (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}

    juce::String getName() const override { return input->getName(); }
    void start() override { input->start(); }
    void stop() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};
} // namespace

juce::StringArray JuceMidiBackend::getOutputNames() { return namesOf (juce::MidiOutput::getAvailableDevices()); }

juce::StringArray JuceMidiBackend::getInputNames() { return namesOf (juce::MidiInput::getAvailableDevices()); }

std::unique_ptr<MidiOutPort> JuceMidiBackend::openOutput (int index)
{
    // The list is read afresh, so an index taken from an earlier list can mean another device if
    // one was plugged in or removed since.
    const auto devices = juce::MidiOutput::getAvailableDevices();
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return {};

    auto output = juce::MidiOutput::openDevice (devices.getReference (index).identifier);
    if (output == nullptr)
        return {};
    return std::make_unique<JuceOutPort> (std::move (output));
}

std::unique_ptr<MidiInPort> JuceMidiBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    const auto devices = juce::MidiInput::getAvailableDevices();
    // A missing callback is refused like a bad index, with a null port.
    if (callback == nullptr || ! juce::isPositiveAndBelow (index, devices.size()))
        return {};

    auto input = juce::MidiInput::openDevice (devices.getReference (index).identifier, callback);
    if (input == nullptr)
        return {};
    return std::make_unique<JuceInPort> (std::move (input));
}
} // namespace vexa

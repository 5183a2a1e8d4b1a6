/*
 * Passes the listing and opening of MIDI ports on to one backend shared by the whole process.
 * Every such call goes through activeBackend, which settles the choice on first use. To have an
 * effect, selectBackend must therefore run before the first of them.
 */
#include "MidiPorts.h"

#include "JuceMidiBackend.h"
#include "VirtualMidiBus.h"

#include <mutex>

namespace vexa
{
namespace
{
struct BackendChoice
{
    std::mutex lock;
    MidiPorts::Backend kind = MidiPorts::Backend::system;
    MidiPortBackend* active = nullptr; // set at the first port call, never changed afterwards
    // Filled only for the system choice; with virtual ports, active points at the bus's own
    // instance and this stays null.
    std::unique_ptr<MidiPortBackend> systemPorts;
};

BackendChoice& choice()
{
    static BackendChoice c;
    return c;
}

MidiPortBackend& activeBackend()
{
    auto& c = choice();
    const std::lock_guard<std::mutex> guard (c.lock);

    if (c.active == nullptr)
    {
        if (c.kind == MidiPorts::Backend::virtualPorts)
        {
            c.active = &VirtualMidiBus::getInstance();
        }
        else
        {
            c.systemPorts = std::make_unique<JuceMidiBackend>();
            c.active = c.systemPorts.get();
        }
    }

    return *c.active;
}
} // namespace

bool MidiPorts::selectBackend (Backend backend)
{
    auto& c = choice();
    const std::lock_guard<std::mutex> guard (c.lock);

    // After the first port call, asking for the kind already in use still returns true; only a
    // different kind is refused.
    if (c.active != nullptr && c.kind != backend)
        return false;

    c.kind = backend;
    return true;
}

juce::StringArray MidiPorts::getOutputNames() { return activeBackend().getOutputNames(); }

juce::StringArray MidiPorts::getInputNames() { return activeBackend().getInputNames(); }

std::unique_ptr<MidiOutPort> MidiPorts::openOutput (int index) { return activeBackend().openOutput (index); }

std::unique_ptr<MidiInPort> MidiPorts::openInput (int index, juce::MidiInputCallback* callback)
{
    return activeBackend().openInput (index, callback);
}
} // namespace vexa

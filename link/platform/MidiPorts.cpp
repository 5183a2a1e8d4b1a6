/*
 * Sends each port call to one backend, which the first such call fixes for the rest of the
 * process. selectBackend must therefore come earlier.
 */
#include "MidiPorts.h"

#include "JuceMidiBackend.h"

#include <mutex>

namespace vexa
{
namespace
{
struct BackendChoice
{
    std::mutex lock;
    // Not owned: the caller must keep the backend alive as long as ports are used.
    MidiPortBackend* chosen = nullptr; // null: the system's ports
    MidiPortBackend* active = nullptr; // set at the first port call, never changed afterwards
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
    // The lock covers the choice alone; it is released before the backend does its work, so port
    // calls from several threads can overlap there.
    const std::lock_guard<std::mutex> guard (c.lock);

    if (c.active == nullptr)
    {
        if (c.chosen != nullptr)
        {
            c.active = c.chosen;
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

bool MidiPorts::selectBackend (MidiPortBackend* backend)
{
    auto& c = choice();
    const std::lock_guard<std::mutex> guard (c.lock);

    // Repeating the earlier choice still succeeds here, including null when the system's ports are
    // in use.
    if (c.active != nullptr && c.chosen != backend)
        return false;

    c.chosen = backend;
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

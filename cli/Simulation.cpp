#include "Simulation.h"

#include "CliCommon.h"

#include "link/MidiPorts.h"

namespace cli
{
bool SimulatedFamily::useVirtualPorts()
{
    if (vexa::MidiPorts::selectBackend (vexa::MidiPorts::Backend::virtualPorts))
        return true;
    fail ("the simulated units need the virtual MIDI ports, but this process already uses the system's", exitFailed);
    return false;
}
} // namespace cli

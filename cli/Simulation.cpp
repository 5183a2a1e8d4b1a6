/*
 * Switches the process to the virtual MIDI ports for --simulate and prints the reason when that is
 * refused, so callers only return an exit code.
 */
#include "Simulation.h"

#include "CliCommon.h"

#include "link/platform/MidiPorts.h"
#include "link/sim/VirtualMidiBus.h"

namespace cli
{
bool SimulatedFamily::useVirtualPorts()
{
    if (vexa::selectVirtualPorts())
        return true;
    fail ("the simulated units need the virtual MIDI ports, but this process already uses the system's", exitFailed);
    return false;
}
} // namespace cli

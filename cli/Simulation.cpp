#include "Simulation.h"

#include "CliCommon.h"

#include "link/MidiPorts.h"
#include "model/UnitModels.h"

namespace cli
{
bool SimulatedFamily::useVirtualPorts()
{
    if (vexa::MidiPorts::selectBackend (vexa::MidiPorts::Backend::virtualPorts))
        return true;
    fail ("the simulated units need the virtual MIDI ports, but this process already uses the system's", exitFailed);
    return false;
}

SimulatedFamily::SimulatedFamily()
    : master (std::make_unique<NsT4a::SimulatedUnit> (MyConf::pids[0])),
      extender (std::make_unique<NsT4a::SimulatedUnit> (MyConf::pids[1]))
{
}
} // namespace cli

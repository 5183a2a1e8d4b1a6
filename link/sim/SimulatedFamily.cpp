/*
 * Builds the master and the extender, each of which plugs in its own ports.
 */
#include "link/sim/SimulatedFamily.h"

#include "model/UnitModels.h"

namespace NsT4a
{
SimulatedFamily::SimulatedFamily()
    : master (std::make_unique<SimulatedUnit> (MyConf::pids[0])),
      extender (std::make_unique<SimulatedUnit> (MyConf::pids[1]))
{
}
} // namespace NsT4a

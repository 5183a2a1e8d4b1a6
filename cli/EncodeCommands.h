#pragma once
// Subcommands that show what the editor sends to a unit: the SysEx of a full
// transfer, the control records of a slot, the slot digests.

#include "CliCommon.h"

namespace cli
{
void addEncodeCommands (std::vector<Subcommand>& commands);
} // namespace cli

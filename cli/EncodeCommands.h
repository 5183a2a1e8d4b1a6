#pragma once
// Subcommands that show what the editor sends to a unit: the SysEx of a full
// transfer, the control records of a slot, the slot digests.

#include "CliCommon.h"

#include <juce_data_structures/juce_data_structures.h>

namespace cli
{
void addEncodeCommands (std::vector<Subcommand>& commands);

/** Sets the process-wide state the encoder reads as the editor has it once it has
    restored its settings and shown the document: every unit's slot runs the master
    unit's DAW mode of that slot, the slot-send rows are the master unit's
    "daw1".."daw3", and every slot with a valid mode is marked changed. Sizes the
    encoder's buffers first. */
void takeSlotSettingsFromMaster (const juce::ValueTree& document);
} // namespace cli

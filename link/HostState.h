#pragma once
// Process-wide state of the device link that the views, the encoder and the
// transfer share (message thread only).

// The change flags bChged and bToSend belong to the encoder: link/protocol/EncoderState.h.
#include "link/protocol/EncoderState.h"
#include "model/UnitModels.h"

#include <juce_core/juce_core.h>

namespace NsT4a
{
class Host;
}

/** Current slot index (0..2) of the edited unit. */
extern int g_iSlot;
/** The DAW mode of each slot, shared by all units (0: none). */
extern int g_daw_indexes[MyConf::numSlots];
/** The transport functions that always count as used. */
extern const juce::StringArray g_existingFuncs;
/** The DAW functions in use in the current slot (see Host::updGroupForUsedFuncs). */
extern juce::StringArray g_usedFuncStrings;
/** The host, once the surface view has made it. */
extern NsT4a::Host* host;

/** Puts the device link's process-wide state back to its start values. */
void resetHostState() noexcept;

#pragma once
// The DAW-slot mask of every slot (row = slot index, column = flag "daw1".."daw3"),
// kept process-wide; the defaults copy it into the document and the encoder sends it.

#include "UnitModels.h"

extern int g_slotSendSettings[MyConf::numSlots][MyConf::numSlots];

/** Back to the start state: each slot's own flag set, the others clear. */
void resetSlotSendSettings() noexcept;

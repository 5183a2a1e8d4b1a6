#pragma once
// Random mapping documents for round-trip tests: seeded, so a failure can be replayed.

#include "model/CtlStore.h"

namespace t4atest
{
/** A factory document whose slots get random DAWs (at least one slot has one) and
    random slot-send rows, and whose given unit gets, in each of those slots' DAWs,
    random valid actions (functions, HUI functions, MIDI messages, hotkeys of one to
    three strokes, wheel steps, nothing) with random names on most controls, and a few
    LCD buttons linked ("lockBy") to another of their column. The slot state goes
    through the session's setters, so g_daw_indexes and g_slotSendSettings follow. */
NsT4a::CtlStore randomDocument (int seed, int unit);
} // namespace t4atest

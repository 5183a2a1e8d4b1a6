#pragma once
// Editor state shared across the views (process-wide, message thread only). The
// edited unit, the current slot and the editor registration live below the views,
// where the session reads them.

#include "link/EditorView.h"
#include "link/HostState.h"
#include "model/EditedUnit.h"

/** The slot button must show its DAW's name again at the next refresh (a DAW was chosen). */
extern bool g_updDawText;

#pragma once
// Editor state shared across the views and the core (process-wide, message thread only).

/** Product id of the unit being edited; the master unit at start. */
extern int g_pid;
/** Current slot index (0..2). */
extern int g_iSlot;

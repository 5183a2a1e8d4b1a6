#pragma once
// The unit being edited: the one process-wide choice the document's skeleton
// reads (it names the current unit). Written by the editor on the message thread.

/** Product id of the unit being edited; the master unit at start. */
extern int g_pid;

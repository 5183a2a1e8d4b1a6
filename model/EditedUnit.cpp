/*
 * Defines the process-wide id of the edited unit, starting at 0x807.
 */
#include "EditedUnit.h"

int g_pid = 0x807;

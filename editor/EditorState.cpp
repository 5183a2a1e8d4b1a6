#include "EditorState.h"

int g_pid = 0x807;
int g_iSlot = 0;

/*
 * Holds the shared refresh flag, which starts out with no refresh asked for.
 */
#include "EditorState.h"

bool g_updDawText = false;

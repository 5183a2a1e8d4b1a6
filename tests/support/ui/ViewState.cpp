/*
 * Resets globals that the editor's views share, so one test's leftovers do not reach the next.
 */
#include "ViewState.h"

#include "editor/EditorState.h"
#include "editor/FuncPage.h"
#include "editor/KeyEntryWindow.h"
#include "editor/SurfaceState.h"

namespace t4atest
{
void resetViewState()
{
    g_updDawText = false;
    resetSurfaceState();
    resetKeyEntryResults();
    g_funcs.clear();
    g_funcVals.clear();
}
} // namespace t4atest

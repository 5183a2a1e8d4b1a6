#include "ProcessState.h"

#include "editor/EditorState.h"
#include "model/SlotSendSettings.h"

namespace t4atest
{
void resetProcessWideState()
{
    g_pid = 0x807;
    g_iSlot = 0;
    resetSlotSendSettings();
}
} // namespace t4atest

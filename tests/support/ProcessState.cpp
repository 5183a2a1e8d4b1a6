#include "ProcessState.h"

#include <unistd.h>

#include "editor/EditorState.h"
#include "editor/FuncPage.h"
#include "editor/KeyEntryWindow.h"
#include "editor/SurfaceState.h"
#include "firmware/UpgraderSwitches.h"
#include "link/EncoderState.h"
#include "link/HostState.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/UnitStatus.h"
#include "model/SlotSendSettings.h"

namespace t4atest
{
void resetProcessWideState()
{
    g_pid = 0x807;
    g_app = nullptr;
    g_updDawText = false;
    g_timer.reset();
    resetSurfaceState();
    resetKeyEntryResults();
    g_funcs.clear();
    g_funcVals.clear();
    g_iSlot = 0;
    resetSlotSendSettings();
    resetHostState();
    MyConf::resetRuntimeFlags();
    NsT4a::unitTransferRecords().clear();
    NsT4a::prepareEncoderBuffers();
    vexa::resetUpgraderSwitches();
}
} // namespace t4atest

juce::File t4atest::sessionSettingsFolder()
{
    static const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                         .getChildFile ("t4a-tests-settings-" + juce::String (getpid()));
    return folder;
}

#include "ProcessState.h"

#include "link/DawFollower.h"
#include "link/EditorView.h"
#include "link/Host.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/protocol/EncoderState.h"
#include "link/HostState.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/StoredDocumentPrefetch.h"
#include "link/UnitStatus.h"
#include "model/EditedUnit.h"
#include "model/SlotSendSettings.h"

namespace t4atest
{
namespace
{
void (*viewStateReset)() = nullptr;
}

void setViewStateReset (void (*reset)()) { viewStateReset = reset; }

void resetProcessWideState()
{
    // First: a read ahead may still be building defaults from the state reset below.
    NsT4a::StoredDocumentPrefetch::discard();
    g_pid = 0x807;
    g_app = nullptr;
    g_timer.reset();
    g_dawFollower.reset();
    if (viewStateReset != nullptr)
        viewStateReset();
    g_iSlot = 0;
    resetSlotSendSettings();
    resetHostState();
    MyConf::resetRuntimeFlags();
    NsT4a::unitTransferRecords().clear();
    NsT4a::prepareEncoderBuffers();
    vexa::resetUpgraderSwitches();
    // The host lives for the whole run: no test inherits the output port another one chose.
    if (auto* live = NsT4a::Host::getInstanceWithoutCreating())
        live->getImpl().currentOutputDevice = {};
}
} // namespace t4atest

juce::File t4atest::sessionSettingsFolder()
{
    static const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                         .getChildFile ("t4a-tests-settings-" + juce::Uuid().toString());
    return folder;
}

// One full-slot transfer to a simulated master unit (digest check, 9 data parts,
// 8 text parts, slot select, digest store) against the waits the protocol mandates
// for it, timed in the same run through the program's own wait helper: 10 ms after
// each of the 19 messages that carry one, and the throttle's 1 ms pauses.

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/Settings.h"
#include "link/sim/SimulatedUnit.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExLayout.h"
#include "firmware/platform/SleepMs.h"
#include "model/CtlMode.h"
#include "model/UnitModels.h"
#include "link/sim/VirtualMidiBus.h"

#include <benchmark/benchmark.h>

namespace
{
namespace L = NsT4a::SysExLayout;

// The messages followed by a 10 ms wait: the parts of one slot, the slot select and the digest store.
constexpr int partWaits = L::numDataParts + L::numTextParts + 2;
constexpr int partWaitMs = 10;
// Throttle calls: three after the digest check and one for the extra message before
// the slot select (the only message of an odd number of 3-byte groups); every second
// call pauses 1 ms.
constexpr int throttlePauses = (3 + 1) / 2;

double mandatedWaitsMs()
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < partWaits; ++i)
        vexa::sleep_ms (partWaitMs);
    for (int i = 0; i < throttlePauses; ++i)
        vexa::sleep_ms (1);
    return juce::Time::getMillisecondCounterHiRes() - start;
}
} // namespace

static void BM_FullSlotTransferToMaster (benchmark::State& state)
{
    if (! vexa::selectVirtualPorts())
    {
        state.SkipWithError ("the process already uses the system's MIDI ports");
        return;
    }
    vexa::setWaitScaleForTesting (1.0);

    juce::TemporaryFile settingsFolder;
    settingsFolder.getFile().createDirectory();
    NsT4a::Settings::setFolderForTesting (settingsFolder.getFile());
    resetHostState();

    const int masterPid = MyConf::pids[0];
    NsT4a::SimulatedUnit master (masterPid);
    {
        NsT4a::Host theHost;
        host = &theHost;
        NsT4a::prepareEncoderBuffers();

        // Slot 1 runs Cubase on every unit; slots 2 and 3 have no DAW and are never sent.
        for (int unit = 1; unit <= MyConf::numModels; ++unit)
            for (int slotId = 1; slotId <= MyConf::numSlots; ++slotId)
                theHost.getCtlStore().getSlot (slotId, unit).setProperty (Tags::current, slotId == 1 ? (int) NsT4a::CtlMode::cubase : 0, nullptr);
        g_daw_indexes[0] = NsT4a::CtlMode::cubase;
        bChged[0] = true;
        NsT4a::updateArrayOfDataAndTexts (theHost.getCurrentMap(), 1);
        theHost.setCurrentOutputDevice (master.getPortName (4));

        double transferMs = 0, waitsMs = 0;
        for (auto _ : state)
        {
            master.setStoredDigest (0, -1); // the unit holds another mapping in slot 1

            const auto start = juce::Time::getMillisecondCounterHiRes();
            const auto result = theHost.sendCurrMappings (masterPid);
            const auto ms = juce::Time::getMillisecondCounterHiRes() - start;
            state.SetIterationTime (ms / 1000.0);
            transferMs += ms;

            // The digest store comes last: the unit holding the slot's digest had the whole transfer.
            if (result.failed() || master.getStoredDigest (0) != NsT4a::getFinalDigest (g_currDigests[0][0])
                || master.getRecords (0) != arrCurrMode[0][0])
            {
                state.SkipWithError (result.failed() ? result.getErrorMessage().toRawUTF8() : "the unit did not get the whole slot");
                break;
            }
            waitsMs += mandatedWaitsMs();
        }

        state.counters["mandated_ms"] = waitsMs / (double) state.iterations();
        state.counters["ratio_to_mandated"] = transferMs / waitsMs;
        host = nullptr;
    }
    resetHostState();
    settingsFolder.getFile().deleteRecursively();
}
BENCHMARK (BM_FullSlotTransferToMaster)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

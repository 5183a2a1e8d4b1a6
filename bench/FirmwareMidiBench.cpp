// The MIDI firmware transfer of a 16 KiB image into a simulated unit, against its
// pacing floor: the 1 ms wait the transfer makes after every second message
// (8507 waits for 32 data blocks and three command packets). Reported in the same
// run: the transfer's time, the nominal floor and their ratio, and, as a measured
// baseline, the same number of bare 1 ms waits.

#include "firmware/DeviceHelpers.h"
#include "firmware/FirmwareMidiProtocol.h"
#include "firmware/FwugMidiInputHandler.h"
#include "firmware/platform/SleepMs.h"
#include "link/sim/SimulatedUnit.h"
#include "model/UnitModels.h"
#include "link/sim/VirtualMidiBus.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int benchPid = MyConf::pids[0];
constexpr size_t imageBytes = 16 * 1024;
constexpr int blocks = (int) (imageBytes / vexa::FwugPacket::blockSize);

// Connect, erase and reset each go out as the preamble and 17 messages; every data
// block as 530 messages. One pacing wait per two messages, counted across the transfer.
constexpr int pacingWaits = (3 * (1 + vexa::FwugPacket::commandSize) + blocks * vexa::FwugPacket::dataSize) / 2;

struct SilentProgress : vexa::UpgradeProgressListener
{
    void setPartialProgress2 (int, juce::int64, juce::int64) override {}
    void setHeading (const juce::String&) override {}
};

std::vector<std::uint8_t> imageContent()
{
    std::vector<std::uint8_t> bytes (imageBytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (std::uint8_t) ((i * 131 + i / 512) & 0xFF);
    return bytes;
}
} // namespace

static void BM_MidiTransfer16KiB (benchmark::State& state)
{
    if (! vexa::selectVirtualPorts())
    {
        state.SkipWithError ("the process already uses the system's MIDI ports");
        return;
    }
    vexa::setWaitScaleForTesting (1.0);

    const auto content = imageContent();
    juce::TemporaryFile file (".bin");
    file.getFile().replaceWithData (content.data(), content.size());

    SilentProgress progress;
    double totalSeconds = 0.0;
    int waitsMade = 0;

    for (auto _ : state)
    {
        NsT4a::SimulatedUnit unit (benchPid);
        unit.enterUpgradeMode();
        vexa::FwugMidiInputHandler handler (progress, benchPid);
        handler.openProgram (file.getFile());
        handler.start (vexa::DeviceHelpers::convFwugMan (vexa::fwugManagerName));

        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = handler.sendProgram();
        const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        state.SetIterationTime (seconds);
        totalSeconds += seconds;
        waitsMade = handler.getPacingWaitCount();

        if (result.failed() || unit.getReceivedImage() != content)
        {
            state.SkipWithError (result.failed() ? result.getErrorMessage().toRawUTF8() : "the unit received other bytes");
            return;
        }
    }

    const auto floorSeconds = waitsMade / 1000.0;
    state.counters["floor_ms"] = floorSeconds * 1000.0;
    state.counters["ratio_to_floor"] = totalSeconds / (double) state.iterations() / floorSeconds;
    state.counters["pacing_waits"] = waitsMade;
}
BENCHMARK (BM_MidiTransfer16KiB)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3);

// Baseline: the floor's waits alone, each a 1 ms sleep_ms on the message thread.
static void BM_PacingFloor16KiB (benchmark::State& state)
{
    vexa::setWaitScaleForTesting (1.0);
    for (auto _ : state)
        for (int i = 0; i < pacingWaits; ++i)
            vexa::sleep_ms (1);

    state.counters["floor_ms"] = pacingWaits;
}
BENCHMARK (BM_PacingFloor16KiB)->Unit (benchmark::kMillisecond)->Iterations (3);

// The SysEx encoder: all 8 units x 3 slots of a full document (every slot changed),
// and what a timer tick encodes after a single edit (one slot of every unit).
// Baselines in the same run: reading the same 6048 control nodes' properties
// without encoding them, and copying as many bytes as the encoding packs.

#include "link/protocol/EncoderState.h"
#include "link/HostState.h"
#include "link/protocol/SysExEncoder.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{
constexpr int slotModes[MyConf::numSlots] { NsT4a::CtlMode::bitwig, NsT4a::CtlMode::proTools, NsT4a::CtlMode::cubase };

/** A default document whose slots run bitwig, pro-tools and cubase in every unit. */
juce::ValueTree documentWithModes()
{
    NsT4a::CtlStore store;
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        for (int s = 0; s < MyConf::numSlots; ++s)
            store.getSlot (s + 1, unit).setProperty (Tags::current, slotModes[s], nullptr);
    return store.getState();
}

void markChanged (bool slot1, bool slot2, bool slot3)
{
    const bool changed[] { slot1, slot2, slot3 };
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        bChged[s] = changed[s];
        bToSend[s] = false;
    }
}

void encodeAllUnits (const juce::ValueTree& document)
{
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
        NsT4a::updateArrayOfDataAndTexts (document, unit);
}
} // namespace

static void BM_EncodeAllUnitsAllSlots (benchmark::State& state)
{
    NsT4a::prepareEncoderBuffers();
    const auto document = documentWithModes();
    for (auto _ : state)
    {
        markChanged (true, true, true);
        encodeAllUnits (document);
        benchmark::DoNotOptimize (g_currDigests);
    }
    resetHostState();
    state.counters["slots"] = MyConf::numModels * MyConf::numSlots;
}
BENCHMARK (BM_EncodeAllUnitsAllSlots)->Unit (benchmark::kMillisecond);

// An LCD button renamed in slot 1: the tick encodes slot 1 of all eight units.
static void BM_EncodeAfterOneEdit (benchmark::State& state)
{
    NsT4a::prepareEncoderBuffers();
    const auto document = documentWithModes();
    auto button = NsT4a::CtlStore (document).getSlot (1, 1).getChild (slotModes[0] - 1).getChild (17);
    int edits = 0;
    for (auto _ : state)
    {
        button.setProperty (Tags::name, "Edit " + juce::String (++edits % 10), nullptr);
        markChanged (true, false, false);
        encodeAllUnits (document);
        benchmark::DoNotOptimize (g_currDigests);
    }
    resetHostState();
}
BENCHMARK (BM_EncodeAfterOneEdit)->Unit (benchmark::kMillisecond);

// Baseline: the properties the encoder reads from every control of the 24 slots' modes.
static void BM_ReadControlPropertiesOfAllSlots (benchmark::State& state)
{
    const auto document = documentWithModes();
    const NsT4a::CtlStore store (document);
    for (auto _ : state)
    {
        int sum = 0;
        for (int unit = 1; unit <= MyConf::numModels; ++unit)
            for (int s = 0; s < MyConf::numSlots; ++s)
                for (const auto& control : store.getSlot (s + 1, unit).getChild (slotModes[s] - 1))
                    sum += (int) control.getProperty (Tags::lockedBy, 0) + (int) control.getProperty (Tags::value, 0)
                           + control.getProperty (Tags::vtype).toString().length() + control.getProperty (Tags::name).toString().length()
                           + control.getProperty (Tags::kind).toString().length();
        benchmark::DoNotOptimize (sum);
    }
}
BENCHMARK (BM_ReadControlPropertiesOfAllSlots)->Unit (benchmark::kMillisecond);

// Baseline: copying the 24 slots' records and packed bytes once.
static void BM_CopyEncodedBytes (benchmark::State& state)
{
    static NsT4a::RecordTable records[MyConf::numModels][MyConf::numSlots];
    static NsT4a::PackedSlot packed[MyConf::numModels][MyConf::numSlots];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (std::memcpy (records, arrCurrMode, sizeof (records)));
        benchmark::DoNotOptimize (std::memcpy (packed, g_sendingDataForCurrMode, sizeof (packed)));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) (sizeof (records) + sizeof (packed)));
}
BENCHMARK (BM_CopyEncodedBytes)->Unit (benchmark::kMicrosecond);

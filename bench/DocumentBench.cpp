// Building the mapping document: the full default document and reset(), against a
// bare juce::ValueTree of the same shape (432 mode nodes, 108,864 control nodes
// with only an "id") built in the same run as the baseline.

#include "AllocationCounter.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

#include <benchmark/benchmark.h>


namespace
{
juce::ValueTree bareTreeOfTheSameShape()
{
    juce::ValueTree root (Tags::store);
    for (int m = 0; m < MyConf::numModels; ++m)
    {
        juce::ValueTree model (Tags::model);
        for (int i = 0; i < MyConf::numSlots; ++i)
        {
            juce::ValueTree slot (Tags::slot);
            for (int j = 0; j < NsT4a::numModes; ++j)
            {
                juce::ValueTree mode (Tags::mode);
                for (int cid = 1; cid <= NsT4a::numCids; ++cid)
                {
                    juce::ValueTree control (Tags::control);
                    control.setProperty (Tags::cid, cid, nullptr);
                    mode.appendChild (control, nullptr);
                }
                slot.appendChild (mode, nullptr);
            }
            model.appendChild (slot, nullptr);
        }
        root.appendChild (model, nullptr);
    }
    return root;
}

} // namespace

static void BM_BareTreeOfTheSameShape (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (bareTreeOfTheSameShape());
}
BENCHMARK (BM_BareTreeOfTheSameShape)->Unit (benchmark::kMillisecond);

static void BM_DefaultDocument (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (NsT4a::CtlStore().getState());
}
BENCHMARK (BM_DefaultDocument)->Unit (benchmark::kMillisecond);

static void BM_Reset (benchmark::State& state)
{
    NsT4a::CtlStore store;
    for (auto _ : state)
        store.reset();
}
BENCHMARK (BM_Reset)->Unit (benchmark::kMillisecond);

// Memory: heap bytes held by a live document, for both trees.
static void BM_DocumentMemory (benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto before = bench::liveHeapBytes();
        auto tree = state.range (0) == 0 ? bareTreeOfTheSameShape() : NsT4a::CtlStore().getState();
        state.counters["heap_MB"] = (double) (bench::liveHeapBytes() - before) / 1.0e6;
        benchmark::DoNotOptimize (tree);
    }
}
BENCHMARK (BM_DocumentMemory)->Arg (0)->Arg (1)->Iterations (1)->Unit (benchmark::kMillisecond);
// The skeleton alone (addMissingProps), to see the share of the defaults.
static void BM_SkeletonOnly (benchmark::State& state)
{
    NsT4a::CtlStore store { juce::ValueTree (Tags::store) };
    for (auto _ : state)
        store.addMissingProps();
}
BENCHMARK (BM_SkeletonOnly)->Unit (benchmark::kMillisecond);

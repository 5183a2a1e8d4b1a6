// The vocabulary lookups sit in the encoder's inner loop (252 records per slot).
// Baseline: a plain precomputed table of the same 253 entries.

#include "model/ControlIds.h"
#include "model/Indexes.h"
#include "model/MsgType.h"

#include <benchmark/benchmark.h>

#include <array>

static void BM_Cid2aidAllCids (benchmark::State& state)
{
    for (auto _ : state)
        for (int cid = 1; cid <= NsT4a::numCids; ++cid)
            benchmark::DoNotOptimize (NsT4a::cid2aid (cid));
}
BENCHMARK (BM_Cid2aidAllCids);

static void BM_Cid2aidBaselineTable (benchmark::State& state)
{
    std::array<int, NsT4a::numCids + 1> table {};
    for (int cid = 0; cid <= NsT4a::numCids; ++cid)
        table[(size_t) cid] = NsT4a::cid2aid (cid);

    for (auto _ : state)
        for (int cid = 1; cid <= NsT4a::numCids; ++cid)
            benchmark::DoNotOptimize (table[(size_t) cid]);
}
BENCHMARK (BM_Cid2aidBaselineTable);

static void BM_MsgTypeFromSlug (benchmark::State& state)
{
    const juce::String slug (" Pitch ");
    for (auto _ : state)
        benchmark::DoNotOptimize (NsT4a::MsgType (slug).getType());
}
BENCHMARK (BM_MsgTypeFromSlug);

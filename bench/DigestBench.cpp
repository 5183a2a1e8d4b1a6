// The sine-chain digest over a megabyte of bytes (the size of a firmware image, which the
// upgrade digests twice to check what was written), with the correctly rounded sine the
// digests use, against the same chain with the C library's sine as the baseline.

#include "link/protocol/Digest.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
std::vector<unsigned char> aMegabyte()
{
    std::vector<unsigned char> bytes (1 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char) ((i * 2654435761u) >> 24);
    return bytes;
}
} // namespace

static void BM_DigestOfAMegabyte (benchmark::State& state)
{
    const auto bytes = aMegabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize (NsT4a::digestForBytes (bytes.data(), bytes.size()));
}
BENCHMARK (BM_DigestOfAMegabyte)->Unit (benchmark::kMillisecond);

static void BM_ChainWithTheLibrarySine (benchmark::State& state)
{
    const auto bytes = aMegabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize (NsT4a::digestForBytes (bytes.data(), bytes.size(), NsT4a::DigestSine::cLibrary));
}
BENCHMARK (BM_ChainWithTheLibrarySine)->Unit (benchmark::kMillisecond);

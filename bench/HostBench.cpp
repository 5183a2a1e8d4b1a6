// Mapping files and the settings file with a full default document. Baselines in the
// same run: writing and reading the same number of bytes as plain data.

#include "link/Host.h"
#include "link/MappingFile.h"
#include "link/Settings.h"
#include "model/CtlStore.h"

#include <benchmark/benchmark.h>

namespace
{
struct BenchFolder
{
    juce::TemporaryFile temp;
    BenchFolder()
    {
        temp.getFile().createDirectory();
        NsT4a::Settings::setFolderForTesting (temp.getFile().getChildFile ("settings"));
    }
    ~BenchFolder() { temp.getFile().deleteRecursively(); }
    juce::File file (const char* name) const { return temp.getFile().getChildFile (name); }
};

const juce::ValueTree& defaultDocument()
{
    static const auto doc = NsT4a::CtlStore().getState();
    return doc;
}
} // namespace

static void BM_SaveMappingFile (benchmark::State& state)
{
    BenchFolder folder;
    const auto file = folder.file ("map.rivo");
    for (auto _ : state)
        benchmark::DoNotOptimize (NsT4a::writeMappingFile (defaultDocument(), file).wasOk());
    state.counters["file_MB"] = (double) file.getSize() / 1.0e6;
}
BENCHMARK (BM_SaveMappingFile)->Unit (benchmark::kMillisecond);

static void BM_LoadMappingFile (benchmark::State& state)
{
    BenchFolder folder;
    const auto file = folder.file ("map.rivo");
    NsT4a::writeMappingFile (defaultDocument(), file);
    for (auto _ : state)
    {
        juce::ValueTree doc;
        NsT4a::RepairReport repairs;
        benchmark::DoNotOptimize (NsT4a::loadMappingFile (file, doc, repairs).wasOk());
    }
}
BENCHMARK (BM_LoadMappingFile)->Unit (benchmark::kMillisecond);

// Baseline: the same number of bytes written and read back as plain data.
static void BM_BaselinePlainBytesOfTheMappingFile (benchmark::State& state)
{
    BenchFolder folder;
    const auto file = folder.file ("map.rivo");
    NsT4a::writeMappingFile (defaultDocument(), file);
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto plain = folder.file ("plain.bin");
    for (auto _ : state)
    {
        plain.replaceWithData (bytes.getData(), bytes.getSize());
        juce::MemoryBlock back;
        benchmark::DoNotOptimize (plain.loadFileAsData (back));
    }
}
BENCHMARK (BM_BaselinePlainBytesOfTheMappingFile)->Unit (benchmark::kMillisecond);

static void BM_SaveSettings (benchmark::State& state)
{
    BenchFolder folder;
    NsT4a::Host host;
    for (auto _ : state)
        benchmark::DoNotOptimize (host.saveSettings());
    state.counters["file_MB"] = (double) host.getImpl().getSettingsFile()->getFile().getSize() / 1.0e6;
}
BENCHMARK (BM_SaveSettings)->Unit (benchmark::kMillisecond);

static void BM_RestoreSettings (benchmark::State& state)
{
    BenchFolder folder;
    NsT4a::Host host;
    host.saveSettings();
    for (auto _ : state)
    {
        NsT4a::Host::Impl impl; // builds the default document, then restores the stored one
        impl.restoreSettings();
        benchmark::DoNotOptimize (impl.document);
    }
}
BENCHMARK (BM_RestoreSettings)->Unit (benchmark::kMillisecond);

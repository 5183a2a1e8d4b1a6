// Loading a full mapping file as the command-line tool's check does (read, parse, build,
// repair), against two baselines in the same run, alternating: the floor the document
// model sets (the same file read, parsed and built into a plain juce::ValueTree with care,
// CarefulTree.h) and pugixml alone reading and parsing it. The counters are the ratios.

#include "CarefulTree.h"

#include "link/MappingFile.h"
#include "model/CtlStore.h"
#include "model/DocumentRepair.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>

namespace
{
template <typename Work>
double millisecondsOf (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

static void BM_LoadAgainstFloor (benchmark::State& state)
{
    juce::TemporaryFile temp (".rivo");
    const auto file = temp.getFile();
    if (NsT4a::writeMappingFile (NsT4a::CtlStore().getState(), file).failed())
    {
        state.SkipWithError ("the mapping file could not be written");
        return;
    }

    double load = 0, floor = 0, library = 0;
    for (auto _ : state)
    {
        // Each side frees what it made after its clock stops.
        {
            juce::ValueTree doc;
            NsT4a::RepairReport repairs;
            load += millisecondsOf ([&] { NsT4a::loadMappingFile (file, doc, repairs); });
            if (! doc.isValid())
                state.SkipWithError ("the mapping file did not load");
        }
        {
            juce::StringPool values;
            juce::ValueTree doc;
            floor += millisecondsOf ([&] {
                std::string text;
                if (bench::readDocumentText (file, text))
                    doc = bench::buildCarefulTree (text, values);
            });
            if (! doc.isValid())
                state.SkipWithError ("the floor's tree was not built");
        }
        {
            pugi::xml_document parsed;
            library += millisecondsOf ([&] { parsed.load_file (file.getFullPathName().toRawUTF8(), pugi::parse_escapes); });
            if (! parsed.document_element())
                state.SkipWithError ("pugixml did not parse the file");
        }
    }
    const auto n = (double) state.iterations();
    state.counters["load_ms"] = load / n;
    state.counters["floor_ms"] = floor / n;
    state.counters["pugixml_ms"] = library / n;
    state.counters["load_per_floor"] = load / floor;
    state.counters["load_per_pugixml"] = load / library;
    state.counters["floor_per_pugixml"] = floor / library;
    state.counters["file_MB"] = (double) file.getSize() / 1.0e6;
}
BENCHMARK (BM_LoadAgainstFloor)->Unit (benchmark::kMillisecond)->Iterations (7);

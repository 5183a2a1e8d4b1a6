// Mapping files and the settings file with a full default document, against baselines
// in the same run: the XML library alone parsing and writing the same file, and the
// same bytes written and read back as plain data.

#include "link/platform/AtomicFile.h"
#include "model/DocumentXml.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/MappingFile.h"
#include "link/Settings.h"
#include "model/CtlStore.h"
#include "model/DocumentRepair.h"
#include "model/Tags.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <fstream>
#include <memory>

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
    ~BenchFolder()
    {
        NsT4a::Settings::setFolderForTesting ({});
        temp.getFile().deleteRecursively();
    }
    juce::File file (const char* name) const { return temp.getFile().getChildFile (name); }
};

const juce::ValueTree& defaultDocument()
{
    static const auto doc = NsT4a::CtlStore().getState();
    return doc;
}

// The process's resident memory (0 where the system does not tell it this way).
double residentMegabytes()
{
   #if defined(__linux__)
    std::ifstream status ("/proc/self/status");
    std::string line;
    while (std::getline (status, line))
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stod (line.substr (6)) / 1024.0;
   #endif
    return 0.0;
}

template <typename Work>
double millisecondsOf (Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

// A load ends when the document is in hand; both sides free theirs after the clock stops
// (a loaded mapping replaces the editor's document, whose old one stays in the undo history).
juce::ValueTree loadThroughProgram (const juce::File& file)
{
    juce::ValueTree doc;
    NsT4a::RepairReport repairs;
    NsT4a::loadMappingFile (file, doc, repairs);
    return doc;
}

// The library alone: read the file and parse it (no tree is built).
std::unique_ptr<pugi::xml_document> parseWithLibraryAlone (const juce::File& file)
{
    auto parsed = std::make_unique<pugi::xml_document>();
    parsed->load_file (file.getFullPathName().toRawUTF8(), pugi::parse_escapes);
    return parsed;
}

// The library alone: write an already parsed document of the same file.
bool writeWithLibraryAlone (const pugi::xml_document& parsed, const juce::File& file)
{
    return parsed.save_file (file.getFullPathName().toRawUTF8(), "  ", pugi::format_default, pugi::encoding_utf8);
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
        auto doc = loadThroughProgram (file);
        state.PauseTiming();
        doc = {};
        state.ResumeTiming();
    }
}
BENCHMARK (BM_LoadMappingFile)->Unit (benchmark::kMillisecond);

// The repair of a document that needs none, as a load meets it: read from the file with the
// reader's check of the controls, then completed; against the read it follows. The walk it
// would be without that check (every control visited again) is measured on the same tree,
// and a read without the check beside each read with it.
static void BM_RepairOfACompleteDocument (benchmark::State& state)
{
    BenchFolder folder;
    const auto file = folder.file ("map.rivo");
    NsT4a::writeMappingFile (defaultDocument(), file);
    double read = 0, readUnchecked = 0, repair = 0, walk = 0;
    bool uncheckedFirst = true; // the two reads take turns in going first
    for (auto _ : state)
    {
        const auto readUncheckedOnce = [&] {
            juce::ValueTree unchecked;
            readUnchecked += millisecondsOf ([&] { benchmark::DoNotOptimize (NsT4a::readMappingFile (file, unchecked).wasOk()); });
            state.PauseTiming();
            unchecked = {};
            state.ResumeTiming();
        };
        if (uncheckedFirst)
            readUncheckedOnce();
        juce::ValueTree doc;
        NsT4a::ControlsAsRead asRead;
        read += millisecondsOf ([&] { benchmark::DoNotOptimize (NsT4a::readMappingFile (file, doc, &asRead).wasOk()); });
        NsT4a::RepairReport report, walked;
        repair += millisecondsOf ([&] { report = NsT4a::completeDocument (doc, asRead); });
        walk += millisecondsOf ([&] { walked = NsT4a::completeDocument (doc); });
        if (report.anything() || walked.anything())
            state.SkipWithError ("the written document needed a repair");
        state.PauseTiming();
        doc = {};
        asRead.passed.clear();
        state.ResumeTiming();
        // Each read with no other document alive, as the other.
        if (! uncheckedFirst)
            readUncheckedOnce();
        uncheckedFirst = ! uncheckedFirst;
    }
    state.counters["repair_ms"] = repair / (double) state.iterations();
    state.counters["repair_share_of_load"] = repair / (read + repair);
    state.counters["walk_without_read_check_ms"] = walk / (double) state.iterations();
    state.counters["read_ms"] = read / (double) state.iterations();
    state.counters["read_without_check_ms"] = readUnchecked / (double) state.iterations();
}
BENCHMARK (BM_RepairOfACompleteDocument)->Unit (benchmark::kMillisecond)->Iterations (8);

// Save and load through the program against the XML library alone on the same file,
// alternating in one run; the counters are the ratios.
static void BM_MappingFileAgainstLibraryAlone (benchmark::State& state)
{
    BenchFolder folder;
    const auto file = folder.file ("map.rivo");
    const auto libraryCopy = folder.file ("library.xml");
    NsT4a::writeMappingFile (defaultDocument(), file);
    pugi::xml_document parsed;
    parsed.load_file (file.getFullPathName().toRawUTF8(), pugi::parse_escapes);

    double save = 0, load = 0, libraryWrite = 0, libraryParse = 0;
    for (auto _ : state)
    {
        save += millisecondsOf ([&] { benchmark::DoNotOptimize (NsT4a::writeMappingFile (defaultDocument(), file).wasOk()); });
        libraryWrite += millisecondsOf ([&] { benchmark::DoNotOptimize (writeWithLibraryAlone (parsed, libraryCopy)); });
        juce::ValueTree loaded;
        load += millisecondsOf ([&] { loaded = loadThroughProgram (file); });
        std::unique_ptr<pugi::xml_document> libraryDoc;
        libraryParse += millisecondsOf ([&] { libraryDoc = parseWithLibraryAlone (file); });
        if (! loaded.isValid() || ! libraryDoc->document_element())
            state.SkipWithError ("the file did not load");
    }
    const auto n = (double) state.iterations();
    state.counters["save_ms"] = save / n;
    state.counters["library_write_ms"] = libraryWrite / n;
    state.counters["save_ratio"] = save / libraryWrite;
    state.counters["load_ms"] = load / n;
    state.counters["library_parse_ms"] = libraryParse / n;
    state.counters["load_ratio"] = load / libraryParse;
}
BENCHMARK (BM_MappingFileAgainstLibraryAlone)->Unit (benchmark::kMillisecond)->Iterations (5);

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

// The exit save of an edited document (an unchanged one is not written at all).
// resident_growth_MB: what the process holds more after the saves than before them (the
// text written, 27 MB, and what writing it took are given back).
static void BM_SaveSettings (benchmark::State& state)
{
    BenchFolder folder;
    NsT4a::Host theHost;
    auto root = theHost.getCurrentMap();
    const auto before = residentMegabytes();
    int edits = 0;
    for (auto _ : state)
    {
        root.setProperty (Tags::current, 1 + (++edits % 2), nullptr);
        benchmark::DoNotOptimize (theHost.saveSettings());
    }
    state.counters["file_MB"] = (double) theHost.getImpl().getSettingsFile().getSize() / 1.0e6;
    state.counters["resident_growth_MB"] = residentMegabytes() - before;
}
BENCHMARK (BM_SaveSettings)->Unit (benchmark::kMillisecond);

// Start-up: the stored document restored, as the host's constructor does.
static void BM_RestoreSettings (benchmark::State& state)
{
    BenchFolder folder;
    {
        NsT4a::Host stored;
        stored.getCurrentMap().setProperty (Tags::current, 1, nullptr);
        stored.saveSettings();
    }
    for (auto _ : state)
    {
        NsT4a::Host::Impl impl;
        impl.restoreSettings();
        benchmark::DoNotOptimize (impl.document);
    }
    resetHostState();
}
BENCHMARK (BM_RestoreSettings)->Unit (benchmark::kMillisecond);

// Where a load's time goes, phase by phase: reading the file, the library's parse alone
// (on a copy of the same bytes), our parse and build of the tree, the repair, and freeing
// the tree afterwards (not part of a load).
// Two more figures bound what any load through the library and the framework's tree can
// reach: walking the library's parsed nodes reading every attribute (the least a build
// from them must do), and the framework's own deep copy of the loaded tree (the least a
// tree of that shape costs to make). floor_ratio is a load that did only those, with no
// repair at all, against the library's read and parse.
static void BM_LoadMappingFileByPhase (benchmark::State& state)
{
    BenchFolder folder;
    const auto file = folder.file ("map.rivo");
    NsT4a::writeMappingFile (defaultDocument(), file);
    double read = 0, libraryParse = 0, walk = 0, parseAndBuild = 0, repair = 0, treeCopy = 0, freeing = 0;
    for (auto _ : state)
    {
        std::string text;
        read += millisecondsOf ([&] { NsT4a::readWholeFile (file, text); });
        auto copy = text;
        pugi::xml_document parsed;
        libraryParse += millisecondsOf ([&] {
            benchmark::DoNotOptimize (parsed.load_buffer_inplace (copy.data(), copy.size(), pugi::parse_escapes));
        });
        size_t touched = 0;
        walk += millisecondsOf ([&] {
            for (auto node = parsed.document_element(); node;)
            {
                for (auto a = node.first_attribute(); a; a = a.next_attribute())
                    touched += (size_t) a.name()[0] + (size_t) a.value()[0];
                if (node.first_child())
                {
                    node = node.first_child();
                    continue;
                }
                while (node && ! node.next_sibling())
                    node = node.parent();
                if (node)
                    node = node.next_sibling();
            }
        });
        benchmark::DoNotOptimize (touched);
        parsed.reset();
        juce::ValueTree doc;
        parseAndBuild += millisecondsOf ([&] { benchmark::DoNotOptimize (NsT4a::parseDocumentXml (text, Tags::store.toString().toRawUTF8(), doc)); });
        repair += millisecondsOf ([&] { NsT4a::completeDocument (doc); });
        juce::ValueTree copied;
        treeCopy += millisecondsOf ([&] { copied = doc.createCopy(); });
        copied = {};
        freeing += millisecondsOf ([&] { doc = {}; });
    }
    const auto n = (double) state.iterations();
    state.counters["read_ms"] = read / n;
    state.counters["library_parse_ms"] = libraryParse / n;
    state.counters["walk_ms"] = walk / n;
    state.counters["parse_and_build_ms"] = parseAndBuild / n;
    state.counters["repair_ms"] = repair / n;
    state.counters["tree_copy_ms"] = treeCopy / n;
    state.counters["free_ms"] = freeing / n;
    state.counters["floor_ratio"] = (read + libraryParse + walk + treeCopy) / (read + libraryParse);
}
BENCHMARK (BM_LoadMappingFileByPhase)->Unit (benchmark::kMillisecond)->Iterations (5);

// The import command: a SysEx dump of a unit (as encode -o writes it) back into a mapping file.

#include "CliCommon.h"

#include "link/MappingFile.h"
#include "link/SlotState.h"
#include "link/SysExImport.h"
#include "link/protocol/SysExDecoder.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

namespace cli
{
namespace
{
// Turns a SysEx dump of one unit back into a mapping file. The dump is read first and settles
// which unit it can go to; a starting document, factory or given, then receives the dump's content
// in memory and is written to the -o file. The closing listing, taken from the import report,
// tells what was restored and what the dump does not carry.
juce::File fileArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
}

int runImport (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli import DUMP.syx -o DOC [--into DOC] [--unit N]");
    Options options;
    juce::String error;
    if (! options.parse (args, { "-o", "--into", "--unit" }, error) || options.positional.size() != 1 || options.get ("-o") == nullptr)
        return fail ((error.isNotEmpty() ? error + "\n" : juce::String()) + usage, exitUsage);

    const auto dumpFile = fileArgument (options.positional.front());
    NsT4a::SysExDump dump;
    if (const auto result = NsT4a::readSysExDump (dumpFile, dump); result.failed())
        return fail (result.getErrorMessage(), exitUsage);

    // The dump itself gives the default unit. --unit may change it only to one that fits the dump,
    // so a T4-A dump stays on unit 1 and a T4-B dump goes to one of 2..8.
    int unit = NsT4a::unitOfDump (dump);
    if (const auto* u = options.get ("--unit"))
        if (! parseIntIn (*u, 1, MyConf::numModels, unit) || ! NsT4a::unitFitsDump (dump, unit))
            return fail (juce::String ("--unit: the dump is for ") + (dump.isMaster() ? "the T4-A (unit 1)" : "a T4-B (unit 2..8)"), exitUsage);

    // The starting document: the factory mapping, or the given file.
    juce::ValueTree document = NsT4a::CtlStore().getState();
    juce::String base ("the factory mapping");
    if (const auto* into = options.get ("--into"))
    {
        const auto file = fileArgument (*into);
        NsT4a::RepairReport repairs;
        // Replaces the factory document made above. The file is only read here and stays as it was
        // unless -o names it too.
        if (const auto result = loadMappingFileForTheRun (file, document, repairs); result.failed())
            return fail (result.getErrorMessage() + ": " + file.getFullPathName(), exitUsage);
        base = file.getFullPathName();
    }
    // Called after --into has had its chance to replace the document, so the slot state comes from
    // the document that is really imported into.
    NsT4a::takeSlotStateFromDocument (document);

    // Changes document in place and returns only the report. Nothing is on disk until
    // writeMappingFile below.
    const auto report = NsT4a::importSysExDump (dump, document, unit);

    const auto out = fileArgument (*options.get ("-o"));
    if (const auto result = NsT4a::writeMappingFile (document, out); result.failed())
        return fail (result.getErrorMessage() + ": " + out.getFullPathName(), exitFailed);

    std::cout << "read " << dump.numMessages << " messages for unit " << unit << " (" << MyConf::names[(size_t) NsT4a::base0 (unit)]
              << "), digests match; into " << base << ":\n";
    for (const auto& line : report.restored())
        std::cout << "  " << line << "\n";
    std::cout << "wrote " << out.getFullPathName() << "\n";
    std::cout << "not in the dump:\n";
    // A line that starts with a space continues the item above it, so it gets a deeper indent and
    // no dash. trimStart removes the report's own indent, which would otherwise add to the one
    // printed here.
    for (const auto& line : report.notInDump())
        std::cout << (line.startsWith (" ") ? "      " : "  - ") << line.trimStart() << "\n";
    return exitOk;
}
} // namespace

void addImportCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "import", "import DUMP.syx -o DOC [--into DOC] [--unit N]",
                          "read a SysEx dump of a unit (as encode -o writes it) back into a mapping file: the slots it holds, "
                          "with their DAW, slot-send row, every control's action and the LCD names, into the factory mapping "
                          "or into DOC; checks the dump's digests and lists what the dump does not carry. --unit puts a T4-B's "
                          "dump into unit N (2..8) instead of 2",
                          runImport });
}
} // namespace cli

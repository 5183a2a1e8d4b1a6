// Subcommands on DAW files: export one DAW's mapping of a unit's slot, import one into a slot.

#include "CliCommon.h"

#include "link/DawPresetFile.h"
#include "link/MappingFile.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

namespace cli
{
namespace
{
// juce::File expects an absolute path, so a relative argument is resolved against the working
// directory first. An absolute argument passes through unchanged.
juce::File fileArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
}

juce::String allSlugs()
{
    juce::StringArray slugs;
    // Mode ids start at 1; 0 stands for no DAW and has no place in the list.
    for (int id = 1; id <= NsT4a::numModes; ++id)
        slugs.add (NsT4a::CtlMode (id).getSlug());
    return slugs.joinIntoString (", ");
}

/** The place options every DAW file command takes: --unit, --slot and the optional --daw. */
struct Place
{
    // Units and slots are numbered from 1, so 0 is never a value that readPlace accepts.
    int unit = 0, slotId = 0;
    NsT4a::CtlMode daw; // 0 when not given
};

// Fills place from the options and stops at the first one that is missing or out of range. The
// returns use the comma operator: the message is assigned, then false is returned. On failure
// place may be partly filled, and both callers give up at once.
bool readPlace (const Options& options, Place& place, juce::String& error)
{
    const auto* unit = options.get ("--unit");
    const auto* slot = options.get ("--slot");
    if (unit == nullptr || ! parseIntIn (*unit, 1, MyConf::numModels, place.unit))
        return (error = "--unit takes a unit number 1..8"), false;
    if (slot == nullptr || ! parseIntIn (*slot, 1, MyConf::numSlots, place.slotId))
        return (error = "--slot takes a slot number 1..3"), false;
    if (const auto* daw = options.get ("--daw"))
    {
        // An unknown slug yields a mode that is not valid and is refused here. A missing --daw
        // leaves the default, so after success an invalid place.daw can only mean that the option
        // was not given; both commands depend on this.
        place.daw = NsT4a::CtlMode::typeForSlug (juce::String (*daw));
        if (! place.daw.isValid())
            return (error = "--daw takes a DAW's slug: " + allSlugs()), false;
    }
    return true;
}

// Some names may carry a line break, which would split the one-line messages.
juce::String dawName (const NsT4a::CtlMode& mode) { return mode.getName().removeCharacters ("\n"); }

// Reads the mapping file, picks the DAW and writes that one mapping to the -o file; the mapping
// file itself is not written. Bad options and an unreadable document end with exitUsage, a failed
// export with exitFailed.
int runExportDaw (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli export-daw DOC --unit N --slot S [--daw SLUG] -o FILE");
    Options options;
    juce::String error;
    // The error is empty when only the number of positional arguments is wrong or -o is missing,
    // and then the usage line is printed alone. Requiring -o here is what permits dereferencing it
    // without a test further down.
    if (! options.parse (args, { "--unit", "--slot", "--daw", "-o" }, error) || options.positional.size() != 1
        || options.get ("-o") == nullptr)
        return fail (error.isNotEmpty() ? error + "\n" + usage : usage, exitUsage);
    Place place;
    if (! readPlace (options, place, error))
        return fail (error + "\n" + usage, exitUsage);

    const auto docFile = fileArgument (options.positional.front());
    juce::ValueTree document;
    NsT4a::RepairReport repairs;
    if (const auto result = loadMappingFileForTheRun (docFile, document, repairs); result.failed())
        return fail (result.getErrorMessage() + ": " + docFile.getFullPathName(), exitUsage);

    const NsT4a::CtlStore store (document);
    // Without --daw the slot's current mode decides. A slot that lacks the property gives mode 0,
    // which is not valid; if the export then fails, the message points to --daw instead of naming
    // the output file.
    const NsT4a::CtlMode daw = place.daw.isValid() ? place.daw
                                                   : NsT4a::CtlMode ((int) store.getSlot (place.slotId, place.unit).getProperty (Tags::current, 0));
    const auto out = fileArgument (*options.get ("-o"));
    if (const auto result = NsT4a::exportDaw (document, place.unit, place.slotId, daw, out); result.failed())
        return fail (result.getErrorMessage() + (daw.isValid() ? ": " + out.getFullPathName() : juce::String ("; name the DAW with --daw SLUG")),
                     exitFailed);

    // The table of names counts from 0 while units count from 1, so unit 1 takes the first name.
    std::cout << "wrote the " << dawName (daw) << " mapping of unit " << place.unit << " ("
              << MyConf::names[(size_t) NsT4a::base0 (place.unit)] << ") slot " << place.slotId << " to "
              << out.getFullPathName() << "\n";
    return exitOk;
}

// Works on the document in memory in three steps: plan the import, apply it, write the result to
// OUT. Each refusal comes before the write, so a rejected import leaves OUT as it was. DOC changes
// only if OUT names the same file.
int runImportDaw (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli import-daw DOC FILE --unit N --slot S [--daw SLUG] -o OUT");
    Options options;
    juce::String error;
    // Two positional arguments are required, and their order matters: the mapping file first, the
    // DAW file second.
    if (! options.parse (args, { "--unit", "--slot", "--daw", "-o" }, error) || options.positional.size() != 2
        || options.get ("-o") == nullptr)
        return fail (error.isNotEmpty() ? error + "\n" + usage : usage, exitUsage);
    Place place;
    if (! readPlace (options, place, error))
        return fail (error + "\n" + usage, exitUsage);

    const auto docFile = fileArgument (options.positional[0]);
    juce::ValueTree document;
    NsT4a::RepairReport repairs;
    if (const auto result = loadMappingFileForTheRun (docFile, document, repairs); result.failed())
        return fail (result.getErrorMessage() + ": " + docFile.getFullPathName(), exitUsage);

    const auto dawFile = fileArgument (options.positional[1]);
    NsT4a::DawFile file;
    if (const auto result = NsT4a::readDawFile (dawFile, file); result.failed())
        return fail (result.getErrorMessage() + ": " + dawFile.getFullPathName(), exitUsage);

    NsT4a::DawImport plan;
    // place.daw is passed on even when it was not given; the plan then settles the target DAW,
    // which is why the messages below print plan.target and not place.daw.
    if (const auto result = NsT4a::planDawImport (document, file, place.unit, place.slotId, place.daw, plan); result.failed())
        return fail (result.getErrorMessage() + " Nothing was written.", exitFailed);
    // Into another DAW only when the command names it.
    if (plan.otherDaw && ! place.daw.isValid())
        return fail (NsT4a::otherDawText (file, plan) + " To import it into " + dawName (plan.target)
                         + " all the same, add --daw " + plan.target.getSlug() + ". Nothing was written.",
                     exitFailed);

    // Changes only the document in memory; nothing reaches the disk until writeMappingFile.
    NsT4a::applyDawImport (document, file, plan, nullptr);
    const auto out = fileArgument (*options.get ("-o"));
    if (const auto result = NsT4a::writeMappingFile (document, out); result.failed())
        return fail (result.getErrorMessage() + ": " + out.getFullPathName(), exitFailed);

    std::cout << "imported the " << dawName (file.mode) << " mapping into the " << dawName (plan.target)
              << " mapping of unit " << place.unit << " (" << MyConf::names[(size_t) NsT4a::base0 (place.unit)]
              << ") slot " << place.slotId << "\n";
    // Worth a line of its own because the effect goes beyond the unit named on the command line.
    if (plan.givesSlotItsDaw)
        std::cout << "slot " << place.slotId << " ran no DAW: on every unit it now runs " << dawName (plan.target) << "\n";
    std::cout << "wrote " << out.getFullPathName() << "\n";
    return exitOk;
}
} // namespace

void addDawFileCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "export-daw", "export-daw DOC --unit N --slot S [--daw SLUG] -o FILE",
                          "write one DAW's mapping of a unit's slot (1..3) as a DAW file (*.rivodaw); "
                          "the DAW is the one the slot runs unless --daw names another",
                          runExportDaw });
    commands.push_back ({ "import-daw", "import-daw DOC FILE --unit N --slot S [--daw SLUG] -o OUT",
                          "put a DAW file's mapping into a unit's slot and write the mapping file OUT: into the DAW "
                          "the slot runs (a slot without a DAW takes the file's), or into --daw; another DAW of the "
                          "same protocol only when --daw names it; a file for another kind of unit is refused",
                          runImportDaw });
}
} // namespace cli

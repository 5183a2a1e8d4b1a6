// Subcommands on mapping files: check one, compare two, print a unit's slot as a sheet.

#include "CliCommon.h"

#include "link/CheatSheet.h"
#include "link/CheatSheetRender.h"
#include "link/MappingFile.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/Tags.h"
#include "model/UnitModels.h"

namespace cli
{
namespace
{
// Three commands on mapping files: check loads one file and reports its version and repairs, diff
// compares two control by control, and sheet lays out one slot and writes it as PNG or PDF. Each
// run function tests its arguments first, then loads through loadMappingFileForTheRun, so what
// gets compared or drawn is the document as it stands after loading, repairs included. Paths given
// on the command line resolve against the working directory. Unusable arguments and files that do
// not load return exitUsage, while exitFailed stands for mappings that differ or a sheet that
// could not be laid out or written.
juce::File fileArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
}

int runCheck (const Args& args)
{
    if (args.size() != 1)
        return fail ("usage: t4a-rivo-cli check FILE", exitUsage);

    const auto file = fileArgument (args[0]);
    juce::ValueTree document;
    NsT4a::RepairReport repairs;
    if (const auto result = loadMappingFileForTheRun (file, document, repairs); result.failed())
    {
        // A file that does not load is the answer check was asked for, so it is printed in the
        // same "path: ..." form as the success line, with a non-zero exit code for scripts.
        std::cout << file.getFullPathName() << ": does not load: " << result.getErrorMessage() << "\n";
        return exitUsage;
    }

    // A missing version property reads as an empty string and prints as "(none)". A version other
    // than confVersion only adds a remark; it does not change the exit code.
    const auto version = document.getProperty (Tags::version).toString();
    std::cout << file.getFullPathName() << ": loads\n"
              << "version: " << (version.isEmpty() ? juce::String ("(none)") : version)
              << (version == MyConf::confVersion ? juce::String() : " (this editor writes " + juce::String (MyConf::confVersion) + ")") << "\n";
    // Repairs are listed but still end in exitOk, because the file did load. A script that needs a
    // complete file has to read the output.
    if (repairs.anything())
    {
        std::cout << "repaired when loaded:\n";
        for (const auto& line : repairs.describe())
            std::cout << "  " << line << "\n";
    }
    else
    {
        std::cout << "complete: nothing to repair\n";
    }
    return exitOk;
}

/** The properties that differ between two nodes, as "name: a -> b" texts. */
juce::StringArray differingProperties (const juce::ValueTree& a, const juce::ValueTree& b)
{
    // Collects the union of both nodes' property names, those of a first, so a property that
    // exists only in b is compared too. An invalid node has no properties and simply adds none.
    juce::StringArray names, lines;
    for (const auto* node : { &a, &b })
        for (int i = 0; i < node->getNumProperties(); ++i)
            names.addIfNotAlreadyThere (node->getPropertyName (i).toString());

    // Keeps an absent property, shown as (none), apart from an empty one, shown as "".
    const auto show = [] (const juce::ValueTree& node, const juce::Identifier& id) {
        return node.hasProperty (id) ? "\"" + node.getProperty (id).toString() + "\"" : juce::String ("(none)");
    };
    for (const auto& name : names)
    {
        const juce::Identifier id (name);
        // Presence is compared as well as text, since a missing property also reads as an empty
        // string and would otherwise equal one set to "". Values are compared as text, so a number
        // 5 and a string "5" count as equal.
        if (a.hasProperty (id) != b.hasProperty (id) || a.getProperty (id).toString() != b.getProperty (id).toString())
            lines.add (name + ": " + show (a, id) + " -> " + show (b, id));
    }
    return lines;
}

int runDiff (const Args& args)
{
    if (args.size() != 2)
        return fail ("usage: t4a-rivo-cli diff A B", exitUsage);

    // Both files must load before anything is compared, so an unreadable second file gives an
    // error and no partial listing.
    juce::ValueTree docs[2];
    for (int i = 0; i < 2; ++i)
    {
        const auto file = fileArgument (args[(size_t) i]);
        NsT4a::RepairReport repairs;
        if (const auto result = loadMappingFileForTheRun (file, docs[i], repairs); result.failed())
            return fail (result.getErrorMessage() + ": " + file.getFullPathName(), exitUsage);
    }

    int differences = 0;
    // Counts one difference per call with lines, however many properties changed: a control with a
    // new name and a new value prints one line and adds 1, not 2.
    const auto report = [&differences] (const juce::String& where, const juce::StringArray& lines) {
        if (lines.isEmpty())
            return;
        ++differences;
        std::cout << where << ": " << lines.joinIntoString ("; ") << "\n";
    };

    for (int m = 0; m < MyConf::numModels; ++m)
        for (int i = 0; i < MyConf::numSlots; ++i)
        {
            // Units, slots, modes and controls are matched by child position. getChild returns an
            // invalid tree for an index that does not exist, so a node missing on one side shows
            // up as properties that are (none) there.
            const auto slotA = docs[0].getChild (m).getChild (i), slotB = docs[1].getChild (m).getChild (i);
            const auto where = "unit " + juce::String (m + 1) + " slot " + juce::String (i + 1);

            // The slot's own settings (its DAW, its DAW-slot mask).
            juce::StringArray slotLines;
            // Only these four slot properties are compared, and by text alone: unlike in
            // differingProperties, an absent one equals an empty one here.
            for (const auto* id : { &Tags::current, &Tags::daw1, &Tags::daw2, &Tags::daw3 })
                if (slotA.getProperty (*id).toString() != slotB.getProperty (*id).toString())
                    slotLines.add (id->toString() + ": \"" + slotA.getProperty (*id).toString() + "\" -> \""
                                   + slotB.getProperty (*id).toString() + "\"");
            report (where, slotLines);

            // Child positions count from 0, while mode and cid numbers count from 1: j = 0, k = 4
            // is reported as the first mode, cid 5.
            for (int j = 0; j < NsT4a::numModes; ++j)
                for (int k = 0; k < NsT4a::numCids; ++k)
                    report (where + " mode " + NsT4a::CtlMode (j + 1).getSlug() + " cid " + juce::String (k + 1),
                            differingProperties (slotA.getChild (j).getChild (k), slotB.getChild (j).getChild (k)));
        }

    if (differences == 0)
    {
        std::cout << "the mappings are equal\n";
        return exitOk;
    }
    std::cout << differences << (differences == 1 ? " difference\n" : " differences\n");
    return exitFailed;
}
int runSheet (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli sheet DOC [--unit N] [--slot S] [--mode M] -o FILE.png|FILE.pdf");
    Options options;
    juce::String error;
    // The parse must come first in this condition, as the later tests read what it filled in. When
    // parsing succeeds but the document or -o is missing, error is empty and only the usage is
    // printed.
    if (! options.parse (args, { "--unit", "--slot", "--mode", "-o" }, error) || options.positional.size() != 1 || options.get ("-o") == nullptr)
        return fail (error.isNotEmpty() ? error + "\n" + usage : usage, exitUsage);

    // These defaults stay in force when an option is absent, as parseIntIn is then not called.
    int unit = NsT4a::defaBase, slotId = MyConf::defaSlotID;
    if (const auto* v = options.get ("--unit"); v != nullptr && ! parseIntIn (*v, 1, MyConf::numModels, unit))
        return fail ("--unit takes a unit number 1..8", exitUsage);
    if (const auto* v = options.get ("--slot"); v != nullptr && ! parseIntIn (*v, 1, MyConf::numSlots, slotId))
        return fail ("--slot takes a slot number 1..3", exitUsage);
    // 0 means that no --mode was given. It is passed on to layoutCheatSheet as it is, which is how
    // the slot's own DAW gets chosen.
    int modeId = 0;
    if (const auto* v = options.get ("--mode"); v != nullptr && ! parseMode (*v, modeId))
        return fail ("--mode takes a DAW mode id 1..18 or its name (bitwig, cubase, pro-tools, ...)", exitUsage);
    const auto output = fileArgument (*options.get ("-o"));
    // Tested before the mapping is loaded, so a wrong file ending is reported without any work
    // done. The test ignores case, so .PDF passes too.
    if (! output.hasFileExtension ("png;pdf"))
        return fail ("-o takes a file ending in .png or .pdf: " + output.getFullPathName(), exitUsage);

    const auto file = fileArgument (options.positional.front());
    juce::ValueTree document;
    NsT4a::RepairReport repairs;
    if (const auto result = loadMappingFileForTheRun (file, document, repairs); result.failed())
        return fail (result.getErrorMessage() + ": " + file.getFullPathName(), exitUsage);

    // Filled by layoutCheatSheet, then read by writeCheatSheet and for the title in the closing
    // message, so the layout has to succeed first.
    NsT4a::CheatSheet sheet;
    if (const auto result = NsT4a::layoutCheatSheet (document, unit, slotId, juce::Time::getCurrentTime(), sheet, modeId); result.failed())
        return fail (result.getErrorMessage(), exitFailed);
    if (const auto result = NsT4a::writeCheatSheet (sheet, output); result.failed())
        return fail (result.getErrorMessage(), exitFailed);

    std::cout << "wrote the sheet of " << sheet.title << " to " << output.getFullPathName() << "\n";
    return exitOk;
}
} // namespace

void addFileCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "check", "check FILE",
                          "tell whether a mapping file loads, what loading repairs, and its version "
                          "(exit 0 only when the editor would load it)",
                          runCheck });
    // The exit codes promised in this help text are the ones runDiff returns: exitOk, exitFailed
    // and exitUsage in that order. Change them together.
    commands.push_back ({ "diff", "diff A B",
                          "list every control (unit, slot, DAW mode, cid) and slot whose mapping differs "
                          "(exit 0 equal, 1 different, 2 unreadable file)",
                          runDiff });
    commands.push_back ({ "sheet", "sheet DOC [--unit N] [--slot S] [--mode M] -o FILE.png|FILE.pdf",
                          "print a unit's slot as a sheet to keep beside the unit: every control's function at its "
                          "place, the LCD buttons' display lines, the knob layers (A4; PNG at 300 dpi or PDF; "
                          "defaults: unit 1, slot 1, the slot's own DAW; --mode prints the slot's mapping of another DAW)",
                          runSheet });
}
} // namespace cli

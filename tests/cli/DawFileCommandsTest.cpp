// The CLI's export-daw and import-daw commands.

#include "link/DawPresetFile.h"
#include "link/MappingFile.h"
#include "model/Indexes.h"
#include "support/DefaultDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;
using namespace NsT4a;

namespace
{
// Exports one DAW's mapping from a document to a file and imports it into another slot, through
// the command-line tool run as a child process. The tests edit a copy of the default document,
// write it to a temporary folder, run the commands on it and read the results back with the
// program's own file functions. Imports write to a separate output file, so a refusal can be
// checked by that file's absence. Mind the argument order: the helper below takes unit before
// slot, while getSlot takes slot before unit.
juce::ValueTree modeNode (const juce::ValueTree& document, int unit, int slotId, int mode)
{
    return CtlStore (document).getSlot (slotId, unit).getChild (base0 (mode));
}

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
// failed read the caller still gets a document, and its own checks run on that.
juce::ValueTree readBack (const juce::File& file)
{
    juce::ValueTree document;
    EXPECT_TRUE (readMappingFile (file, document).wasOk()) << file.getFullPathName();
    return document;
}
} // namespace

// The steps build on each other: the file exported from slot 2 is imported into slot 1, then into
// slot 3, and is finally overwritten by an export from unit 2.
TEST (CliDawFiles, ExportAndImportOneDawOfAUnit)
{
    const t4atest::TempFolder folder;
    const auto doc = folder.file ("mine.rivo"), daw = folder.file ("cubase.rivodaw"), out = folder.file ("out.rivo");
    auto store = t4atest::defaultDocumentCopy();
    store.getSlot (2, 1).setProperty (Tags::current, CtlMode::cubase, nullptr);
    store.getSlot (3, 1).setProperty (Tags::current, CtlMode::reaper, nullptr);
    // Control 18 of slot 2 on unit 1 gets a name to recognise it by after the import. A ValueTree
    // is a handle to shared data, so setting properties on it changes the store's document, which
    // is written to disk just below.
    auto lcd = store.getControlOfSlot (18, 2, 1);
    lcd.setProperty (Tags::name, "Shared", nullptr);
    lcd.setProperty (Tags::diyNameQ, 1, nullptr);
    ASSERT_TRUE (writeMappingFile (store.getState(), doc).wasOk());

    auto r = runTool ("t4a-rivo-cli", { "export-daw", doc.getFullPathName(), "--unit", "1", "--slot", "2", "-o", daw.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("wrote the Cubase mapping of unit 1 (T4-A) slot 2")) << r.output;

    // Into a slot without a DAW: it takes Cubase, on every unit.
    r = runTool ("t4a-rivo-cli", { "import-daw", doc.getFullPathName(), daw.getFullPathName(), "--unit", "1", "--slot", "1",
                                   "-o", out.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("on every unit it now runs Cubase")) << r.output;
    auto imported = readBack (out);
    // Compares the whole mode: Cubase in slot 1 of the imported document against Cubase in slot 2
    // of the original.
    EXPECT_TRUE (modeNode (imported, 1, 1, CtlMode::cubase).isEquivalentTo (modeNode (store.getState(), 1, 2, CtlMode::cubase)));
    // Unit 6 took no part in the import, so this shows that the choice of DAW reaches beyond the
    // unit named on the command line.
    EXPECT_EQ ((int) CtlStore (imported).getSlot (1, 6).getProperty (Tags::current), (int) CtlMode::cubase);

    // Into a slot that runs another Mackie DAW: only when --daw names it.
    out.deleteFile();
    const juce::StringArray intoReaper { "import-daw", doc.getFullPathName(), daw.getFullPathName(), "--unit", "1", "--slot", "3",
                                         "-o", out.getFullPathName() };
    r = runTool ("t4a-rivo-cli", intoReaper);
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("This DAW file holds the Cubase mapping; slot 3 of the T4-A runs Reaper. "
                                    "To import it into Reaper all the same, add --daw reaper. Nothing was written."))
        << r.output;
    // The file of the first import was deleted before this run, so one found here could only come
    // from the refused command.
    EXPECT_FALSE (out.exists());
    auto withDaw = intoReaper;
    withDaw.addArray ({ "--daw", "reaper" });
    r = runTool ("t4a-rivo-cli", withDaw);
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // Children count from 0, so child 17 is control 18. Its name came from Cubase in slot 2 and
    // now stands under Reaper in slot 3.
    EXPECT_EQ (modeNode (readBack (out), 1, 3, CtlMode::reaper).getChild (17).getProperty (Tags::name).toString(), "Shared");

    // The --daw of an export names the DAW of a slot that runs none.
    r = runTool ("t4a-rivo-cli", { "export-daw", doc.getFullPathName(), "--unit", "2", "--slot", "1", "-o", daw.getFullPathName() });
    // The document sets a DAW for slots of unit 1 alone, so slot 1 of unit 2 gives the export
    // nothing to choose by.
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("Slot 1 of the T4-B runs no DAW; name the DAW with --daw SLUG")) << r.output;
    r = runTool ("t4a-rivo-cli", { "export-daw", doc.getFullPathName(), "--unit", "2", "--slot", "1", "--daw", "pro-tools",
                                   "-o", daw.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    DawFile file;
    ASSERT_TRUE (readDawFile (daw, file).wasOk());
    // The same path held the Cubase export of unit 1, so product and mode together show that the
    // file was replaced.
    EXPECT_EQ (file.product, "T4-B");
    EXPECT_EQ ((int) file.mode, (int) CtlMode::proTools);
}

// Exit code 1 means the files could be read but do not fit the slot; 2 means a file could not be
// read or an argument is missing or wrong.
TEST (CliDawFiles, RefusalsWriteNothingAndSayWhy)
{
    const t4atest::TempFolder folder;
    const auto doc = folder.file ("mine.rivo"), extender = folder.file ("b.rivodaw"), hui = folder.file ("pt.rivodaw"),
               damaged = folder.file ("bad.rivodaw"), out = folder.file ("out.rivo");
    auto store = t4atest::defaultDocumentCopy();
    store.getSlot (1, 1).setProperty (Tags::current, CtlMode::cubase, nullptr);
    ASSERT_TRUE (writeMappingFile (store.getState(), doc).wasOk());
    // Differs from the target in the kind of unit alone: it holds Cubase, which slot 1 of unit 1
    // runs, but comes from unit 2, a T4-B.
    ASSERT_TRUE (exportDaw (store.getState(), 2, 1, CtlMode::cubase, extender).wasOk());
    // The reverse case: the right unit, but a mapping for a DAW that speaks another protocol than
    // Cubase.
    ASSERT_TRUE (exportDaw (store.getState(), 1, 1, CtlMode::proTools, hui).wasOk());
    // The text breaks off inside the mode tag, so the XML parser fails before any content is
    // looked at.
    damaged.replaceWithText ("<rivodaw product=\"T4-A\" daw=\"cubase\" ver=\"0.32\"><mode id=\"2\"");

    struct Case { juce::StringArray args; int exitCode; const char* says; };
    // Builds a complete import into slot 1 of unit 1 and appends the extra options. With --slot 4
    // the option is thus given twice, and the expected refusal shows that the later value is
    // judged.
    const auto import = [&] (const juce::File& file, juce::StringArray more = {})
    {
        juce::StringArray args { "import-daw", doc.getFullPathName(), file.getFullPathName(), "--unit", "1", "--slot", "1", "-o",
                                 out.getFullPathName() };
        args.addArray (more);
        return args;
    };
    // The slug protools lacks its hyphen and is refused with the list of slugs. An absent --unit
    // gets the same message as a bad number, whereas a missing -o brings up the usage line.
    for (const auto& c : { Case { import (extender), 1, "This DAW file was made for a T4-B; the T4-A is another kind of unit." },
                           Case { import (hui), 1, "This DAW file holds a HUI mapping (Pro tools), and Cubase speaks Mackie Control" },
                           Case { import (damaged), 2, "Could not read the DAW file: it is not well-formed XML" },
                           Case { import (folder.file ("none.rivodaw")), 2, "Could not read the DAW file: there is no such file" },
                           Case { import (hui, { "--daw", "protools" }), 2, "--daw takes a DAW's slug: bitwig, cubase, pro-tools," },
                           Case { import (hui, { "--slot", "4" }), 2, "--slot takes a slot number 1..3" },
                           Case { { "import-daw", doc.getFullPathName(), hui.getFullPathName(), "-o", out.getFullPathName() }, 2,
                                  "--unit takes a unit number 1..8" },
                           Case { { "export-daw", doc.getFullPathName(), "--unit", "1", "--slot", "1" }, 2,
                                  "usage: t4a-rivo-cli export-daw DOC --unit N --slot S [--daw SLUG] -o FILE" } })
    {
        SCOPED_TRACE (c.says);
        const auto r = runTool ("t4a-rivo-cli", c.args);
        EXPECT_EQ (r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE (r.output.contains (c.says)) << r.output;
        // The import cases name this same path and nothing deletes it in between, so a file
        // written by one refusal would fail the cases after it too.
        EXPECT_FALSE (out.exists());
    }

    const auto help = runTool ("t4a-rivo-cli", { "help" });
    EXPECT_TRUE (help.output.contains ("export-daw DOC --unit N --slot S [--daw SLUG] -o FILE")
                 && help.output.contains ("import-daw DOC FILE --unit N --slot S [--daw SLUG] -o OUT"))
        << help.output;
}

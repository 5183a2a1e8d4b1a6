// The CLI's check, diff and sheet commands.

#include "link/MappingFile.h"
#include "support/DefaultDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

// Exit code 0 means the file loads, even if parts of it had to be filled in; 2 means it does not
// load or no file was named.
TEST (CliCheck, TellsWhetherAFileLoadsAndWhatIsRepaired)
{
    t4atest::TempFolder folder;
    const auto good = folder.file ("good.rivo"), partial = folder.file ("partial.rivo"), bad = folder.file ("bad.rivo");
    ASSERT_TRUE (NsT4a::writeMappingFile (t4atest::defaultDocument(), good).wasOk());
    // A ValueTree is a reference to shared data, so the edits below need a real copy or they would
    // change the default document itself.
    auto doc = t4atest::defaultDocument().createCopy();
    // Children count from 0, so this takes out unit 8, which check then reports as the one unit
    // filled from the defaults.
    doc.removeChild (7, nullptr);
    doc.setProperty (Tags::version, "0.20", nullptr);
    ASSERT_TRUE (NsT4a::writeMappingFile (doc, partial).wasOk());
    bad.replaceWithText ("<store");
    const auto deep = folder.file ("deep.rivo");
    // Deep nesting must end in the ordinary load error with exit code 2, not in a crash of the
    // tool.
    deep.replaceWithText (t4atest::deeplyNestedStore());

    auto r = runTool ("t4a-rivo-cli", { "check", good.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("loads") && r.output.contains ("version: 0.32") && r.output.contains ("nothing to repair")) << r.output;

    r = runTool ("t4a-rivo-cli", { "check", partial.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // The file's own version is shown beside the editor's because they differ; the good file above
    // gets the plain version line.
    EXPECT_TRUE (r.output.contains ("version: 0.20 (this editor writes 0.32)")) << r.output;
    EXPECT_TRUE (r.output.contains ("1 unit taken from the factory defaults")) << r.output;

    for (const auto& file : { bad, deep, folder.file ("missing.rivo") })
    {
        r = runTool ("t4a-rivo-cli", { "check", file.getFullPathName() });
        EXPECT_EQ (r.exitCode, 2) << r.output;
        EXPECT_TRUE (r.output.contains ("does not load: Could not load mapping data")) << r.output;
    }
    EXPECT_EQ (runTool ("t4a-rivo-cli", { "check" }).exitCode, 2);
}

// The exit code carries the result: 0 for equal files, 1 for differences, 2 when a file is missing
// from the arguments or cannot be read.
TEST (CliDiff, ListsEveryDifferingControl)
{
    t4atest::TempFolder folder;
    const auto a = folder.file ("a.rivo"), b = folder.file ("b.rivo"), same = folder.file ("same.rivo");
    ASSERT_TRUE (NsT4a::writeMappingFile (t4atest::defaultDocument(), a).wasOk());
    ASSERT_TRUE (NsT4a::writeMappingFile (t4atest::defaultDocument(), same).wasOk());

    auto store = t4atest::defaultDocumentCopy();
    // Slot 1 has no DAW chosen in the defaults, and the control reached is the one in the bitwig
    // mode, as the expected line shows.
    store.getControlOfSlot (54, 1, 1).setProperty (Tags::name, "Renamed", nullptr);
    // The same kind of control reached by raw child indexes, all one below the numbers printed:
    // child 2 is unit 3, child 1 is slot 2, and child 115 is control 116. The mode is subtracted
    // by 1 for the same reason. This reaches a mode that is not the slot's current one, which diff
    // must compare too.
    auto knob = store.getState().getChild (2).getChild (1).getChild (NsT4a::CtlMode::reaper - 1).getChild (115);
    knob.setProperty (Tags::chan, 5, nullptr);
    // The default has no such property on this control, so the old value is printed as (none)
    // rather than as an empty string.
    knob.setProperty (Tags::lockedBy, 3, nullptr);
    store.getSlot (3, 8).setProperty (Tags::current, NsT4a::CtlMode::luna, nullptr);
    ASSERT_TRUE (NsT4a::writeMappingFile (store.getState(), b).wasOk());

    auto r = runTool ("t4a-rivo-cli", { "diff", a.getFullPathName(), same.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("equal")) << r.output;

    r = runTool ("t4a-rivo-cli", { "diff", a.getFullPathName(), b.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("unit 1 slot 1 mode bitwig cid 54: name: \"Rename\" -> \"Renamed\"")) << r.output;
    EXPECT_TRUE (r.output.contains ("unit 3 slot 2 mode reaper cid 116: chan: \"1\" -> \"5\"; lockBy: (none) -> \"3\"")) << r.output;
    EXPECT_TRUE (r.output.contains ("unit 8 slot 3: current: \"0\" -> \"18\"")) << r.output;
    // Four properties were changed, but the two on the knob share a line and count as one
    // difference.
    EXPECT_TRUE (r.output.contains ("3 differences")) << r.output;

    const auto bad = folder.file ("bad.rivo");
    bad.replaceWithText ("junk");
    EXPECT_EQ (runTool ("t4a-rivo-cli", { "diff", a.getFullPathName(), bad.getFullPathName() }).exitCode, 2);
    EXPECT_EQ (runTool ("t4a-rivo-cli", { "diff", a.getFullPathName() }).exitCode, 2);
}

TEST (CliSheet, PrintsASlotAsPngOrPdfAndSaysWhyNot)
{
#if ! T4A_HAVE_CAIRO
    // GTEST_SKIP returns from the test, so nothing below runs in a build without cairo, though it
    // must still compile there.
    GTEST_SKIP() << "this build draws no sheet (CheatSheetTest checks that it says so)";
#endif
    t4atest::TempFolder folder;
    const auto doc = folder.file ("cubase.rivo"), png = folder.file ("sheet.png"), pdf = folder.file ("sheet.pdf");
    auto store = t4atest::defaultDocumentCopy();
    store.getSlot (2, 1).setProperty (Tags::current, NsT4a::CtlMode::cubase, nullptr);
    ASSERT_TRUE (NsT4a::writeMappingFile (store.getState(), doc).wasOk());

    auto r = runTool ("t4a-rivo-cli", { "sheet", doc.getFullPathName(), "--unit", "1", "--slot", "2", "-o", png.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // The expected text is put together at run time because the sheet's description carries the
    // current date.
    EXPECT_TRUE (r.output.contains ("wrote the sheet of T4-A, slot 2, Cubase, " + juce::Time::getCurrentTime().formatted ("%Y-%m-%d"))) << r.output;
    juce::MemoryBlock bytes;
    ASSERT_TRUE (png.loadFileAsData (bytes));
    // A PNG file opens with byte 89 and the letters PNG. The hex escape stops after 89 because P
    // is not a hex digit.
    EXPECT_TRUE (bytes.toString().startsWith ("\x89PNG")) << png.getFullPathName();

    // Without --unit the sheet is for the T4-A. Slot 1 has no DAW in this document, so --mode has
    // to supply one; the first case below leaves it out and is refused. The .pdf ending selects
    // the format.
    r = runTool ("t4a-rivo-cli", { "sheet", doc.getFullPathName(), "--slot", "1", "--mode", "reaper", "-o", pdf.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("T4-A, slot 1, Reaper, ")) << r.output;
    EXPECT_TRUE (pdf.loadFileAsString().startsWith ("%PDF-"));

    struct Case { juce::StringArray args; int exitCode; const char* says; };
    const auto d = doc.getFullPathName(), out = folder.file ("x.png").getFullPathName();
    // The elements are spelled out as Case because the loop has to deduce one element type from
    // the braced list. The slot without a DAW exits with 1, the bad arguments and the missing
    // document with 2.
    for (const auto& c : { Case { { "sheet", d, "--slot", "1", "-o", out }, 1, "slot 1 of T4-A has no DAW" },
                           Case { { "sheet", d, "--unit", "9", "--slot", "2", "-o", out }, 2, "--unit takes a unit number 1..8" },
                           Case { { "sheet", d, "--slot", "2", "-o", folder.file ("x.svg").getFullPathName() }, 2, "-o takes a file ending in .png or .pdf" },
                           Case { { "sheet", d, "--slot", "2" }, 2, "usage: t4a-rivo-cli sheet DOC" },
                           Case { { "sheet", folder.file ("none.rivo").getFullPathName(), "--slot", "2", "-o", out }, 2, "Could not load mapping data" } })
    {
        r = runTool ("t4a-rivo-cli", c.args);
        EXPECT_EQ (r.exitCode, c.exitCode) << c.args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.contains (c.says)) << r.output;
    }
    // Several of the refused calls named this file as their output, and none may leave it behind.
    EXPECT_FALSE (folder.file ("x.png").exists());

    r = runTool ("t4a-rivo-cli", { "help" });
    EXPECT_TRUE (r.output.contains ("  sheet DOC [--unit N] [--slot S] [--mode M] -o FILE.png|FILE.pdf")) << r.output;
}

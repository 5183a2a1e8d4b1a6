// The CLI's defaults and show commands on real files.

#include "link/MappingFile.h"
#include "model/CtlStore.h"
#include "support/DefaultDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

using t4atest::TempFolder;

TEST (CliDefaults, WritesTheFactoryDocumentAsAMappingFile)
{
    TempFolder folder;
    const auto out = folder.file ("factory.rivo");
    const auto r = runTool ("t4a-rivo-cli", { "defaults", "-o", out.getFullPathName() });
    ASSERT_TRUE (r.finished);
    ASSERT_EQ (r.exitCode, 0) << r.output;

    // Looks at the raw text first, since reading the file back as a tree would not show whether
    // the XML header is there.
    EXPECT_TRUE (out.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    juce::ValueTree loaded;
    ASSERT_TRUE (NsT4a::readMappingFile (out, loaded).wasOk());
    // isEquivalentTo compares types, properties and children throughout; == on a ValueTree would
    // only ask whether both refer to the same data.
    EXPECT_TRUE (loaded.isEquivalentTo (t4atest::defaultDocument()));
}

TEST (CliDefaults, RefusesBadUsageAndUnwritableFiles)
{
    TempFolder folder;
    // Missing or unknown options exit with 2. The last case has correct arguments but a folder
    // that does not exist, so it exits with 1.
    const std::vector<std::pair<juce::StringArray, int>> cases {
        { { "defaults" }, 2 },
        { { "defaults", "-o" }, 2 },
        { { "defaults", "--out", "x.rivo" }, 2 },
        { { "defaults", "-o", folder.file ("no/such/folder/x.rivo").getFullPathName() }, 1 },
    };
    for (const auto& [args, code] : cases)
    {
        const auto r = runTool ("t4a-rivo-cli", args);
        ASSERT_TRUE (r.finished);
        EXPECT_EQ (r.exitCode, code) << args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.startsWith ("t4a-rivo-cli: ")) << r.output;
    }
}

TEST (CliShow, ListsEveryControlOfTheChosenSlot)
{
    TempFolder folder;
    const auto file = folder.file ("map.rivo");
    auto store = t4atest::defaultDocumentCopy();
    // Slot 2 of unit 3, with control 7 of that slot locked to control 54 on the next line.
    store.getSlot (2, 3).setProperty (Tags::current, NsT4a::CtlMode::cubase, nullptr);
    store.getControlOfSlot (7, 2, 3).setProperty (Tags::lockedBy, 54, nullptr);
    ASSERT_TRUE (NsT4a::writeMappingFile (store.getState(), file).wasOk());

    // Unit 3, slot 2 runs cubase; LCD button 7 is locked to 54 ("Dupli- cate" in cubase is 63).
    auto r = runTool ("t4a-rivo-cli", { "show", file.getFullPathName(), "--unit", "3", "--slot", "2" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    auto lines = juce::StringArray::fromLines (r.output.trimEnd());
    // A heading and 252 controls. With the heading at index 0, lines[n] is the line of control n.
    ASSERT_EQ (lines.size(), 253);
    EXPECT_TRUE (lines[0].contains ("unit 3 (T4-B2), slot 2, mode 2 (Cubase)")) << lines[0];
    EXPECT_TRUE (lines[1].contains ("func    value=42   name=\"Pan\"")) << lines[1];
    // A locked control shows the text of the control it is locked to, here 54, and not its own.
    EXPECT_TRUE (lines[7].contains ("shows=\"Save As\"")) << lines[7];
    // The display has two rows of eight characters, so the seven of "Save As" are padded with one
    // blank and the second row is all blanks.
    EXPECT_TRUE (lines[7].contains ("lcd=[Save As ][        ]")) << lines[7];
    EXPECT_TRUE (lines[7].contains ("lockBy=54")) << lines[7];
    EXPECT_TRUE (lines[116].contains ("knob    midi")) << lines[116];

    // The defaults: unit 1, slot 1, no DAW chosen: bitwig; --mode overrides.
    r = runTool ("t4a-rivo-cli", { "show", file.getFullPathName() });
    // The output has over 250 lines, so a failure prints just its first 200 characters.
    EXPECT_TRUE (r.output.contains ("mode 1 (Bitwig)")) << r.output.substring (0, 200);
    // The mode given on the command line wins over the fallback to bitwig, and the file is not
    // changed for it.
    r = runTool ("t4a-rivo-cli", { "show", file.getFullPathName(), "--mode", "pro-tools" });
    EXPECT_TRUE (r.output.contains ("shows=\"Insert*\"")) << r.output.substring (0, 200);
}

TEST (CliShow, RefusesBadInput)
{
    TempFolder folder;
    const auto notXml = folder.file ("bad.rivo");
    notXml.replaceWithText ("this is not a mapping");
    // Well-formed XML with the wrong root element, so it gets past the parser and must be refused
    // for its content; bad.rivo is not XML at all.
    const auto foreign = folder.file ("foreign.rivo");
    foreign.replaceWithText ("<?xml version=\"1.0\"?><playlist><song/></playlist>");
    const auto good = folder.file ("good.rivo");
    ASSERT_TRUE (NsT4a::writeMappingFile (t4atest::defaultDocument(), good).wasOk());

    // All of these are faults in the arguments or the input file, so they share exit code 2. They
    // include values just outside the ranges (unit 9, slot 0), an unknown mode, an option without
    // its value and an unknown option.
    const std::vector<juce::StringArray> cases {
        { "show" },
        { "show", folder.file ("missing.rivo").getFullPathName() },
        { "show", notXml.getFullPathName() },
        { "show", foreign.getFullPathName() },
        { "show", good.getFullPathName(), "--unit", "9" },
        { "show", good.getFullPathName(), "--slot", "0" },
        { "show", good.getFullPathName(), "--mode", "garageband" },
        { "show", good.getFullPathName(), "--unit" },
        { "show", good.getFullPathName(), "--colour", "red" },
    };
    for (const auto& args : cases)
    {
        const auto r = runTool ("t4a-rivo-cli", args);
        ASSERT_TRUE (r.finished);
        EXPECT_EQ (r.exitCode, 2) << args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.startsWith ("t4a-rivo-cli: ")) << r.output;
    }
}

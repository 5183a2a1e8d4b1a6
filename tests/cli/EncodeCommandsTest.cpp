// The CLI's encode, records and digests commands.

#include "link/MappingFile.h"
#include "model/CtlMode.h"
#include "support/DefaultDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

namespace
{
/** A mapping file whose master unit runs bitwig in slot 1 and pro-tools in slot 3, with
    the first slot's send row 1, 1, 0; the extenders' slots say otherwise (the editor
    gives every unit the master unit's modes). */
juce::File writeMapping (const t4atest::TempFolder& folder)
{
    // The setters take the slot first and the unit second, so getSlot (1, 3) is slot 1 of unit 3.
    // Units 1 and 3 are given conflicting modes on purpose: unit 3 has no mode in slot 1 and live
    // in slot 2, and an encode that trusted the extender's own slots would send slot 2 instead of
    // slots 1 and 3.
    auto store = t4atest::defaultDocumentCopy();
    store.getSlot (1, 1).setProperty (Tags::current, NsT4a::CtlMode::bitwig, nullptr);
    store.getSlot (3, 1).setProperty (Tags::current, NsT4a::CtlMode::proTools, nullptr);
    // Sets the middle entry of the send row 1, 1, 0; the outer two stay as the default document
    // has them.
    store.getSlot (1, 1).setProperty (Tags::daw2, 1, nullptr);
    store.getSlot (1, 3).setProperty (Tags::current, 0, nullptr);
    store.getSlot (2, 3).setProperty (Tags::current, NsT4a::CtlMode::live, nullptr);
    store.getControlOfSlot (1, 1, 1).setProperty (Tags::name, "Play", nullptr);

    const auto file = folder.file ("map.rivo");
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function returning void.
    EXPECT_TRUE (NsT4a::writeMappingFile (store.getState(), file).wasOk());
    return file;
}

// Splits a command's output into lines. The end is trimmed first, since addLines would turn a
// closing newline into an extra empty line and upset the line counts the tests assert.
juce::StringArray linesOf (const juce::String& output)
{
    juce::StringArray lines;
    lines.addLines (output.trimEnd());
    return lines;
}
} // namespace

TEST (CliEncode, PrintsAFullTransferOneMessagePerLine)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);

    auto r = runTool ("t4a-rivo-cli", { "encode", file.getFullPathName(), "--unit", "1" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = linesOf (r.output);
    // Two slots have a mode, and each takes 9 data parts and 8 text parts; one digest message
    // closes the transfer, giving 35 lines. The indexes below follow from this: slot 1 data is at
    // 0 to 8, its texts at 9 to 16, slot 3 data at 17 to 25, its texts at 26 to 33, and the
    // digests at 34.
    ASSERT_EQ (lines.size(), 2 * (9 + 8) + 1) << r.output;

    // Slot 1: data parts, whose first record is bitwig's LCD button 1 (note 40), then texts.
    EXPECT_TRUE (lines[0].startsWith ("F0 1D 03 10 07 25 01 01 1C 09 09 00 28 7F 00 00 00 ")) << lines[0];
    // The eighth byte counts the parts from 1 and the ninth is the number of records, 1C or 28, so
    // nine parts carry 9 * 28 = 252 records.
    EXPECT_TRUE (lines[8].startsWith ("F0 1D 03 10 07 25 01 09 1C ")) << lines[8];
    // "Play", set in writeMapping, arrives centred in eight characters: two blanks, 50 6C 61 79,
    // two blanks.
    EXPECT_TRUE (lines[9].startsWith ("F0 1D 03 10 07 26 01 01 0A 03 20 20 50 6C 61 79 20 20 ")) << lines[9];
    // A data part is 9 header bytes, 28 records of 8 bytes and the closing F7, 234 bytes in all.
    // In print a byte takes two digits and a blank, less the last blank. The index below uses the
    // same layout: part 4 starts at record 3 * 28 = 84, so record 92 lies 8 records in, and its
    // last byte is token 9 + 8 * 8 + 7 = 80. The value 03 has the two lowest bits set for the row
    // 1, 1, 0.
    EXPECT_TRUE (lines[0].endsWith (" F7") && lines[0].length() == 234 * 3 - 1);
    // Record 92 (first transport button) sits in part 4 and carries the send row 1, 1, 0 in byte 6.
    EXPECT_EQ (juce::StringArray::fromTokens (lines[3], " ", {})[9 + 8 * 8 + 7], "03") << lines[3];
    // Slot 3 in pro-tools, then the digest store.
    EXPECT_TRUE (lines[17].startsWith ("F0 1D 03 10 07 25 43 01 1C 2B 0B 00 0F ")) << lines[17];
    EXPECT_TRUE (lines[26].startsWith ("F0 1D 03 10 07 26 43 01 0A ")) << lines[26];
    // 6 header bytes, 3 bytes for each of the 3 slots and F7 make 16.
    EXPECT_TRUE (lines[34].startsWith ("F0 1D 03 10 07 24 ") && lines[34].length() == 16 * 3 - 1) << lines[34];

    // An extender: data parts only, addressed as 10 08, with the master unit's slot modes.
    r = runTool ("t4a-rivo-cli", { "encode", file.getFullPathName(), "--unit", "3" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto extender = linesOf (r.output);
    ASSERT_EQ (extender.size(), 2 * 9 + 1) << r.output;
    EXPECT_TRUE (extender[0].startsWith ("F0 1D 03 10 08 25 01 01 1C ")) << extender[0];
    EXPECT_TRUE (extender[9].startsWith ("F0 1D 03 10 08 25 43 01 1C ")) << extender[9];
    EXPECT_TRUE (extender[18].startsWith ("F0 1D 03 10 08 24 ")) << extender[18];
}

TEST (CliEncode, WritesTheSameMessagesAsASyxFile)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);
    const auto syx = folder.file ("out.syx");

    const auto printed = runTool ("t4a-rivo-cli", { "encode", file.getFullPathName(), "--unit", "1" });
    const auto written = runTool ("t4a-rivo-cli", { "encode", file.getFullPathName(), "--unit", "1", "-o", syx.getFullPathName() });
    ASSERT_EQ (written.exitCode, 0) << written.output;
    // 18 data parts of 234 bytes take 4212 and the digest message 16, which leaves 2880 for the 16
    // text parts, or 180 apiece.
    EXPECT_TRUE (written.output.contains ("35 messages (7108 bytes)")) << written.output;

    juce::MemoryBlock expected;
    // Turns the printed hex back into bytes, so the two output forms of the same command are
    // compared with each other and not with a stored dump.
    for (const auto& line : linesOf (printed.output))
        for (const auto& token : juce::StringArray::fromTokens (line, " ", {}))
        {
            const auto byte = (std::uint8_t) token.getHexValue32();
            expected.append (&byte, 1);
        }

    juce::MemoryBlock actual;
    ASSERT_TRUE (syx.loadFileAsData (actual));
    // Checked apart from the content, because a wrong length then shows as two numbers while the
    // comparison below reports just true or false.
    EXPECT_EQ (actual.getSize(), 7108u);
    EXPECT_TRUE (actual == expected);
}

TEST (CliRecords, ListsTheSlotsRecordsByDeviceIndex)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);

    auto r = runTool ("t4a-rivo-cli", { "records", file.getFullPathName(), "--unit", "1", "--slot", "3" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = linesOf (r.output);
    ASSERT_EQ (lines.size(), 252);
    // A record is listed as 7 bytes. In the encode test the same record starts 2B 0B 00 0F: MIDI
    // data bytes must stay below 80, so B0 travels as two bytes and the record grows to 8.
    EXPECT_EQ (lines[0], "0: 2B B0 0F 0B 2F 42 00");  // pro-tools LCD button 1: HUI function 28
    EXPECT_EQ (lines[85], "85: 20 00 00 00 00 00 00"); // a fixed record, class rewritten to the slot
    EXPECT_EQ (lines[251], "251: 2B B0 47 40 00 00 00");

    // The arguments are valid and the file loads, so a slot without a mode gives exit code 1 and
    // not the 2 of a usage error.
    r = runTool ("t4a-rivo-cli", { "records", file.getFullPathName(), "--unit", "2", "--slot", "2" });
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("slot 2 has no DAW mode")) << r.output;
}

TEST (CliDigests, PrintsTheSlotDigestsAndTheCheckMessage)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);

    const auto r = runTool ("t4a-rivo-cli", { "digests", file.getFullPathName(), "--unit", "1" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = linesOf (r.output);
    // One line for each of the three slots, then the check message.
    ASSERT_EQ (lines.size(), 4) << r.output;
    EXPECT_EQ (lines[1], "slot 2: 0 (no DAW mode)");

    const auto check = juce::StringArray::fromTokens (lines[3].fromFirstOccurrenceOf ("check: ", false, false), " ", {});
    // Has to hold before the loop picks bytes by position; a missing "check: " would leave no
    // tokens at all.
    ASSERT_EQ (check.size(), 16) << lines[3];
    EXPECT_EQ (check.joinIntoString (" ").substring (0, 17), "F0 1D 03 10 07 21");
    for (int s : { 0, 2 })
    {
        const int digest = lines[s].fromFirstOccurrenceOf (": ", false, false).getIntValue();
        EXPECT_GT (digest, 0) << lines[s];
        // The slots' digests follow the 6 header bytes, high byte first, 3 bytes each: slot 3 (s =
        // 2) is read from tokens 12, 13 and 14, and token 15 is F7.
        const int sent = (check[6 + 3 * s].getHexValue32() << 16) | (check[7 + 3 * s].getHexValue32() << 8) | check[8 + 3 * s].getHexValue32();
        // The message drops the top bit of each digest byte to keep it valid MIDI data, so
        // 0x81FF02 would be sent as 01 7F 02. The printed digest keeps those bits and must be
        // masked before comparing.
        EXPECT_EQ (sent, digest & 0x7F7F7F) << lines[s];
    }
}

TEST (CliEncode, RefusesBadInput)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);
    const auto noModes = folder.file ("nomodes.rivo");
    // The default document has no DAW chosen in the master unit's slots, so it loads but leaves
    // encode nothing to send.
    ASSERT_TRUE (NsT4a::writeMappingFile (t4atest::defaultDocument(), noModes).wasOk());
    const auto junk = folder.file ("junk.rivo");
    junk.replaceWithText ("<store");
    const auto path = file.getFullPathName();

    struct Case
    {
        juce::StringArray args;
        int exitCode;
        const char* message;
    };
    // Exit code 2 stands for bad arguments or a mapping that does not load, 1 for a valid request
    // that cannot be carried out, such as a file without modes or an output folder that does not
    // exist.
    const std::vector<Case> cases {
        { { "encode", path }, 2, "--unit takes a unit number" },
        { { "encode", path, "--unit", "9" }, 2, "--unit takes a unit number" },
        { { "encode", path, "--unit", "x" }, 2, "--unit takes a unit number" },
        { { "encode", "--unit", "1" }, 2, "usage: t4a-rivo-cli encode" },
        { { "encode", path, "--unit", "1", "--slot", "1" }, 2, "unknown option --slot" },
        { { "encode", folder.file ("missing.rivo").getFullPathName(), "--unit", "1" }, 2, "Could not load mapping data" },
        { { "encode", junk.getFullPathName(), "--unit", "1" }, 2, "Could not load mapping data" },
        { { "encode", noModes.getFullPathName(), "--unit", "1" }, 1, "no slot of the file has a DAW mode" },
        { { "encode", path, "--unit", "1", "-o", folder.file ("no/such/dir/x.syx").getFullPathName() }, 1, "could not write" },
        { { "records", path, "--unit", "1" }, 2, "--slot takes a slot number 1..3" },
        { { "records", path, "--unit", "1", "--slot", "4" }, 2, "--slot takes a slot number 1..3" },
        { { "digests", path }, 2, "--unit takes a unit number" },
        { { "digests", junk.getFullPathName(), "--unit", "2" }, 2, "Could not load mapping data" },
    };
    for (const auto& c : cases)
    {
        const auto r = runTool ("t4a-rivo-cli", c.args);
        EXPECT_EQ (r.exitCode, c.exitCode) << c.args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.contains (c.message)) << c.args.joinIntoString (" ") << "\n" << r.output;
    }
}

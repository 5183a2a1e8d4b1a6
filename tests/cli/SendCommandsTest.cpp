// The CLI's send command: the automatic transfer to simulated units with its
// transcript, and the transfer of one unit over a named port.

#include "link/MappingFile.h"
#include "model/CtlMode.h"
#include "support/VirtualMidi.h"
#include "support/DefaultDocument.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using t4atest::runTool;

namespace
{
/** A mapping file whose master unit runs bitwig, reaper and pro-tools in its slots; an
    extender's slot says otherwise (the editor gives every unit the master unit's modes). */
juce::File writeMapping (const t4atest::TempFolder& folder)
{
    auto store = t4atest::defaultDocumentCopy();
    store.getSlot (1, 1).setProperty (Tags::current, NsT4a::CtlMode::bitwig, nullptr);
    store.getSlot (2, 1).setProperty (Tags::current, NsT4a::CtlMode::reaper, nullptr);
    store.getSlot (3, 1).setProperty (Tags::current, NsT4a::CtlMode::proTools, nullptr);
    store.getSlot (2, 2).setProperty (Tags::current, NsT4a::CtlMode::live, nullptr);
    store.getControlOfSlot (1, 1, 1).setProperty (Tags::name, "Play", nullptr);

    const auto file = folder.file ("map.rivo");
    EXPECT_TRUE (NsT4a::writeMappingFile (store.getState(), file).wasOk());
    return file;
}

juce::StringArray linesOf (const juce::String& output)
{
    juce::StringArray lines;
    lines.addLines (output.trimEnd());
    return lines;
}

struct Line
{
    bool sent;
    juce::String port, bytes;
};

/** The message lines of a pass; fails the test on a line that does not read as one. */
std::vector<Line> messagesOf (const juce::StringArray& lines, int from, int to)
{
    std::vector<Line> messages;
    double last = 0;
    for (int i = from; i < to; ++i)
    {
        const auto& text = lines[i];
        const auto offset = text.upToFirstOccurrenceOf (" ", false, false);
        const auto direction = text.fromFirstOccurrenceOf (" ", false, false).substring (0, 2);
        const auto port = text.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        const auto bytes = text.fromLastOccurrenceOf ("\" ", false, false);
        EXPECT_TRUE (offset.isNotEmpty() && offset.containsOnly ("0123456789")) << text;
        EXPECT_GE (offset.getDoubleValue(), last) << text;
        EXPECT_TRUE (direction == "> " || direction == "< ") << text;
        EXPECT_TRUE (bytes.containsOnly ("0123456789ABCDEF ") && ! bytes.contains ("  ") && bytes.length() % 3 == 2) << text;
        EXPECT_EQ (text, offset + " " + direction + port.quoted() + " " + bytes);
        last = offset.getDoubleValue();
        messages.push_back ({ direction == "> ", port, bytes });
    }
    return messages;
}

/** The SysEx messages the program sent to a port, in order. */
juce::StringArray sysexSentTo (const std::vector<Line>& messages, const juce::String& port)
{
    juce::StringArray sent;
    for (const auto& m : messages)
        if (m.sent && m.port == port && m.bytes.startsWith ("F0"))
            sent.add (m.bytes);
    return sent;
}

juce::String digestCheckFor (const juce::File& file, int unit)
{
    const auto r = runTool ("t4a-rivo-cli", { "digests", file.getFullPathName(), "--unit", juce::String (unit) });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    return linesOf (r.output)[3].fromFirstOccurrenceOf ("check: ", false, false);
}
} // namespace

TEST (CliSend, SimulatedPassesSendWhatEncodeShowsThenOnlyChecks)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);

    const auto r = runTool ("t4a-rivo-cli", { "send", file.getFullPathName(), "--simulate" }, 60000);
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = linesOf (r.output);
    const auto pass2 = lines.indexOf ("pass 2");
    ASSERT_EQ (lines[0], "pass 1");
    ASSERT_GT (pass2, 1) << r.output;
    // Pass 2 holds four lines per unit (check, its reply, EF 7F 7F, slot select); then one line per unit.
    ASSERT_EQ (lines.size(), pass2 + 1 + 8 + 2) << r.output;

    // Pass 1: after its digest check each unit gets exactly what encode shows for it.
    const auto pass1 = messagesOf (lines, 1, pass2);
    for (const auto& [unit, port] : { std::pair<int, juce::String> { 1, t4atest::unitPort ("T4-A", 4) }, { 2, t4atest::unitPort ("T4-B1", 4) } })
    {
        const auto encoded = runTool ("t4a-rivo-cli", { "encode", file.getFullPathName(), "--unit", juce::String (unit) });
        ASSERT_EQ (encoded.exitCode, 0) << encoded.output;
        auto expected = linesOf (encoded.output);
        expected.insert (0, digestCheckFor (file, unit));
        EXPECT_EQ (sysexSentTo (pass1, port), expected) << port;
    }
    // Every SysEx message got its reply, and the slot select named slot 1 in bitwig.
    int sysexSent = 0, replies = 0;
    for (const auto& m : pass1)
    {
        sysexSent += m.sent && m.bytes.startsWith ("F0") ? 1 : 0;
        replies += ! m.sent && m.bytes.startsWith ("9A") ? 1 : 0;
        EXPECT_TRUE (m.sent || m.bytes == "9A 21 00" || m.bytes.endsWith (" 01")) << m.bytes;
    }
    EXPECT_EQ (replies, sysexSent);

    // Pass 2: every slot is current, so only the digest checks and the slot selects go out.
    const auto pass2Messages = messagesOf (lines, pass2 + 1, pass2 + 9);
    const std::vector<std::pair<bool, juce::String>> expected2 {
        { true, digestCheckFor (file, 1) }, { false, "9A 21 07" }, { true, "EF 7F 7F" }, { true, "EC 22 01" },
        { true, digestCheckFor (file, 2) }, { false, "9A 21 07" }, { true, "EF 7F 7F" }, { true, "EC 22 01" },
    };
    for (size_t i = 0; i < expected2.size(); ++i)
    {
        EXPECT_EQ (pass2Messages[i].sent, expected2[i].first) << i;
        EXPECT_EQ (pass2Messages[i].bytes, expected2[i].second) << i;
        EXPECT_EQ (pass2Messages[i].port, i < 4 ? t4atest::unitPort ("T4-A", 4) : t4atest::unitPort ("T4-B1", 4)) << i;
    }

    // What the units keep: the digests of the check, the editor's slot.
    const auto fields = [] (const juce::String& check) {
        const auto b = juce::StringArray::fromTokens (check, " ", "");
        return b[6] + " " + b[7] + " " + b[8] + ", " + b[9] + " " + b[10] + " " + b[11] + ", " + b[12] + " " + b[13] + " " + b[14];
    };
    EXPECT_EQ (lines[pass2 + 9], "unit \"T4-A\": digests " + fields (digestCheckFor (file, 1)) + "; selected slot 1");
    EXPECT_EQ (lines[pass2 + 10], "unit \"T4-B\": digests " + fields (digestCheckFor (file, 2)) + "; selected slot 1");
}

TEST (CliSend, OverANamedPortOrRefusedWithAClearMessage)
{
    t4atest::TempFolder folder;
    const auto file = writeMapping (folder);
    const auto path = file.getFullPathName();

    // No such port on this machine: the transfer's own failure text, exit 1.
    auto r = runTool ("t4a-rivo-cli", { "send", path, "--port", "No Such Port 4" });
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("Transfer of unit 1 (T4-A) to \"No Such Port 4\" failed: No Such Port 4: device does not exist"))
        << r.output;

    const std::vector<juce::StringArray> bad {
        { "send" },
        { "send", path },
        { "send", path, "--simulate", "--port", "T4-A 4" },
        { "send", path, "--simulate", "--unit", "2" },
        { "send", path, "--port", "T4-A 4", "--unit", "9" },
        { "send", folder.file ("missing.rivo").getFullPathName(), "--simulate" },
    };
    for (const auto& args : bad)
    {
        r = runTool ("t4a-rivo-cli", args);
        EXPECT_EQ (r.exitCode, 2) << args.joinIntoString (" ") << "\n" << r.output;
        EXPECT_TRUE (r.output.startsWith ("t4a-rivo-cli: ")) << r.output;
    }
}

// The raw SysEx console: its port, its reading of the typed text, what it sends.

#include "link/sim/SimulatedUnit.h"
#include "link/SysExConsole.h"
#include "link/protocol/SysExLayout.h"
#include "link/protocol/SysExMessages.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using NsT4a::SysExConsole;
using Bytes = std::vector<int>;

namespace
{
// Fixture for the tests that need MIDI ports. The parsing test below is a plain TEST, because
// parseHexText works on text alone.
class SysExConsoleTest : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs on without the
    // virtual ports.
    void SetUp() override { ASSERT_TRUE (t4atest::useVirtualMidi()); }
};

// Widens the bytes to int so that they compare with lists of plain hex numbers; an empty block
// gives an empty list.
Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (data, data + block.getSize());
}
} // namespace

TEST (SysExConsoleText, ReadsPairsOfHexDigitsAndRefusesEverythingElse)
{
    struct Case { const char* text; const char* error; Bytes bytes; };
    // An empty error stands for success, as a juce::Result that is ok has an empty message. Blanks
    // are dropped before digits are paired, so " f 07e" reads as F0 7E. "F0 7E 7G" has both a
    // wrong letter and an odd number of digits and must report the letter: the character check
    // wins over the length check.
    const std::vector<Case> cases {
        { "F02215 100900 0426F7", "", { 0xF0, 0x22, 0x15, 0x10, 0x09, 0x00, 0x04, 0x26, 0xF7 } },
        { "f0 7e 7f 06 01 f7", "", { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } },
        { " f 07e\t7f\n06 01F7 ", "", { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } },
        { "", "", {} },
        { "   ", "", {} },
        { "F0 7E 7", "Wrong length!", {} },
        { "F0 G1 F7", "Only hexadecimal digits (0-9, A-F) and blanks are allowed!", {} },
        { "F0 7E 7G", "Only hexadecimal digits (0-9, A-F) and blanks are allowed!", {} },
        { "0x90 40 7F", "Only hexadecimal digits (0-9, A-F) and blanks are allowed!", {} },
        { "F0,F7", "Only hexadecimal digits (0-9, A-F) and blanks are allowed!", {} },
    };
    for (const auto& c : cases)
    {
        // The block starts with four junk bytes, so the empty lists expected above prove that
        // refused and blank texts clear the old content.
        juce::MemoryBlock bytes ("junk", 4);
        const auto result = SysExConsole::parseHexText (c.text, bytes);
        EXPECT_EQ (result.getErrorMessage(), c.error) << c.text;
        EXPECT_EQ (bytesOf (bytes), c.bytes) << c.text;
    }
}

TEST_F (SysExConsoleTest, PortOfTheEditedUnitWithTheHighestNumberElseTheLastVexaMidiPort)
{
    EXPECT_EQ (SysExConsole::choosePort (0x807), "");

    // "Synth" stands last in the list and is still passed over, so position alone does not decide.
    const t4atest::ScopedPortNames before (juce::StringArray { "VEXA Midi 1", "Synth" });
    EXPECT_EQ (SysExConsole::choosePort (0x807), "VEXA Midi 1");

    // The unit brings its own ports, and its port 4 now beats the listed names. No unit 0x813 is
    // there, so that choice falls back to the list.
    NsT4a::SimulatedUnit unit (0x807);
    const t4atest::ScopedPortNames after (juce::StringArray { "VEXA T4 Midi" });
    EXPECT_EQ (SysExConsole::choosePort (0x807), t4atest::unitPort ("T4-A", 4));
    EXPECT_EQ (SysExConsole::choosePort (0x813), "VEXA T4 Midi");

    // With port 4 gone the next highest number, 3, is chosen, and opening the vanished name gives
    // a null pointer.
    unit.setPortPresent (4, false, true);
    EXPECT_EQ (SysExConsole::choosePort (0x807), t4atest::unitPort ("T4-A", 3));
    EXPECT_EQ (SysExConsole::openPort (t4atest::unitPort ("T4-A", 4)), nullptr);
}

TEST_F (SysExConsoleTest, SendsTheBytesAsOneMessageOrNothing)
{
    NsT4a::SimulatedUnit unit (0x807);
    auto port = SysExConsole::openPort (SysExConsole::choosePort (0x807));
    ASSERT_NE (port, nullptr);

    // The refused and blank texts go first, so one sent by mistake would stand ahead of the two
    // good messages and fail the checks below.
    EXPECT_EQ (SysExConsole::sendText (*port, "F0 7E 7").getErrorMessage(), SysExConsole::StrWrongLength);
    EXPECT_EQ (SysExConsole::sendText (*port, "F0 ZZ F7").getErrorMessage(), SysExConsole::StrNotHex);
    EXPECT_TRUE (SysExConsole::sendText (*port, "  ").wasOk());
    EXPECT_TRUE (SysExConsole::sendText (*port, SysExConsole::StrPreset).wasOk());
    EXPECT_TRUE (SysExConsole::sendText (*port, "ec 2a 01").wasOk());

    // Messages arrive with a delay, so the test waits for two before it copies the list and checks
    // the exact count.
    ASSERT_TRUE (t4atest::waitUntil ([&unit] { return unit.getReceived().size() >= 2; }));
    const auto received = unit.getReceived();
    ASSERT_EQ (received.size(), 2u) << "refused and empty texts send nothing";
    EXPECT_EQ (received[0].portNumber, 4);
    EXPECT_EQ (t4atest::bytesOf (received[0].message), (Bytes { 0xF0, 0x22, 0x15, 0x10, 0x09, 0x00, 0x04, 0x26, 0xF7 }));
    // Framing by F0 and F7 is not required: these three bytes go out as typed.
    EXPECT_EQ (t4atest::bytesOf (received[1].message), (Bytes { 0xEC, 0x2A, 0x01 }));
}

TEST_F (SysExConsoleTest, ShowsWhatTheUnitAnsweredOrThatNothingCame)
{
    NsT4a::SimulatedUnit unit (0x807);
    const auto name = SysExConsole::choosePort (0x807);
    auto port = SysExConsole::openPort (name);
    ASSERT_NE (port, nullptr);

    // A digest check, 16 bytes: the unit answers with the mask of its current slots.
    const auto check = NsT4a::hexText (NsT4a::theDigestSending (0x807, NsT4a::SysExLayout::cmdDigestCheck));
    juce::StringArray answers;
    ASSERT_TRUE (SysExConsole::sendAndListen (*port, name, check, answers).wasOk());
    ASSERT_EQ (answers.size(), 1) << answers.joinIntoString ("|");
    EXPECT_TRUE (answers[0].startsWith ("9A 21 ")) << answers[0];
    // The text is passed in lower case, yet the report must show it in upper case.
    EXPECT_EQ (SysExConsole::reportOfSend (check.toLowerCase(), answers),
               "Sent: " + check + "\nThe unit answered:\n" + answers[0]);

    // A unit that does not answer: said so after the wait.
    unit.setReply (NsT4a::SysExLayout::cmdDigestCheck, NsT4a::SimulatedUnit::Reply::none);
    ASSERT_TRUE (SysExConsole::sendAndListen (*port, name, check, answers, 300).wasOk());
    // The array still held the first answer, so its being empty shows that sendAndListen clears
    // it.
    EXPECT_TRUE (answers.isEmpty());
    EXPECT_EQ (SysExConsole::reportOfSend (check, answers), "Sent: " + check + "\n" + SysExConsole::StrNoAnswer);

    // A refused text is not sent and nothing is listened for.
    EXPECT_EQ (SysExConsole::sendAndListen (*port, name, "F0 7", answers).getErrorMessage(), SysExConsole::StrWrongLength);
}

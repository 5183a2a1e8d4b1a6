// Simulated units, driven through the port layer with messages built by hand
// from the units' byte layout: F0 1D 03, product id as two 7-bit bytes,
// command, ..., F7.

#include "firmware/product/Product.h"
#include "link/protocol/PortNumbers.h"
#include "link/sim/SimulatedUnit.h"
#include "model/UnitModels.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using NsT4a::SimulatedUnit;
using t4atest::bytesOf;
using Bytes = std::vector<int>;

namespace
{
// Written as two 7-bit bytes this id is 0x10, 0x07, since (0x10 << 7) | 0x07 = 0x807. The builders
// below therefore fix the high byte at 0x10 and take just the low one as pidLow.
constexpr int master = 0x807;

juce::MidiMessage messageOf (const Bytes& bytes)
{
    // Bytes holds ints so that tests can write and compare plain numbers; each is narrowed to one
    // byte here. The MidiMessage copies the data, so the local vector may go away on return.
    std::vector<std::uint8_t> raw (bytes.begin(), bytes.end());
    return juce::MidiMessage (raw.data(), (int) raw.size());
}

/** Digest message: 10 07 (or 10 08), command, three 3-byte digest fields. */
Bytes digestMessage (int pidLow, int command, std::array<int, 3> digests)
{
    Bytes m { 0xF0, 0x1D, 0x03, 0x10, pidLow, command };
    // Each field goes out high byte first, with bit 7 of every byte cleared: 0x5D2F07 becomes 5D
    // 2F 07. The digests used in these tests keep each byte below 0x80; a byte such as 0x9A would
    // arrive as 0x1A and no longer match.
    for (const auto d : digests)
        for (const auto shift : { 16, 8, 0 })
            m.push_back ((d >> shift) & 0x7F);
    m.push_back (0xF7);
    return m;
}

/** A recognisable record for address k, its status byte above 0x80. */
NsT4a::Record recordFor (int k, int salt)
{
    // The address is spread over b2 and b3, so a record unpacked into the wrong place shows up,
    // and the salt tells two sends to the same address apart. For k = 224, salt = 4: b0 = 228 &
    // 0x7F = 0x64, b1 = 0x80 + (1572 & 0x7F) = 0xA4, b2 = 0x60, b3 = 1 + 4 = 5, b6 = 0x10.
    return { (std::uint8_t) ((k + salt) & 0x7F), (std::uint8_t) (0x80 + ((k * 7 + salt) & 0x7F)),
             (std::uint8_t) (k & 0x7F), (std::uint8_t) ((k >> 7) + salt), 1, 2, (std::uint8_t) (k % 2 == 0 ? 0x10 : 0) };
}

/** Data part n (1..9) of records 28(n-1)..28n-1: each record b0..b6 as b0, b1>>4, b1&15, b2..b6. */
Bytes dataPart (int pidLow, int slotIndex, int mode, int part, int salt)
{
    // Slot index and mode share a byte, the mode in the low five bits: slot index 1 with mode 2
    // gives 0x22. The last header byte, at index 8, is the record count, 0x1C = 28.
    Bytes m { 0xF0, 0x1D, 0x03, 0x10, pidLow, 0x25, slotIndex * 32 + mode, part, 0x1C };
    for (int k = (part - 1) * 28; k < part * 28; ++k)
    {
        const auto r = recordFor (k, salt);
        // Data bytes inside a SysEx message must stay below 0x80, and b1 does not, so it travels
        // as two nibbles: 0xA4 goes as 0A 04. A record of 7 bytes thus takes 8, and the whole
        // message 9 + 28 * 8 + 1 = 234 bytes.
        m.insert (m.end(), { r[0], r[1] >> 4, r[1] & 0x0F, r[2], r[3], r[4], r[5], r[6] });
    }
    m.push_back (0xF7);
    return m;
}

// The text is 17 characters long, one more than an entry holds, so both the sender and the checks
// cut it to 16: entry 3 becomes "Text 003   Line ".
juce::String textFor (int i) { return juce::String ("Text ") + juce::String (i).paddedLeft ('0', 3) + "   Line 2"; }

/** Text part n (1..8): ten entries of a front byte and 16 characters, to the master unit. */
Bytes textPart (int slotIndex, int mode, int part)
{
    Bytes m { 0xF0, 0x1D, 0x03, 0x10, 0x07, 0x26, slotIndex * 32 + mode, part, 0x0A };
    for (int i = (part - 1) * 10; i < part * 10; ++i)
    {
        // The front byte differs between neighbouring entries, so one stored at the wrong index,
        // or left in the text, is noticed. Part 2 starts with entry 10, whose front byte is 2.
        m.push_back (i % 8);
        for (const auto c : textFor (i).substring (0, 16))
            m.push_back ((int) c);
    }
    m.push_back (0xF7);
    return m;
}

/** A program-side connection to one port pair of a unit, opened through the port layer. */
struct Connection
{
    Connection (const juce::String& portName)
    {
        // portName is the name of the output side; the matching input is looked up under the name
        // switched to its input form. Callers check isOpen() before using the connection, as
        // either side may be null.
        out = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (portName));
        in = vexa::MidiPorts::openInput (vexa::MidiPorts::getInputNames().indexOf (NsT4a::switchDevcNameToInOrOut (portName, true)), &replies);
        if (in != nullptr)
            in->start();
    }

    bool isOpen() const { return out != nullptr && in != nullptr; }

    /** Sends and waits for the n-th reply (n = replies so far + 1); the reply's bytes, or none. */
    Bytes exchange (const Bytes& message)
    {
        // The count is taken before sending: a quick reply could otherwise be counted already, and
        // the wait would be for one more that does not come. This also requires that no reply to
        // an earlier message is still on its way.
        const auto expected = replies.count() + 1;
        out->sendMessageNow (messageOf (message));
        // On a timeout the empty result differs from every expected reply, so the caller's
        // comparison fails instead of the test hanging.
        if (! replies.waitForCount (expected))
            return {};
        return bytesOf (replies.messages()[(size_t) expected - 1]);
    }

    // Declared before the input, so destroyed after it: the input delivers into this collector and
    // must be gone first.
    t4atest::MessageCollector replies;
    std::unique_ptr<vexa::MidiOutPort> out;
    std::unique_ptr<vexa::MidiInPort> in;
};

class SimulatedUnitTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without the
    // virtual ports.
    void SetUp() override { ASSERT_TRUE (t4atest::useVirtualMidi()); }
};
} // namespace

TEST_F (SimulatedUnitTest, PortNamesAreOnesTheProgramRecognises)
{
    for (const auto pid : MyConf::pids)
    {
        // The unit lives for one round of the loop, so its ports are there for the lookups below
        // and gone before the next product id is tried.
        const SimulatedUnit unit (pid);
        ASSERT_EQ (unit.getNumPorts(), 4);
        for (int port = 1; port <= 4; ++port)
        {
            const auto name = unit.getPortName (port);
            EXPECT_TRUE (vexa::MidiPorts::getOutputNames().contains (name)) << name;
            EXPECT_TRUE (vexa::MidiPorts::getInputNames().contains (NsT4a::switchDevcNameToInOrOut (name, true))) << name;
            EXPECT_EQ (vexa::Product::pidFromDeviceName (name), pid) << name;
            EXPECT_EQ (vexa::getPortNumOfDevc (name), port) << name;
        }
    }
    // Each unit here is a temporary that ends with its own statement, and the loop's units are
    // gone too, so the last check finds no T4-A port left.
    EXPECT_EQ (SimulatedUnit (master).getPortName (4), t4atest::unitPort ("T4-A", 4));
    EXPECT_EQ (SimulatedUnit (0x808).getPortName (1), t4atest::unitPort ("T4-B1", 1));
    EXPECT_EQ (vexa::MidiPorts::getOutputNames().indexOf (t4atest::unitPort ("T4-A", 4)), -1) << "ports leave with their unit";
}

TEST_F (SimulatedUnitTest, DigestCheckAnswersTheSlotsWhoseStoredDigestMatches)
{
    // The unit is declared before its connection, here and in the tests below, so the connection
    // closes while the unit still exists.
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0x123456, 0x000001, 0x5D2F07 })), (Bytes { 0x9A, 0x21, 0 }));

    // Command 0x24 stores all three digests at once, one per slot index, and 1 reports success.
    // For command 0x21 the last byte is instead a mask of the matching slots, so 7 below means all
    // three.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x24, { 0x123456, 0x000001, 0x5D2F07 })), (Bytes { 0x9A, 0x24, 1 }));
    EXPECT_EQ (unit.getStoredDigest (0), 0x123456);
    EXPECT_EQ (unit.getStoredDigest (2), 0x5D2F07);

    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0x123456, 0x000001, 0x5D2F07 })), (Bytes { 0x9A, 0x21, 7 }));
    // Slot index 0 is bit 2, slot index 2 bit 0.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0x123456, 0x000002, 0x5D2F07 })), (Bytes { 0x9A, 0x21, 5 }));
    // The first and third digests are each off by one, which leaves slot index 1 alone: bit 1,
    // value 2.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0x123457, 0x000001, 0x5D2F06 })), (Bytes { 0x9A, 0x21, 2 }));

    unit.setStoredDigest (1, 0x000002);
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0x123456, 0x000002, 0x5D2F07 })), (Bytes { 0x9A, 0x21, 7 }));
    EXPECT_FALSE (c.replies.sawMessageThread()) << "replies come from the unit's own thread";
}

TEST_F (SimulatedUnitTest, DataPartsUnpackIntoTheSlotsRecords)
{
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    for (int part = 1; part <= 9; ++part)
        ASSERT_EQ (c.exchange (dataPart (0x07, 1, 2, part, 3)), (Bytes { 0x9A, 0x25, 1 })) << "part " << part;

    const auto records = unit.getRecords (1);
    for (int k = 0; k < 252; ++k)
        ASSERT_EQ (records[(size_t) k], recordFor (k, 3)) << "record " << k;
    EXPECT_EQ (unit.getSlotMode (1), 2);
    EXPECT_EQ (unit.getRecords (0), NsT4a::RecordTable {}) << "other slots untouched";

    // Only the part's own 28 records change.
    ASSERT_EQ (c.exchange (dataPart (0x07, 1, 5, 9, 4)), (Bytes { 0x9A, 0x25, 1 }));
    // Part 9 starts at record 8 * 28 = 224, so 223 still has the salt of the first pass. The mode
    // belongs to the whole slot, and this single part is enough to change it from 2 to 5.
    const auto after = unit.getRecords (1);
    EXPECT_EQ (after[223], recordFor (223, 3));
    EXPECT_EQ (after[224], recordFor (224, 4));
    EXPECT_EQ (after[251], recordFor (251, 4));
    EXPECT_EQ (unit.getSlotMode (1), 5);
}

TEST_F (SimulatedUnitTest, TextPartsKeepTheTextsWithoutTheirFrontByte)
{
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    for (int part = 1; part <= 8; ++part)
        ASSERT_EQ (c.exchange (textPart (2, 7, part)), (Bytes { 0x9A, 0x26, 1 })) << "part " << part;

    const auto texts = unit.getTexts (2);
    ASSERT_EQ (texts.size(), 80);
    for (int i = 0; i < 80; ++i)
    {
        EXPECT_EQ (texts[i], textFor (i).substring (0, 16)) << i;
        EXPECT_EQ (unit.getTextFrontByte (2, i), i % 8) << i;
    }
    // A slot that was sent no text reads as 16 spaces, not as an empty string.
    EXPECT_EQ (unit.getTexts (0)[0], juce::String::repeatedString (" ", 16));
}

TEST_F (SimulatedUnitTest, ExtendersTakeOnlyWhatIsAddressedToExtenders)
{
    // The low 7-bit byte of 0x815 is 0x15, yet this unit answers to messages that carry 0x08, the
    // address shared by the extenders.
    SimulatedUnit unit (0x815);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    // Addressed to the master unit: ignored. The next exchange proves it was handled first.
    c.out->sendMessageNow (messageOf (dataPart (0x07, 0, 1, 1, 9)));
    c.out->sendMessageNow (messageOf (textPart (0, 1, 1)));
    // Salt 6 against the 9 of the ignored part: record 0 shows which of the two was kept. A count
    // of 1 afterwards means that the two ignored messages drew no reply at all, not even a
    // refusal.
    EXPECT_EQ (c.exchange (dataPart (0x08, 0, 1, 1, 6)), (Bytes { 0x9A, 0x25, 1 }));
    EXPECT_EQ (c.replies.count(), 1);
    EXPECT_EQ (unit.getRecords (0)[0], recordFor (0, 6));
    EXPECT_EQ (unit.getTexts (0)[0], juce::String::repeatedString (" ", 16));

    EXPECT_EQ (c.exchange (digestMessage (0x08, 0x24, { 1, 2, 3 })), (Bytes { 0x9A, 0x24, 1 }));
    EXPECT_EQ (unit.getStoredDigest (1), 2);
}

TEST_F (SimulatedUnitTest, MalformedPartsAreRefused)
{
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    auto wrongCount = dataPart (0x07, 0, 1, 1, 1);
    // The header now announces 27 records while 28 follow.
    wrongCount[8] = 0x1B;
    auto short1 = dataPart (0x07, 0, 1, 1, 1);
    // Removes the last data byte and keeps the closing F7, so this is still a complete SysEx
    // message, one byte short.
    short1.erase (short1.end() - 2);
    // Part 10 lies past the range 1..9, and slot index 3 past 0..2, though 3 * 32 + 1 = 97 still
    // fits in a 7-bit byte.
    const std::vector<Bytes> malformed { wrongCount, short1, dataPart (0x07, 0, 1, 10, 1), dataPart (0x07, 3, 1, 1, 1) };
    for (const auto& m : malformed)
        EXPECT_EQ (c.exchange (m), (Bytes { 0x9A, 0x25, 0 }));
    EXPECT_EQ (unit.getRecords (0), NsT4a::RecordTable {});
}

TEST_F (SimulatedUnitTest, InjectedReplies)
{
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    // Two parts go through, then refusals; nothing refused is kept.
    unit.setReply (0x25, SimulatedUnit::Reply::refusal, 2);
    EXPECT_EQ (c.exchange (dataPart (0x07, 0, 1, 1, 1)), (Bytes { 0x9A, 0x25, 1 }));
    EXPECT_EQ (c.exchange (dataPart (0x07, 0, 1, 2, 1)), (Bytes { 0x9A, 0x25, 1 }));
    EXPECT_EQ (c.exchange (dataPart (0x07, 0, 1, 3, 1)), (Bytes { 0x9A, 0x25, 0 }));
    // Record 28 is the first of part 2, which was accepted, and record 56 the first of part 3,
    // which was refused.
    EXPECT_EQ (unit.getRecords (0)[28], recordFor (28, 1));
    EXPECT_EQ (unit.getRecords (0)[56], NsT4a::Record {});

    // A refused check gets the general failure reply.
    unit.setReply (0x21, SimulatedUnit::Reply::refusal);
    // 9A 21 00 already means that no slot matches, so a refusal needs a different form to be told
    // apart.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0, 0, 0 })), (Bytes { 0xEC, 0x2F, 0 }));

    // Only the general reply: still kept.
    unit.setReply (0x21, SimulatedUnit::Reply::generalOnly);
    unit.setReply (0x26, SimulatedUnit::Reply::generalOnly);
    // The 1 is plain success, not a mask of slots: no digest has been stored, so nothing matches
    // here.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 0, 0, 0 })), (Bytes { 0xEC, 0x2F, 1 }));
    EXPECT_EQ (c.exchange (textPart (0, 1, 1)), (Bytes { 0xEC, 0x2F, 1 }));
    EXPECT_EQ (unit.getTexts (0)[3], textFor (3).substring (0, 16));

    // No reply: the store is dropped silently; the next message's reply is the first to come back.
    unit.setReply (0x24, SimulatedUnit::Reply::none);
    const auto before = c.replies.count();
    c.out->sendMessageNow (messageOf (digestMessage (0x07, 0x24, { 5, 5, 5 })));
    // Changes the check alone. The store may still be waiting to be handled, so its own setting
    // has to stay as it is until the exchange below has come back.
    unit.setReply (0x21, SimulatedUnit::Reply::normal);
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 5, 5, 5 })), (Bytes { 0x9A, 0x21, 0 }));
    EXPECT_EQ (c.replies.count(), before + 1);
    // -1 stands for a slot whose digest has not been stored, which no three-byte digest can equal.
    EXPECT_EQ (unit.getStoredDigest (0), -1);

    // Slow replies still arrive, in order.
    unit.setReplyDelayMs (40);
    unit.setReply (0x24, SimulatedUnit::Reply::normal);
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x24, { 5, 6, 7 })), (Bytes { 0x9A, 0x24, 1 }));
    // Slot indexes 0 and 1 match and 0 differs from the stored 7, so the mask is 4 + 2 = 6.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 5, 6, 0 })), (Bytes { 0x9A, 0x21, 6 }));
}

TEST_F (SimulatedUnitTest, ShortCommandsAreRecordedWithTheirPort)
{
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    for (const auto& m : std::vector<Bytes> { { 0xEF, 0x7F, 0x7F }, { 0xEC, 0x22, 0x43 }, { 0xEC, 0x23, 0x21 }, { 0xEC, 0x2A, 0x00 } })
        c.out->sendMessageNow (messageOf (m));
    Connection port2 (unit.getPortName (2));
    port2.out->sendMessageNow (messageOf ({ 0xEC, 0x2A, 0x01 }));

    // These messages get no reply to wait for, so the test polls until the unit has recorded them.
    ASSERT_TRUE (t4atest::waitUntil ([&unit] { return unit.getCommands().size() == 4; }));
    const auto commands = unit.getCommands();
    const std::vector<std::array<int, 3>> expected { { 4, 0x22, 0x43 }, { 4, 0x23, 0x21 }, { 4, 0x2A, 0 }, { 2, 0x2A, 1 } };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ ((std::array<int, 3> { commands[i].portNumber, commands[i].command, commands[i].value }), expected[i]) << i;

    // The EF message counts as received but not as a command: four EC messages and one EF make
    // five.
    EXPECT_EQ (unit.getReceived().size(), 5u);
    EXPECT_EQ (c.replies.count(), 0) << "short commands get no reply";
    unit.clearReceived();
    EXPECT_TRUE (unit.getReceived().empty());
}

TEST_F (SimulatedUnitTest, SendsSlotAndFaderLockChangesOnItsOwn)
{
    SimulatedUnit unit (master);
    Connection port4 (unit.getPortName (4));
    Connection port1 (unit.getPortName (1));
    ASSERT_TRUE (port4.isOpen() && port1.isOpen());

    unit.sendSlotChange (0x40, 4);
    unit.sendFaderLock (0x21, 4);
    ASSERT_TRUE (port4.replies.waitForCount (2));
    EXPECT_EQ (bytesOf (port4.replies.messages()[0]), (Bytes { 0xEC, 0x22, 0x40 }));
    EXPECT_EQ (bytesOf (port4.replies.messages()[1]), (Bytes { 0xEC, 0x23, 0x21 }));
    EXPECT_FALSE (port4.replies.sawMessageThread());

    unit.sendSlotChange (0x20, 1);
    ASSERT_TRUE (port1.replies.waitForCount (1));
    // The change sent on port 1 did not reach port 4 as well.
    EXPECT_EQ (port4.replies.count(), 2);
}

TEST_F (SimulatedUnitTest, PortsDisappearAndAppear)
{
    SimulatedUnit unit (master);
    Connection c (unit.getPortName (4));
    ASSERT_TRUE (c.isOpen());

    unit.setPortsPresent (false);
    for (int port = 1; port <= 4; ++port)
    {
        EXPECT_FALSE (vexa::MidiPorts::getOutputNames().contains (unit.getPortName (port)));
        EXPECT_FALSE (vexa::MidiPorts::getInputNames().contains (NsT4a::switchDevcNameToInOrOut (unit.getPortName (port), true)));
    }
    c.out->sendMessageNow (messageOf (digestMessage (0x07, 0x24, { 1, 1, 1 }))); // lost

    unit.setPortsPresent (true);
    // The connection opened before the ports vanished works again without being reopened. The
    // answer 0 shows that the store sent meanwhile did not take effect.
    EXPECT_EQ (c.exchange (digestMessage (0x07, 0x21, { 1, 1, 1 })), (Bytes { 0x9A, 0x21, 0 }));

    // Only the input of port 2 goes away.
    unit.setPortPresent (2, true, false);
    // The two flags are output, then input: the output of port 2 stays and its input goes.
    EXPECT_TRUE (vexa::MidiPorts::getOutputNames().contains (t4atest::unitPort ("T4-A", 2)));
    EXPECT_FALSE (vexa::MidiPorts::getInputNames().contains (t4atest::unitPort ("T4-A", 2, false)));
    EXPECT_TRUE (vexa::MidiPorts::getInputNames().contains (t4atest::unitPort ("T4-A", 4, false)));
}

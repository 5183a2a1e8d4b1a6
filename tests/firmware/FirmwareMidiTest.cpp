// Firmware over MIDI: the upgrade request, the packets and their nibble form,
// the reply flags, and whole transfers into simulated units in upgrade mode,
// with the unit's faults. Expected bytes are written out by hand.

#include "firmware/DeviceHelpers.h"
#include "firmware/FirmwareMidiProtocol.h"
#include "firmware/FwugMidiInputHandler.h"
#include "firmware/product/Product.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/protocol/PortNumbers.h"
#include "link/sim/SimulatedUnit.h"
#include "model/UnitModels.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using NsT4a::SimulatedUnit;
using t4atest::bytesOf;
using Bytes = std::vector<int>;

namespace
{
using t4atest::bytesOf;

// Product id 2055. Upgrade requests carry an id as two 7-bit halves, here 0x10 and 0x07, because
// data bytes inside a SysEx message must stay below 0x80.
constexpr int master = 0x807;
// One of the extenders, 2069. Its upgrade request names 0x808 and not its own id, as the expected
// bytes further down show.
constexpr int extender4 = 0x815;

// Widens to int so that results compare directly with brace lists of plain numbers and print as
// numbers on failure. It overloads the t4atest function brought in by the using declaration above,
// which the tests use for MIDI messages.
Bytes bytesOf (const std::vector<std::uint8_t>& v) { return Bytes (v.begin(), v.end()); }

// The same widening for packets of fixed size; N is deduced, so one template serves messages and
// packets of different lengths.
template <size_t N>
Bytes bytesOf (const std::array<std::uint8_t, N>& a)
{
    return Bytes (a.begin(), a.end());
}

// Used for failure output: { 0x9F, 0x00, 0x7F } becomes "9f 00 7f", the blank after the last byte
// being trimmed.
std::string hex (const Bytes& bytes)
{
    juce::String text;
    for (const auto b : bytes)
        text << juce::String::toHexString (b).paddedLeft ('0', 2) << " ";
    return text.trimEnd().toStdString();
}

// The parentheses matter: they pick the count-and-value constructor, while braces would make a
// vector of just the two numbers.
Bytes repeated (int value, int count) { return Bytes ((size_t) count, value); }

// The left operand is taken by value, so it can be extended and returned while the caller's vector
// stays as it was.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

/** The Note-Ons a packet travels as, written out independently of the program. */
Bytes asNibbles (const Bytes& packet)
{
    Bytes wire;
    // Three wire bytes for each packet byte: 0x1D becomes 9F 01 0D. The values must lie in 0 to
    // 255, otherwise the high half would not fit a nibble.
    for (const auto b : packet)
        wire.insert (wire.end(), { 0x9F, b >> 4, b & 0x0F });
    return wire;
}

/** Bytes that differ from block to block and from position to position. */
std::vector<std::uint8_t> testImage (size_t size)
{
    std::vector<std::uint8_t> image (size);
    // 512 * 37 is a multiple of 256, so without the i / 512 * 11 term each block would repeat the
    // first one and swapped blocks would go unnoticed. With it, block 0 starts with 5 and block 1
    // with 16.
    for (size_t i = 0; i < size; ++i)
        image[i] = (std::uint8_t) ((i * 37 + i / 512 * 11 + 5) & 0xFF);
    return image;
}

/** The status flags as one word, in the order reset, program, erase, connect, error, open, reqPass, hid. */
int flagWord()
{
    int word = 0, bit = 1;
    // The order of this list fixes the value of each bit, so it must change together with enum
    // Flag: resetBit counts 1, programBit 2, and so on up to hidBit with 128.
    for (const auto* flag : { &vexa::resetBit, &vexa::programBit, &vexa::eraseBit, &vexa::connectBit,
                              &vexa::errorBit, &vexa::openBit, &vexa::reqPassBit, &vexa::hidBit })
    {
        word |= flag->load() ? bit : 0;
        bit <<= 1;
    }
    return word;
}

// Names for the bits of flagWord. The value 32, openBit, has no name here, but it still shows in
// the word and would make a comparison fail.
enum Flag
{
    resetF = 1,
    programF = 2,
    eraseF = 4,
    connectF = 8,
    errorF = 16,
    reqPassF = 64,
    hidF = 128
};

// Keeps the progress calls in the order they arrive, so a test can compare the whole course of a
// transfer afterwards.
struct ProgressLog : vexa::UpgradeProgressListener
{
    struct Step
    {
        int stepIndex;
        juce::int64 done, total;
    };

    // Stores the numbers unscaled; the tests derive done and total from the image size.
    void setPartialProgress2 (int stepIndex, juce::int64 done, juce::int64 total) override
    {
        steps.push_back ({ stepIndex, done, total });
    }
    void setHeading (const juce::String& text) override { headings.add (text); }

    std::vector<Step> steps;
    juce::StringArray headings;
};

// Narrows the ints back to bytes. The JUCE message copies them, so the local buffer may go when
// the function returns.
juce::MidiMessage messageOf (const Bytes& bytes)
{
    std::vector<std::uint8_t> raw (bytes.begin(), bytes.end());
    return juce::MidiMessage (raw.data(), (int) raw.size());
}

// Fixture for tests with ports and status flags. Both are state of the whole process, so it is
// reset before and after each test and nothing leaks into the next one.
class FirmwareMidi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on without the
        // virtual ports.
        ASSERT_TRUE (t4atest::useVirtualMidi());
        vexa::setWaitScaleForTesting (0.1); // reply waits of about 0.5 s, no pacing waits
    }

    void TearDown() override
    {
        // The scale outlives the fixture; left at 0.1 it would also shorten the waits of later
        // tests in the same process.
        vexa::setWaitScaleForTesting (1.0);
        t4atest::resetProcessWideState();
    }

    // Writes the bytes to a new file for each call, fw1.bin, fw2.bin and so on, so a handler that
    // still has an earlier image open is not disturbed.
    juce::File imageFile (const std::vector<std::uint8_t>& bytes)
    {
        const auto file = folder.file ("fw" + juce::String (++files) + ".bin");
        // JUCE's replaceWithData deletes the file when given zero bytes, so an empty image has to
        // be created explicitly to exist at all.
        if (bytes.empty())
            file.create();
        else
            file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    /** Sends the request on the unit's normal port 4 as the wizard does and waits for the
        upgrade-mode port; the raw name of that port, or empty. */
    static juce::String requestUpgradeMode (const SimulatedUnit& unit)
    {
        // The port is looked up by the unit's own name, since its position in the list depends on
        // what else is connected.
        const auto out = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (unit.getPortName (4)));
        if (out == nullptr)
            return {};
        vexa::sendFirmwareUpgradeRequest (*out, unit.getPid());
        // The change of ports happens some time after the request, so it is polled for; a unit
        // that stays as it was ends in an empty string, which callers must check.
        if (! t4atest::waitUntil ([] { return vexa::numberForDevice (vexa::fwugPortText, true) > 0; }))
            return {};
        // Turns the name shown to the user into the raw one, which is what the port lists contain
        // and what start and openOutput need.
        return vexa::DeviceHelpers::convFwugMan (vexa::fwugManagerName);
    }

    /** A digest check to an extender, answered once the unit has handled everything before it. */
    static bool exchangeWithExtender (const juce::String& portName)
    {
        // Declared before the input that delivers into it, so it is destroyed after that input.
        t4atest::MessageCollector replies;
        const auto out = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (portName));
        const auto in = vexa::MidiPorts::openInput (vexa::MidiPorts::getInputNames().indexOf (NsT4a::switchDevcNameToInOrOut (portName, true)), &replies);
        if (out == nullptr || in == nullptr)
            return false;
        // Started before the message goes out, otherwise a quick reply could be lost and the wait
        // would fail.
        in->start();
        out->sendMessageNow (messageOf ({ 0xF0, 0x1D, 0x03, 0x10, 0x08, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7 }));
        return replies.waitForCount (1);
    }

    t4atest::TempFolder folder;
    // Gives each image file of a test its own number; gtest builds a new fixture per test, so it
    // starts from 0 again.
    int files = 0;
};
} // namespace

//==============================================================================
TEST (FirmwareMidiMessages, UpgradeRequestInBothForms)
{
    // The length chooses the form and is not the size of the result: 9 and 20 both give the
    // nine-byte form, 8 and 3 both the eight-byte one with 0x55.
    struct Case { int pid; int length; Bytes bytes; };
    // The two bytes after 1D 03 are the id in 7-bit halves: 157 is 1 * 128 + 29, so 01 1D.
    // Extenders are asked for as 0x808, so 0x815 and 0x818 both give 10 08. 157 and 158 end in 7F
    // 7E, their neighbour 159 does not.
    const std::vector<Case> cases {
        { master, 9, { 0xF0, 0x1D, 0x03, 0x10, 0x07, 0x00, 0x7F, 0x7F, 0xF7 } },
        { extender4, 9, { 0xF0, 0x1D, 0x03, 0x10, 0x08, 0x00, 0x7F, 0x7F, 0xF7 } },
        { 0x808, 20, { 0xF0, 0x1D, 0x03, 0x10, 0x08, 0x00, 0x7F, 0x7F, 0xF7 } },
        { 0x818, 8, { 0xF0, 0x1D, 0x03, 0x10, 0x08, 0x55, 0x7F, 0xF7 } },
        { master, 3, { 0xF0, 0x1D, 0x03, 0x10, 0x07, 0x55, 0x7F, 0xF7 } },
        { 157, 9, { 0xF0, 0x1D, 0x03, 0x01, 0x1D, 0x00, 0x7F, 0x7E, 0xF7 } },
        { 158, 9, { 0xF0, 0x1D, 0x03, 0x01, 0x1E, 0x00, 0x7F, 0x7E, 0xF7 } },
        { 159, 9, { 0xF0, 0x1D, 0x03, 0x01, 0x1F, 0x00, 0x7F, 0x7F, 0xF7 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (vexa::makeFirmwareUpgradeRequestX (c.pid, c.length)), c.bytes) << c.pid << " / " << c.length;

    // Without a length the nine-byte form is built.
    EXPECT_EQ (bytesOf (vexa::makeFirmwareUpgradeRequest (master)), cases[0].bytes);
    EXPECT_EQ (bytesOf (vexa::makeFirmwareUpgradeRequest (extender4)), cases[1].bytes);
}

TEST (FirmwareMidiMessages, CommandPacketsCarryTheirChecksums)
{
    // The last byte of a command is the low byte of the sum of the bytes before it. These fourteen
    // add up to 955, or 0xBB modulo 256, so connect ends in BB + 7F = 0x3A after dropping the
    // carry.
    const auto lead = repeated (0x55, 10) + Bytes { 0x1D, 0x03, 0x00, 0x49 };
    EXPECT_EQ (bytesOf (vexa::midiConnect), (lead + Bytes { 0x7F, 0x00, 0x3A }));
    EXPECT_EQ (bytesOf (vexa::midiReset), (lead + Bytes { 0x02, 0x00, 0xBD }));
    // These 17 bytes equal the header of a data packet for block 0. There the sum follows the 512
    // data bytes, so this one ends in 00 and not in BC.
    EXPECT_EQ (bytesOf (vexa::midiWrite), (lead + Bytes { 0x01, 0x00, 0x00 }));
    for (const auto pid : MyConf::pids)
        EXPECT_EQ (bytesOf (vexa::makeErasePacket (pid)), (lead + Bytes { 0x00, 0x70, 0x2B })) << pid;
    EXPECT_EQ (bytesOf (vexa::makeErasePacket (94)), (lead + Bytes { 0x00, 0x71, 0x2C }));
    EXPECT_EQ (bytesOf (vexa::midiExtra), (Bytes { 0xEF, 0x7F, 0x7F }));

    // The pairs 93/94 and 183/184 pin both ends of the group of ids that erases with 0x71. The
    // parameter also moves the checksum by one, from 2B to 2C.
    struct Case { int pid; int parameter; };
    for (const auto& c : std::vector<Case> { { 94, 0x71 }, { 130, 0x71 }, { 182, 0x71 }, { 183, 0x71 }, { 0, 0x70 },
                                             { 93, 0x70 }, { 184, 0x70 }, { 199, 0x70 }, { 200, 0x70 }, { -1, 0x70 },
                                             { master, 0x70 } })
        EXPECT_EQ (vexa::calcErase15 (c.pid), c.parameter) << c.pid;
}

TEST (FirmwareMidiMessages, DataPacketsStayWithinTheImageAndFillItsLastBlock)
{
    // 600 bytes make one full block and 88 bytes of a second, so both the plain case and the
    // filled one occur.
    const auto image = testImage (600);
    // Works the checksum out separately from the program: the sum of the first n bytes, reduced to
    // its low 8 bits.
    const auto sumOf = [] (const Bytes& b, size_t n)
    {
        int sum = 0;
        for (size_t i = 0; i < n; ++i)
            sum += b[i];
        return sum & 0xFF;
    };
    const auto header = [] (int block) { return repeated (0x55, 10) + Bytes { 0x1D, 0x03, 0x00, 0x49, 0x01, block, 0x00 }; };

    struct Case { int blockNumber; size_t offset; int headerBlock; size_t imageBytes; };
    // The last case shows that the header keeps just the low byte of the block number, 261
    // becoming 5, while the offset alone decides which image bytes are sent.
    for (const auto& c : std::vector<Case> { { 0, 0, 0, 512 }, { 1, 512, 1, 88 }, { 256 + 5, 512, 5, 88 } })
    {
        const auto packet = bytesOf (vexa::makeDataPacket (c.blockNumber, image.data(), image.size(), c.offset));
        // 17 header bytes, 512 data bytes and the checksum. Fatal on failure, because the iterator
        // arithmetic below relies on this size.
        ASSERT_EQ (packet.size(), 530u);
        EXPECT_EQ (Bytes (packet.begin(), packet.begin() + 17), header (c.headerBlock)) << c.blockNumber;
        EXPECT_EQ (Bytes (packet.begin() + 17, packet.begin() + 17 + (long) c.imageBytes),
                   Bytes (image.begin() + (long) c.offset, image.begin() + (long) (c.offset + c.imageBytes)));
        // The second block holds 88 image bytes, so 424 bytes of 0xFF must follow; reading on past
        // the image would show up here.
        EXPECT_EQ (Bytes (packet.begin() + 17 + (long) c.imageBytes, packet.end() - 1), repeated (0xFF, 512 - (int) c.imageBytes))
            << "the fill beyond the image";
        // The sum covers everything before it, the ten 0x55 bytes and the fill included.
        EXPECT_EQ (packet.back(), sumOf (packet, 529));
    }
}

TEST (FirmwareMidiMessages, EveryByteTravelsAsOneNoteOnOfItsNibbles)
{
    // MIDI data bytes end at 0x7F, so a byte such as 0xA7 cannot travel whole; it goes as key 0A
    // and velocity 07 on channel 16.
    struct Case { int byte; Bytes message; };
    for (const auto& c : std::vector<Case> { { 0xA7, { 0x9F, 0x0A, 0x07 } }, { 0x00, { 0x9F, 0x00, 0x00 } },
                                             { 0xFF, { 0x9F, 0x0F, 0x0F } }, { 0x3A, { 0x9F, 0x03, 0x0A } } })
        EXPECT_EQ (bytesOf (vexa::makeNibbleMessage ((std::uint8_t) c.byte)), c.message) << c.byte;
}

TEST_F (FirmwareMidi, RepliesSetTheirFlagOnlyWhileTheHandlerListens)
{
    ProgressLog log;
    vexa::FwugMidiInputHandler handler (log, master);

    struct Case { Bytes message; int flags; };
    // A third byte of 7F means error whatever the second byte says; otherwise the second byte
    // chooses the flag. The pair 00 00 still counts as an erase reply, although a Note-On with
    // velocity 0 usually means Note-Off. Other channels, unknown numbers and SysEx leave the flags
    // alone.
    const std::vector<Case> cases {
        { { 0x9F, 0x00, 0x7F }, errorF },
        { { 0x9F, 0x01, 0x7F }, errorF },
        { { 0x9F, 0x7F, 0x7F }, errorF },
        { { 0x9F, 0x00, 0x01 }, eraseF },
        { { 0x9F, 0x00, 0x00 }, eraseF },
        { { 0x9F, 0x01, 0x05 }, programF },
        { { 0x9F, 0x02, 0x01 }, resetF },
        { { 0x9F, 0x03, 0x01 }, reqPassF },
        { { 0x9F, 0x7F, 0x01 }, connectF },
        { { 0xEC, 0x2D, 0x01 }, hidF },
        { { 0xEC, 0x2D, 0x02 }, 0 },
        { { 0x9F, 0x04, 0x01 }, 0 },
        { { 0x9E, 0x01, 0x01 }, 0 },
        { { 0xEC, 0x2C, 0x01 }, 0 },
        { { 0xF0, 0x1D, 0x03, 0x01, 0x01, 0xF7 }, 0 },
    };
    for (const auto& c : cases)
    {
        // Cleared before each message, so the word shows what this one message did.
        vexa::resetStatusBits();
        handler.handleIncomingMidiMessage (nullptr, messageOf (c.message));
        EXPECT_EQ (flagWord(), c.flags) << hex (c.message);
    }

    // Set beforehand, because from a cleared flag one could not tell being reset from being left
    // alone.
    vexa::hidBit = true;
    handler.handleIncomingMidiMessage (nullptr, messageOf ({ 0xEC, 0x2D, 0x00 }));
    EXPECT_FALSE (vexa::hidBit.load()) << "EC 2D v sets hidBit to v = 01";

    handler.stop();
    vexa::resetStatusBits();
    for (const auto& c : cases)
        handler.handleIncomingMidiMessage (nullptr, messageOf (c.message));
    EXPECT_EQ (flagWord(), 0) << "a stopped handler ignores replies";

    // Set by hand to stand for a leftover of an earlier transfer, which a new one could take for
    // an answer from its own unit.
    vexa::connectBit = true;
    vexa::FwugMidiInputHandler another (log, master);
    EXPECT_EQ (flagWord(), 0) << "a new handler clears the flags";
}

TEST_F (FirmwareMidi, UpgradeRequestSwitchesTheUnitToItsUpgradePort)
{
    // Both kinds of unit end up behind the same port name.
    for (const auto pid : { master, extender4 })
    {
        SimulatedUnit unit (pid);
        const auto stem = SimulatedUnit::stemForPid (pid);
        ASSERT_EQ (vexa::numberForDevice (stem, true), 4);

        const auto port = requestUpgradeMode (unit);
        ASSERT_EQ (port, "Vexa firmware upgrade") << stem;
        EXPECT_TRUE (unit.isInUpgradeMode());
        EXPECT_EQ (vexa::numberForDevice (stem, true), 0) << "the unit's own ports are gone";
        EXPECT_EQ (vexa::numberForDevice (stem, false), 0);
        EXPECT_TRUE (vexa::MidiPorts::getInputNames().contains (port));
        EXPECT_TRUE (vexa::DeviceHelpers::getDeviceNames (true, true, true).contains (vexa::fwugManagerName));
        EXPECT_TRUE (vexa::check_device_with_step3_logic (port));
        // The upgrade port is named alike for master and extender, so the product cannot be
        // recovered from it and has to be known from before the request.
        EXPECT_TRUE (vexa::Product::pidFromDeviceName (port).isUnknown());
    }
    EXPECT_EQ (vexa::numberForDevice (vexa::fwugPortText, true), 0) << "the upgrade port leaves with its unit";

    // A request for another product, or one the unit ignores, leaves it as it was.
    for (const bool ignoring : { false, true })
    {
        SimulatedUnit unit (extender4);
        // The brace list names no field, so this relies on the switch for ignoring requests being
        // the first member of the struct.
        unit.setUpgradeFaults ({ ignoring });
        const auto out = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (unit.getPortName (4)));
        ASSERT_NE (out, nullptr);
        // Two reasons to stay put: the extender either gets the master's request, or its own one
        // while told to ignore it.
        vexa::sendFirmwareUpgradeRequest (*out, ignoring ? extender4 : master);
        // Takes the place of a fixed wait: after this answer the request has been dealt with, so
        // the checks that nothing changed cannot pass merely by coming too early.
        ASSERT_TRUE (exchangeWithExtender (unit.getPortName (3)));
        EXPECT_FALSE (unit.isInUpgradeMode()) << ignoring;
        EXPECT_EQ (vexa::numberForDevice (vexa::fwugPortText, true), 0);
    }
}

TEST_F (FirmwareMidi, UpgradeModeResetSendsTheUnitBackUnlessItRefuses)
{
    for (const bool refusing : { false, true })
    {
        SimulatedUnit unit (master);
        SimulatedUnit::UpgradeFaults faults;
        faults.refuseReset = refusing;
        unit.setUpgradeFaults (faults);
        const auto port = requestUpgradeMode (unit);
        ASSERT_FALSE (port.isEmpty());

        t4atest::MessageCollector replies;
        const auto in = vexa::MidiPorts::openInput (vexa::MidiPorts::getInputNames().indexOf (port), &replies);
        ASSERT_NE (in, nullptr);
        in->start();
        {
            // The inner block closes the output before the test waits for the unit's ports to
            // change.
            const auto out = vexa::MidiPorts::openOutput (vexa::MidiPorts::getOutputNames().indexOf (port));
            ASSERT_NE (out, nullptr);
            vexa::sendUpgradeModeReset (*out);
        }

        ASSERT_TRUE (replies.waitForCount (1));
        // The same replies as in the flag test above: 01 accepts the reset, 7F refuses it.
        EXPECT_EQ (bytesOf (replies.messages().front()), (Bytes { 0x9F, 0x02, refusing ? 0x7F : 0x01 }));
        if (refusing)
            EXPECT_TRUE (unit.isInUpgradeMode()) << "decided before the refusal went out";
        else
            EXPECT_TRUE (t4atest::waitUntil ([&unit] { return ! unit.isInUpgradeMode(); }));
        EXPECT_EQ (vexa::numberForDevice ("T4-A", true), refusing ? 0 : 4);

        Bytes wire;
        // The record also holds the upgrade request from the unit's normal port, which is filtered
        // out here.
        for (const auto& r : unit.getReceived())
            if (r.portNumber == SimulatedUnit::upgradePortNumber)
                wire = wire + bytesOf (r.message);
        const auto resetPacket = repeated (0x55, 10) + Bytes { 0x1D, 0x03, 0x00, 0x49, 0x02, 0x00, 0xBD };
        EXPECT_EQ (wire, (Bytes { 0xEF, 0x7F, 0x7F } + asNibbles (resetPacket)));
    }
}

TEST_F (FirmwareMidi, TransferPutsTheFileIntoTheUnitAndResetsIt)
{
    // 512 is the smallest size accepted and fills one block exactly; 1000 needs two blocks and 24
    // bytes of fill.
    for (const size_t size : { (size_t) 512, (size_t) 1000 })
    {
        SimulatedUnit unit (master);
        const auto port = requestUpgradeMode (unit);
        ASSERT_FALSE (port.isEmpty());

        const auto bytes = testImage (size);
        ProgressLog log;
        vexa::FwugMidiInputHandler handler (log, master);
        // The order matters: the image is loaded first, start then opens the ports, and
        // sendProgram needs both.
        ASSERT_TRUE (handler.openProgram (imageFile (bytes)));
        EXPECT_EQ (handler.getImageSize(), (int) size);
        handler.start (port);
        ASSERT_TRUE (handler.isOpen());

        const auto result = handler.sendProgram();
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage() << " (" << size << " bytes)";

        const auto received = unit.getReceivedImage();
        // Rounds up: 512 gives 1023 / 512 = 1 and 1000 gives 1511 / 512 = 2.
        const auto blocks = (size + 511) / 512;
        // Fatal, because the comparisons below step through the received data by the size of the
        // file.
        ASSERT_EQ (received.size(), blocks * 512) << size;
        EXPECT_TRUE (std::equal (bytes.begin(), bytes.end(), received.begin())) << size;
        EXPECT_EQ (Bytes (received.begin() + (long) size, received.end()), repeated (0xFF, (int) (blocks * 512 - size)));
        EXPECT_EQ (unit.getRefusedPacketCount(), 0);

        EXPECT_EQ (log.headings, juce::StringArray ({ "Connecting...", "Erasing...", "Installing...", "Resetting..." }));
        ASSERT_EQ (log.steps.size(), 3 + blocks);
        const auto total = (juce::int64) size + 3;
        for (size_t i = 0; i < log.steps.size(); ++i)
        {
            // Three steps come before the data, reported as 0, 1 and 2; after that the bytes sent
            // count, capped at the file size. For 1000 bytes the sequence is 0, 1, 2, 512, 1000,
            // out of a total of 1003.
            const auto done = i < 3 ? (juce::int64) i : (juce::int64) std::min ((i - 2) * 512, size);
            EXPECT_EQ (log.steps[i].stepIndex, 4);
            EXPECT_EQ (log.steps[i].done, done) << i;
            EXPECT_EQ (log.steps[i].total, total);
        }

        // The reset took the unit back to normal operation.
        EXPECT_TRUE (t4atest::waitUntil ([&unit] { return ! unit.isInUpgradeMode(); }));
        EXPECT_EQ (vexa::numberForDevice (vexa::fwugPortText, true), 0);
        EXPECT_EQ (vexa::numberForDevice ("T4-A", true), 4);
        EXPECT_EQ (flagWord(), 0);
        // One wait for every two messages. Each of the three commands is 18 messages, the preamble
        // and 17 nibble pairs, and each block 530; for 1000 bytes that is (54 + 1060) / 2 = 557.
        EXPECT_EQ (handler.getPacingWaitCount(), (int) (3 * 18 + blocks * 530) / 2);
    }
}

TEST_F (FirmwareMidi, OnTheWireCommandPacketsFollowThePreambleAndDataPacketsGoAlone)
{
    SimulatedUnit unit (master);
    const auto port = requestUpgradeMode (unit);
    ASSERT_FALSE (port.isEmpty());
    // Drops the upgrade request, so the record starts with the transfer itself.
    unit.clearReceived();

    const auto bytes = testImage (700);
    ProgressLog log;
    vexa::FwugMidiInputHandler handler (log, master);
    handler.openProgram (imageFile (bytes));
    handler.start (port);
    ASSERT_TRUE (handler.sendProgram().wasOk());

    const Bytes preamble { 0xEF, 0x7F, 0x7F };
    // The whole conversation in order: connect, erase, the data blocks, reset. A change in
    // sequence or a stray message breaks the comparison.
    auto expected = preamble + asNibbles (bytesOf (vexa::midiConnect)) + preamble
                    + asNibbles (bytesOf (vexa::makeErasePacket (master)));
    for (int block = 0; block < 2; ++block)
        expected = expected + asNibbles (bytesOf (vexa::makeDataPacket (block, bytes.data(), bytes.size(), (size_t) block * 512)));
    expected = expected + preamble + asNibbles (bytesOf (vexa::midiReset));

    Bytes wire;
    for (const auto& r : unit.getReceived())
    {
        EXPECT_EQ (r.portNumber, SimulatedUnit::upgradePortNumber);
        wire = wire + bytesOf (r.message);
    }
    // Compared as one run of bytes; where one message ends and the next begins is not checked
    // here.
    EXPECT_EQ (wire, expected);
}

TEST_F (FirmwareMidi, ImageSizesOutsideTheLimitsAreRefusedBeforeAnythingIsSent)
{
    SimulatedUnit unit (master);
    const auto port = requestUpgradeMode (unit);
    ASSERT_FALSE (port.isEmpty());
    unit.clearReceived();

    struct Case { juce::int64 size; bool readable; };
    // 511 is one byte too few, and 0x200000 is itself already refused. The 600 of the last case
    // would be accepted, so there it is the missing file that counts.
    for (const auto& c : std::vector<Case> { { 511, true }, { 0, true }, { 0x200000, true }, { 0x200100, true }, { 600, false } })
    {
        ProgressLog log;
        vexa::FwugMidiInputHandler handler (log, master);
        const auto file = c.readable ? imageFile (testImage ((size_t) c.size)) : folder.file ("missing.bin");
        // Opening succeeds for any readable file, even an empty one; the size is judged later, by
        // sendProgram.
        EXPECT_EQ (handler.openProgram (file), c.readable);
        handler.start (port);
        ASSERT_TRUE (handler.isOpen());
        EXPECT_EQ (handler.sendProgram().getErrorMessage(), "Firmware exception!") << c.size;
        EXPECT_TRUE (log.headings.isEmpty());
    }
    // Checked once after the loop, so it covers the five attempts together.
    EXPECT_TRUE (unit.getReceived().empty());
}

TEST_F (FirmwareMidi, TransferNeedsBothPortsOpen)
{
    // Lists port names without a unit behind them, which is enough because the transfer never gets
    // as far as sending.
    t4atest::ScopedPortNames ports ({ "Vexa firmware upgrade" });
    ports.setListed (0, false, true); // an input without its output

    ProgressLog log;
    vexa::FwugMidiInputHandler handler (log, master);
    handler.openProgram (imageFile (testImage (512)));
    // Nothing has been started yet, and the input is the first of the two to be checked.
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "No MIDI input device is open");

    handler.start ("VEXA FIRMWARE UPGRADE"); // the input's name is matched ignoring case
    EXPECT_FALSE (handler.isOpen());
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "No MIDI output device is open");

    ports.setListed (0, true, true);
    handler.start ("VEXA FIRMWARE UPGRADE"); // the output's only exactly
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "No MIDI output device is open");
    handler.start ("Vexa firmware upgrade");
    EXPECT_TRUE (handler.isOpen());
    handler.stop();
    EXPECT_FALSE (handler.isOpen());
    EXPECT_TRUE (handler.isFrozen());
}

TEST_F (FirmwareMidi, UnitFaultsEndTheTransferWithTheirText)
{
    using Faults = SimulatedUnit::UpgradeFaults;
    struct Case
    {
        const char* name;
        Faults faults;
        const char* text; // empty: success
        // Whole blocks, fill included: the 1000-byte image counts as 1024 once it has arrived.
        size_t receivedBytes;
        bool stillInUpgradeMode;
        int headings;
    };
    Faults noConnect, noErase, unacknowledged, refusedReset;
    noConnect.noConnect = true;
    noErase.noEraseReply = true;
    unacknowledged.unacknowledgedBlock = 0;
    refusedReset.refuseReset = true;

    // An unanswered erase is no failure: the transfer goes on and succeeds. An unacknowledged
    // block ends it although the unit has stored that block, hence 512. A refused reset reports an
    // error with the firmware fully written.
    const std::vector<Case> cases {
        { "no connect", noConnect, "Could not connect to hardware", 0, true, 1 },
        { "erase unanswered", noErase, "", 1024, false, 4 },
        { "first block unanswered", unacknowledged, "Could not write new firmware", 512, true, 3 },
        { "reset refused", refusedReset, "OK. But reset failed!", 1024, true, 4 },
    };

    const auto bytes = testImage (1000);
    for (const auto& c : cases)
    {
        SimulatedUnit unit (master);
        unit.setUpgradeFaults (c.faults);
        const auto port = requestUpgradeMode (unit);
        ASSERT_FALSE (port.isEmpty()) << c.name;

        ProgressLog log;
        vexa::FwugMidiInputHandler handler (log, master);
        handler.openProgram (imageFile (bytes));
        handler.start (port);
        const auto result = handler.sendProgram();
        handler.stop();

        EXPECT_EQ (result.getErrorMessage(), c.text) << c.name;
        EXPECT_EQ (result.wasOk(), juce::String (c.text).isEmpty()) << c.name;
        EXPECT_EQ (log.headings.size(), c.headings) << c.name;
        EXPECT_EQ (flagWord(), 0) << c.name;

        const auto received = unit.getReceivedImage();
        EXPECT_EQ (received.size(), c.receivedBytes) << c.name;
        // Compares the shorter of the two: a complete transfer has 24 bytes of fill beyond the
        // file, a broken one ends early. With nothing received this holds trivially, so the size
        // is checked separately above.
        EXPECT_TRUE (std::equal (received.begin(), received.begin() + (long) std::min (received.size(), bytes.size()), bytes.begin()))
            << c.name;
        // Leaving upgrade mode takes a moment and is waited for; staying in it can be checked at
        // once.
        if (! c.stillInUpgradeMode)
            EXPECT_TRUE (t4atest::waitUntil ([&unit] { return ! unit.isInUpgradeMode(); })) << c.name;
        else
            EXPECT_TRUE (unit.isInUpgradeMode()) << c.name;
    }
}

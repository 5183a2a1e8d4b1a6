/*
 * Builds the byte sequences of a MIDI firmware upgrade and turns a unit's answers into shared
 * atomic status flags. A request first moves a running unit into upgrade mode; packets built here
 * then travel as one Note-On per byte. Data packets start from the constant write header and add a
 * block number, image bytes and a checksum. Nothing here waits for an answer: applyFwugReply
 * records it in a flag, and whoever runs the transfer has to clear and poll those flags.
 */
#include "FirmwareMidiProtocol.h"

#include "firmware/product/ProductMaps.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"

#include <algorithm>

namespace vexa
{
namespace L = NsT4a::SysExLayout;

namespace
{
// MidiMessage copies the bytes, so callers may pass an array that lives on their own stack.
juce::MidiMessage messageOf (const std::uint8_t* bytes, int size) { return juce::MidiMessage (bytes, size); }

constexpr std::array<std::uint8_t, 200> makeErase15() noexcept
{
    std::array<std::uint8_t, 200> table {};
    for (auto& entry : table)
        entry = FwugPacket::eraseParameter;
    for (const auto pid : { 94, 130, 182, 183 })
        table[(std::size_t) pid] = FwugPacket::eraseParameterAlt;
    return table;
}
} // namespace

// Built from a constexpr function, so the table is filled before other static objects run their
// constructors.
const std::array<std::uint8_t, 200> erase15 = makeErase15();

//==============================================================================
juce::MidiMessage makeFirmwareUpgradeRequestX (int pid, int length)
{
    const auto id = pid2Upgpid (pid);
    const auto isOtherLine = std::find (FwugRequest::otherLinePids.begin(), FwugRequest::otherLinePids.end(), pid)
                             != FwugRequest::otherLinePids.end();

    // The short form has no line byte, so isOtherLine matters only for the 9-byte form below.
    if (length <= FwugRequest::shortSize)
    {
        const std::uint8_t bytes[] { L::header[0], L::header[1], L::header[2], L::pidHigh (id), L::pidLow (id),
                                     FwugRequest::shortForm, FwugRequest::marker, L::sysexEnd };
        static_assert (sizeof (bytes) == FwugRequest::shortSize);
        return messageOf (bytes, (int) sizeof (bytes));
    }

    // Product 157 or 158 ends in 7E F7, other products in 7F F7. The static_assert ties the array
    // to the size the header promises.
    const std::uint8_t bytes[] { L::header[0], L::header[1], L::header[2], L::pidHigh (id), L::pidLow (id),
                                 FwugRequest::form, FwugRequest::marker,
                                 isOtherLine ? FwugRequest::otherLineByte : FwugRequest::lineByte, L::sysexEnd };
    static_assert (sizeof (bytes) == FwugRequest::size);
    return messageOf (bytes, (int) sizeof (bytes));
}

juce::MidiMessage makeFirmwareUpgradeRequest (int pid) { return makeFirmwareUpgradeRequestX (pid, FwugRequest::size); }

void sendFirmwareUpgradeRequest (MidiOutPort& port, int pid)
{
    port.sendMessageNow (messageOf (midiExtra.data(), (int) midiExtra.size()));
    port.sendMessageNow (makeFirmwareUpgradeRequest (pid));
}

//==============================================================================
int calcErase15 (int pid) noexcept
{
    // The range check comes before the cast, so -1 or 200 yields 0x70 instead of reading outside
    // the table; 130 yields 0x71.
    return (pid >= 0 && pid < (int) erase15.size()) ? erase15[(std::size_t) pid] : FwugPacket::eraseParameter;
}

CommandPacket makeErasePacket (int pid) noexcept
{
    // The parameter is part of the checksum, so the packet is built anew instead of patching
    // midiErase. The lead and tag bytes sum to 955; adding 0x70 gives 1067, which is 0x2B modulo
    // 256, and 0x71 gives 0x2C.
    return makeCommandPacket (FwugPacket::cmdErase, (std::uint8_t) calcErase15 (pid));
}

std::vector<std::uint8_t> makeDataPacket (int blockNumber, const std::uint8_t* image, std::size_t imageSize,
                                          std::size_t offset)
{
    // The command bytes, the block's image bytes, fill bytes past the image, the checksum.
    std::vector<std::uint8_t> packet ((std::size_t) FwugPacket::dataSize - 1, FwugPacket::fillByte);
    std::copy (midiWrite.begin(), midiWrite.end(), packet.begin());
    // Block 256 goes out as 0 again, and an image near the size limit has 4096 blocks. The
    // header's own checksum byte stays 00, so changing this byte needs no new header sum.
    packet[FwugPacket::offParameter] = (std::uint8_t) (blockNumber & 0xFF);

    // For a 1000-byte image at offset 512, 488 bytes are copied and the last 24 keep the fill
    // value. An offset at or past the end copies nothing; testing it first keeps the unsigned
    // subtraction from wrapping.
    const auto available = offset < imageSize ? std::min (imageSize - offset, (std::size_t) FwugPacket::blockSize) : 0;
    for (std::size_t i = 0; i < available && midiWrite.size() + i < packet.size(); ++i)
        packet[midiWrite.size() + i] = image[offset + i];
    // The sum covers all 529 bytes before it, the 17 header bytes included.
    packet.push_back (checksumOf (packet.data(), packet.size()));
    return packet;
}

std::vector<std::uint8_t> paddedImage (const std::uint8_t* image, std::size_t imageSize)
{
    constexpr auto block = (std::size_t) FwugPacket::blockSize;
    std::vector<std::uint8_t> padded (image, image + imageSize);
    // Rounds up to whole blocks: 1000 bytes become 1024, 1024 stay 1024 and an empty image stays
    // empty.
    padded.resize ((imageSize + block - 1) / block * block, FwugPacket::fillByte);
    return padded;
}

//==============================================================================
juce::MidiMessage makeNibbleMessage (std::uint8_t byte)
{
    // MIDI data bytes must stay below 0x80, which a packet byte may exceed; half a byte always
    // fits. 0x49 goes out as 9F 04 09.
    return juce::MidiMessage (nibbleStatus, byte >> 4, byte & 0x0F);
}

juce::MidiMessage makeFwugReply (std::uint8_t command, bool accepted)
{
    return juce::MidiMessage (nibbleStatus, command, accepted ? replyAccepted : replyRefused);
}

void sendUpgradeModeReset (MidiOutPort& port)
{
    port.sendMessageNow (messageOf (midiExtra.data(), (int) midiExtra.size()));
    // These pauses are fixed at 1 ms per message, unlike the transfer's pacing, which waits after
    // every second message.
    sleep_ms (1);
    for (const auto byte : midiReset)
    {
        port.sendMessageNow (makeNibbleMessage (byte));
        sleep_ms (1);
    }
}

void applyFwugReply (const juce::MidiMessage& message) noexcept
{
    // Both reply kinds are three bytes long, so this check also covers the reads of data[0] to
    // data[2] below.
    if (message.getRawDataSize() != 3)
        return;

    const auto* data = message.getRawData();
    // Relaxed order is enough because a flag publishes no other data; readers look at the flag
    // alone.
    const auto set = [] (std::atomic<bool>& flag) { flag.store (true, std::memory_order_relaxed); };

    if (data[0] == L::statusCommand && data[1] == cmdHidSwitch)
    {
        // The one flag a message can also clear: any last byte other than 01 stores false.
        hidBit.store (data[2] == 0x01, std::memory_order_relaxed);
        return;
    }

    if (data[0] != nibbleStatus)
        return;

    // Tested before the command byte, so 9F 01 7F sets errorBit and leaves programBit alone. The
    // flag does not keep which command was refused.
    if (data[2] == replyRefused)
    {
        set (errorBit);
        return;
    }

    // Any value other than 7F counts as accepted, not just 01.
    switch (data[1])
    {
        case FwugPacket::cmdErase: set (eraseBit); break;
        case FwugPacket::cmdWrite: set (programBit); break;
        case FwugPacket::cmdReset: set (resetBit); break;
        case FwugPacket::cmdRequestPass: set (reqPassBit); break;
        case FwugPacket::cmdConnect: set (connectBit); break;
        default: break;
    }
}
} // namespace vexa

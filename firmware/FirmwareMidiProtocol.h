#pragma once
// What travels over plain MIDI when a unit's firmware is replaced: the request
// that puts a running unit into firmware-upgrade mode, the command and data
// packets of the transfer, their nibble form on the wire (one Note-On per byte),
// and the unit's replies with the status flags they set.

#include "Bootloader.h"
#include "link/platform/MidiPorts.h"
#include "link/protocol/SysExLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vexa
{
/** Sent before the upgrade request and before every command packet: EF 7F 7F,
    the same message the device link sends to pad its SysEx streams. */
inline constexpr const std::array<std::uint8_t, 3>& midiExtra = NsT4a::SysExLayout::extraMessage;

/** Texts of the MIDI transfer (the refused reset reads as on the bootloader path). */
namespace FwugText
{
inline constexpr const char* noInput = "No MIDI input device is open";
inline constexpr const char* noOutput = "No MIDI output device is open";
inline constexpr const char* badImage = "Firmware exception!";
inline constexpr const char* noConnect = "Could not connect to hardware";
inline constexpr const char* writeFailed = "Could not write new firmware";
inline constexpr const char* resetFailed = FlashText::resetFailed;

inline constexpr const char* connecting = "Connecting...";
inline constexpr const char* erasing = "Erasing...";
inline constexpr const char* installing = "Installing...";
inline constexpr const char* resetting = "Resetting...";
} // namespace FwugText

//==============================================================================
// The upgrade request: F0 1D 03 H L 00 7F X F7, or the short form F0 1D 03 H L 55 7F F7,
// where H L is pid2Upgpid (pid) as two 7-bit bytes.

namespace FwugRequest
{
inline constexpr int size = 9;
inline constexpr int shortSize = 8;
inline constexpr int offForm = 5;
inline constexpr std::uint8_t form = 0x00;      // the 9-byte form
inline constexpr std::uint8_t shortForm = 0x55; // the 8-byte form
inline constexpr std::uint8_t marker = 0x7F;    // follows the form byte
inline constexpr std::uint8_t lineByte = 0x7F;  // X of the 9-byte form
inline constexpr std::uint8_t otherLineByte = 0x7E;
inline constexpr std::array<int, 2> otherLinePids { 157, 158 }; // the products that take otherLineByte
} // namespace FwugRequest

/** The request for a product: the 8-byte form when length <= 8, else the 9-byte form. */
juce::MidiMessage makeFirmwareUpgradeRequestX (int pid, int length);

/** The 9-byte request for a product. */
juce::MidiMessage makeFirmwareUpgradeRequest (int pid);

/** Sends the preamble and the 9-byte request for the product on a unit's normal port. */
void sendFirmwareUpgradeRequest (MidiOutPort& port, int pid);

//==============================================================================
// Packets: ten 55 bytes, 1D 03 00 49, the command, its parameter and a checksum
// (17 bytes); a data packet goes on with a 512-byte block of the image and a
// second checksum (530 bytes).

namespace FwugPacket
{
inline constexpr int leadLength = 10;
inline constexpr std::uint8_t leadByte = 0x55;
inline constexpr std::array<std::uint8_t, 4> tag { 0x1D, 0x03, 0x00, 0x49 };
inline constexpr int offCommand = 14;
inline constexpr int offParameter = 15; // the block number in data packets
inline constexpr int offChecksum = 16;  // 00 in data packets
inline constexpr int commandSize = 17;
inline constexpr int blockSize = 512;
inline constexpr int dataSize = commandSize + blockSize + 1; // 530
static_assert (leadLength + (int) tag.size() == offCommand);

// Command bytes; a reply names the command it answers with the same byte.
inline constexpr std::uint8_t cmdErase = 0x00;
inline constexpr std::uint8_t cmdWrite = 0x01;
inline constexpr std::uint8_t cmdReset = 0x02;
inline constexpr std::uint8_t cmdRequestPass = 0x03; // only ever in replies
inline constexpr std::uint8_t cmdConnect = 0x7F;

/** The erase parameter of most products, and of the few listed in erase15. */
inline constexpr std::uint8_t eraseParameter = 0x70;
inline constexpr std::uint8_t eraseParameterAlt = 0x71;

/** Image sizes the transfer takes: at least one block, below 2 MiB. */
inline constexpr juce::int64 minImageSize = blockSize;
inline constexpr juce::int64 maxImageSize = 0x200000; // exclusive

/** Fills the last data packet beyond the end of an image whose size is not a
    multiple of the block size: the value of erased flash, so those bytes program
    nothing and leave the flash as the erase left it. */
inline constexpr std::uint8_t fillByte = 0xFF;
} // namespace FwugPacket

using CommandPacket = std::array<std::uint8_t, FwugPacket::commandSize>;

/** The sum of the bytes, modulo 256. */
constexpr std::uint8_t checksumOf (const std::uint8_t* bytes, std::size_t count) noexcept
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return (std::uint8_t) (sum & 0xFF);
}

/** A command packet; its checksum is that of bytes 0..15, except for the write
    header, which carries 00 there. */
constexpr CommandPacket makeCommandPacket (std::uint8_t command, std::uint8_t parameter) noexcept
{
    CommandPacket p {};
    for (int i = 0; i < FwugPacket::leadLength; ++i)
        p[(std::size_t) i] = FwugPacket::leadByte;
    for (std::size_t i = 0; i < FwugPacket::tag.size(); ++i)
        p[(std::size_t) FwugPacket::leadLength + i] = FwugPacket::tag[i];
    p[FwugPacket::offCommand] = command;
    p[FwugPacket::offParameter] = parameter;
    p[FwugPacket::offChecksum] = command == FwugPacket::cmdWrite ? 0 : checksumOf (p.data(), FwugPacket::offChecksum);
    return p;
}

inline constexpr CommandPacket midiConnect = makeCommandPacket (FwugPacket::cmdConnect, 0);
inline constexpr CommandPacket midiErase = makeCommandPacket (FwugPacket::cmdErase, FwugPacket::eraseParameter);
inline constexpr CommandPacket midiReset = makeCommandPacket (FwugPacket::cmdReset, 0);
inline constexpr CommandPacket midiWrite = makeCommandPacket (FwugPacket::cmdWrite, 0);

/** Erase parameters by product id 0..199; ids outside the table take eraseParameter. */
extern const std::array<std::uint8_t, 200> erase15;

/** The erase parameter of a product. */
int calcErase15 (int pid) noexcept;

/** The erase packet with the product's erase parameter. */
CommandPacket makeErasePacket (int pid) noexcept;

/** Data packet for block blockNumber (kept modulo 256): the write header, the
    512 image bytes from offset (fillByte beyond the image's end), the checksum. */
std::vector<std::uint8_t> makeDataPacket (int blockNumber, const std::uint8_t* image, std::size_t imageSize,
                                          std::size_t offset);

/** The image as the data packets carry it: padded with fillByte to whole blocks. */
std::vector<std::uint8_t> paddedImage (const std::uint8_t* image, std::size_t imageSize);

//==============================================================================
// The wire: every packet byte b as the Note-On 9F (b >> 4) (b & 0F); the unit
// answers with Note-Ons 9F c v (v = 7F: refused) and, on a bootloader switch,
// with EC 2D 01.

inline constexpr std::uint8_t nibbleStatus = 0x9F;  // Note-On, channel 16
inline constexpr std::uint8_t replyRefused = 0x7F;
inline constexpr std::uint8_t replyAccepted = 0x01; // what the simulated units answer
inline constexpr std::uint8_t cmdHidSwitch = 0x2D;  // after EC (SysExLayout::statusCommand)

/** One packet byte as its Note-On. */
juce::MidiMessage makeNibbleMessage (std::uint8_t byte);

/** A unit's reply to a command: 9F command v. */
juce::MidiMessage makeFwugReply (std::uint8_t command, bool accepted);

/** Takes a unit out of MIDI upgrade mode: on its upgrade-mode output, the preamble
    and the reset packet's 17 Note-Ons, with a 1 ms wait after every message. */
void sendUpgradeModeReset (MidiOutPort& port);

/** Sets the status flag a reply stands for (see UpgraderSwitches.h); other
    messages, SysEx included, change nothing. */
void applyFwugReply (const juce::MidiMessage& message) noexcept;
} // namespace vexa

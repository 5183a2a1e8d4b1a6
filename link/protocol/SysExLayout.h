#pragma once
// Layout of the messages that carry a mapping between the editor and the units:
// the three SysEx messages (data part, text part, digest message), the short
// messages and replies around them, and the packing of a control record into
// 7-bit bytes. The encoder builds its messages from these constants and the
// simulated units read theirs with them.

#include "model/DefaultTables.h"

#include <array>
#include <cstdint>

namespace NsT4a::SysExLayout
{
//==============================================================================
// Control records and their packed form

inline constexpr int recordSize = 7;
inline constexpr int packedRecordSize = 8;
inline constexpr int numRecords = 252;
inline constexpr int packedSlotSize = numRecords * packedRecordSize; // 2016
static_assert (std::tuple_size<RecordTable>::value == numRecords);

/** Record b0..b6 as the 8 bytes b0, b1 >> 4, b1 & 0x0F, b2, b3, b4, b5, b6: the status
    byte is split into its nibbles so that no byte on the wire reaches 0x80. */
void packRecord (const Record& record, std::uint8_t* packed) noexcept;
/** The inverse of packRecord. */
Record unpackRecord (const std::uint8_t* packed) noexcept;

/** All records of a slot, record k at packed + 8k (packedSlotSize bytes). */
void packRecords (const RecordTable& records, std::uint8_t* packed) noexcept;
RecordTable unpackRecords (const std::uint8_t* packed) noexcept;

//==============================================================================
// The SysEx messages: F0 1D 03, the addressed product id, a command, ..., F7

inline constexpr std::array<std::uint8_t, 3> header { 0xF0, 0x1D, 0x03 };
inline constexpr std::uint8_t sysexEnd = 0xF7;

inline constexpr std::uint8_t cmdDigestCheck = 0x21;
inline constexpr std::uint8_t cmdDigestStore = 0x24;
inline constexpr std::uint8_t cmdDataPart = 0x25;
inline constexpr std::uint8_t cmdTextPart = 0x26;

// Offsets shared by all three messages.
inline constexpr int offPidHigh = 3;
inline constexpr int offPidLow = 4;
inline constexpr int offCommand = 5;

// Offsets of data and text parts.
inline constexpr int offSlotMode = 6;
inline constexpr int offPartNumber = 7; // 1-based
inline constexpr int offItemCount = 8;  // records or texts in the part
inline constexpr int offPayload = 9;

// Data part: 28 packed records.
inline constexpr int dataPartSize = 234;
inline constexpr int numDataParts = 9;
inline constexpr int recordsPerDataPart = 28;
inline constexpr int dataPayloadSize = recordsPerDataPart * packedRecordSize; // 224
static_assert (numDataParts * dataPayloadSize == packedSlotSize);
static_assert (offPayload + dataPayloadSize + 1 == dataPartSize);

// Text part: 10 LCD texts, each a front byte and 16 characters; master unit only.
inline constexpr int numTexts = 80;
inline constexpr int textLength = 16;
inline constexpr int textEntrySize = 1 + textLength;
inline constexpr int textPartSize = 180;
inline constexpr int numTextParts = 8;
inline constexpr int textsPerPart = 10;
inline constexpr int textPayloadSize = textsPerPart * textEntrySize; // 170
static_assert (numTextParts * textsPerPart == numTexts);
static_assert (offPayload + textPayloadSize + 1 == textPartSize);

// Digest message: one 3-byte field per slot.
inline constexpr int digestMessageSize = 16;
inline constexpr int offDigests = 6;
inline constexpr int digestFieldSize = 3;
static_assert (offDigests + 3 * digestFieldSize + 1 == digestMessageSize);

/** Device indexes whose record carries the slot-send settings in byte 6 (bit c = column c). */
inline constexpr int firstSlotSendAid = 92;
inline constexpr int lastSlotSendAid = 97;

/** The size and fixed bytes of a data part, text part or digest message are right for
    its command: length, end byte, item count, part number and slot index. The header and
    the addressed id are not looked at. False for any other command. */
bool isWellFormedMappingMessage (const std::uint8_t* data, int size) noexcept;

/** Puts the 28 records of a well-formed data part into their places in records. */
void unpackDataPart (const std::uint8_t* message, RecordTable& records) noexcept;

/** Of a well-formed text part: the index (0..79) of its first text, and where its
    entry k (0..9) starts (the front byte, then textLength characters). */
constexpr int firstTextOfPart (const std::uint8_t* message) noexcept { return (message[offPartNumber] - 1) * textsPerPart; }
constexpr const std::uint8_t* textEntryOfPart (const std::uint8_t* message, int k) noexcept
{
    return message + offPayload + k * textEntrySize;
}

/** The id a message for a unit carries: every extender is addressed as the first
    extender, anything else as the master unit. */
int addressedPid (int pid) noexcept;

/** A product id as two 7-bit bytes. */
constexpr std::uint8_t pidHigh (int pid) noexcept { return (std::uint8_t) ((pid >> 7) & 0x7F); }
constexpr std::uint8_t pidLow (int pid) noexcept { return (std::uint8_t) (pid & 0x7F); }

/** A slot index in bits 5-6 with a small value below it: the DAW mode of a slot select
    or a slot/mode byte, the lock flag of a fader lock. */
constexpr int slotValue (int slotIndex, int low) noexcept { return slotIndex * 32 + low; }

/** The slot/mode byte: slot index in bits 5-6, the DAW mode (at least 1) below. */
constexpr std::uint8_t slotModeByte (int slotIndex, int mode) noexcept
{
    return (std::uint8_t) slotValue (slotIndex & 0x03, mode < 1 ? 1 : mode);
}
constexpr int slotIndexOfSlotModeByte (int value) noexcept { return (value & 0x60) >> 5; }
constexpr int modeOfSlotModeByte (int value) noexcept { return value & 0x1F; }

/** A final digest (7-bit fields at bits 16, 8 and 0) as its three bytes, and back. */
void writeDigestField (int finalDigest, std::uint8_t* field) noexcept;
int readDigestField (const std::uint8_t* field) noexcept;

//==============================================================================
// Short messages (3 bytes)

/** Sent before a message whose length in 3-byte groups is odd. */
inline constexpr std::array<std::uint8_t, 3> extraMessage { 0xEF, 0x7F, 0x7F };

/** Commands: EC c v, in both directions. */
inline constexpr std::uint8_t statusCommand = 0xEC;
inline constexpr std::uint8_t cmdSlotSelect = 0x22;   // v = slotValue (slot index, DAW mode)
inline constexpr std::uint8_t cmdFaderLock = 0x23;    // v = slotValue (slot index, lock flag)
inline constexpr std::uint8_t cmdHostSystem = 0x2A;   // v = 1 for macOS, else 0
inline constexpr std::uint8_t cmdGeneralReply = 0x2F; // unit to editor, v = 1 success

/** Replies of the unit: 9A c v, c the command answered (digest check: v = slot mask). */
inline constexpr std::uint8_t statusReply = 0x9A;
inline constexpr std::uint8_t replyPreset = 0x2C;
inline constexpr std::uint8_t replyPostset = 0x2E;
inline constexpr std::uint8_t replySuccess = 1;
inline constexpr std::uint8_t replyFailure = 0;

/** Bit of a slot in the digest-check mask: slot index 0 is bit 2, index 2 is bit 0. */
constexpr int slotMaskBit (int slotIndex) noexcept { return 1 << (2 - slotIndex); }
inline constexpr int allSlotsMask = 7;
} // namespace NsT4a::SysExLayout

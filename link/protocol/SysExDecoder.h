#pragma once
// Reads back what the encoder writes: a stream of SysEx messages (a .syx dump of a
// transfer) into the slots it carries, each with its DAW mode, its 252 control
// records, the master unit's 80 LCD text entries and the digest the dump stores,
// checked against the digest of what the slot's parts carry.

#include "link/protocol/EncoderState.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace NsT4a
{
/** One slot as a dump carries it. */
struct DumpedSlot
{
    bool present = false; // at least one part of the slot is in the dump
    int mode = 0;         // the DAW mode its parts name
    RecordTable records {};
    PackedSlot packed {};
    /** The master unit's text list entries 0..79: front byte and 16 characters. */
    juce::StringArray texts;
    std::array<bool, SysExLayout::numDataParts> dataParts {};
    std::array<bool, SysExLayout::numTextParts> textParts {};
    int digest = 0; // the final digest the digest store gives the slot
};

/** What a whole dump holds. */
struct SysExDump
{
    int addressedPid = 0; // 0x807 the master unit, 0x808 an extender
    int numMessages = 0;
    std::array<DumpedSlot, MyConf::numSlots> slots;

    bool isMaster() const noexcept { return addressedPid == MyConf::pids[0]; }
};

/** Splits the bytes into SysEx messages and reads them into dump. Fails, with a text
    that says what is wrong and where, on an empty stream, bytes outside a message,
    a message without its end byte, a message of another maker or product, a unit
    outside the family, a malformed or unknown message, parts that name different
    DAW modes for one slot or no valid mode, a slot whose parts are incomplete, a
    missing digest store, and a slot whose digest does not match its parts. */
juce::Result decodeSysExDump (const std::uint8_t* bytes, std::size_t size, SysExDump& dump);
} // namespace NsT4a

/*
 * Converts control records to and from their 7-bit wire form, and checks and reads the messages
 * that carry them. Packing and unpacking mirror each other byte for byte, so a change to one needs
 * the same change in the other. isWellFormedMappingMessage has to accept a message before
 * unpackDataPart reads it, since the latter does no checking.
 */
#include "link/protocol/SysExLayout.h"

#include "model/UnitModels.h"

namespace NsT4a::SysExLayout
{
void packRecord (const Record& record, std::uint8_t* packed) noexcept
{
    // Only the status byte is split: 0xB3 becomes 0x0B and 0x03. The other bytes are copied
    // unmasked and move up one place from index 2 on.
    packed[0] = record[0];
    packed[1] = (std::uint8_t) (record[1] >> 4);
    packed[2] = (std::uint8_t) (record[1] & 0x0F);
    for (int i = 2; i < recordSize; ++i)
        packed[i + 1] = record[(size_t) i];
}

Record unpackRecord (const std::uint8_t* packed) noexcept
{
    Record record {};
    record[0] = packed[0];
    record[1] = (std::uint8_t) (((packed[1] & 0x0F) << 4) | (packed[2] & 0x0F));
    for (int i = 2; i < recordSize; ++i)
        record[(size_t) i] = packed[i + 1];
    return record;
}

void packRecords (const RecordTable& records, std::uint8_t* packed) noexcept
{
    for (size_t k = 0; k < records.size(); ++k)
        packRecord (records[k], packed + k * packedRecordSize);
}

RecordTable unpackRecords (const std::uint8_t* packed) noexcept
{
    RecordTable records {};
    for (size_t k = 0; k < records.size(); ++k)
        records[k] = unpackRecord (packed + k * packedRecordSize);
    return records;
}

void unpackDataPart (const std::uint8_t* message, RecordTable& records) noexcept
{
    // Part 3 starts at record 56 and fills 56 to 83. A part number outside 1..9 would write
    // outside the table.
    const auto first = (message[offPartNumber] - 1) * recordsPerDataPart;
    for (int k = 0; k < recordsPerDataPart; ++k)
        records[(size_t) (first + k)] = unpackRecord (message + offPayload + k * packedRecordSize);
}

bool isWellFormedMappingMessage (const std::uint8_t* data, int size) noexcept
{
    // The length test comes first, so that the command and end bytes exist before they are read.
    if (size <= offCommand || data[size - 1] != sysexEnd)
        return false;

    // The size is compared first, which guards the reads after it. Two bits can name slot index 3,
    // so a byte such as 0x61 is refused; the mode is not checked.
    const auto partMessage = [data, size] (int expectedSize, int items, int parts) {
        return size == expectedSize && data[offItemCount] == items && inRange ((int) data[offPartNumber], 1, parts)
               && slotIndexOfSlotModeByte (data[offSlotMode]) < MyConf::numSlots;
    };

    switch (data[offCommand])
    {
        case cmdDigestCheck:
        case cmdDigestStore: return size == digestMessageSize;
        case cmdDataPart:    return partMessage (dataPartSize, recordsPerDataPart, numDataParts);
        case cmdTextPart:    return partMessage (textPartSize, textsPerPart, numTextParts);
        default:             return false;
    }
}

int addressedPid (int pid) noexcept { return inRangeOfSubPidP (pid) ? MyConf::pids[1] : MyConf::pids[0]; }

void writeDigestField (int finalDigest, std::uint8_t* field) noexcept
{
    // Bits 7 and 15 are dropped, so only a value with those bits clear and nothing above bit 22
    // survives a round trip: 0x123456 is stored as 12 34 56.
    field[0] = (std::uint8_t) ((finalDigest >> 16) & 0x7F);
    field[1] = (std::uint8_t) ((finalDigest >> 8) & 0x7F);
    field[2] = (std::uint8_t) (finalDigest & 0x7F);
}

int readDigestField (const std::uint8_t* field) noexcept
{
    return ((field[0] & 0x7F) << 16) | ((field[1] & 0x7F) << 8) | (field[2] & 0x7F);
}
} // namespace NsT4a::SysExLayout

// The packing of control records and the small fields of the mapping messages.

#include "link/protocol/SysExLayout.h"

#include <gtest/gtest.h>

using namespace NsT4a;
namespace L = NsT4a::SysExLayout;

// Seven record bytes become eight, since a data byte inside a SysEx message must stay below 0x80
// and a status byte does not. Byte 1 is split into halves: 0xB1 becomes 0x0B and 0x01, and the
// other bytes move along unchanged.
TEST (SysExLayout, PackRecordSplitsTheStatusByte)
{
    struct Case { Record record; std::array<std::uint8_t, 8> packed; };
    const std::vector<Case> cases {
        { { 0x19, 0x90, 0x5E, 0x7F, 0x00, 0x00, 0x00 }, { 0x19, 0x09, 0x00, 0x5E, 0x7F, 0x00, 0x00, 0x00 } },
        { { 0x0B, 0xB1, 0x07, 0x40, 0x00, 0x00, 0x10 }, { 0x0B, 0x0B, 0x01, 0x07, 0x40, 0x00, 0x00, 0x10 } },
        { { 0x43, 0x04, 0x01, 0x05, 0x02, 0x06, 0x00 }, { 0x43, 0x00, 0x04, 0x01, 0x05, 0x02, 0x06, 0x00 } },
        { { 0x7F, 0xFF, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F }, { 0x7F, 0x0F, 0x0F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F } },
    };
    for (const auto& c : cases)
    {
        std::array<std::uint8_t, 8> packed {};
        L::packRecord (c.record, packed.data());
        // Both directions are held against fixed bytes; a mere round trip would also pass if
        // packing and unpacking shared a mistake.
        EXPECT_EQ (packed, c.packed);
        EXPECT_EQ (L::unpackRecord (c.packed.data()), c.record);
    }
}

TEST (SysExLayout, PackedTableRoundTripsAndStaysBelow0x80)
{
    // Byte 1 of each record runs through eight-bit values and the others stay within seven bits,
    // as real records do. Record 4, for instance, gets 4 * 37 + 5 = 0x99 there.
    RecordTable records {};
    for (size_t k = 0; k < records.size(); ++k)
        for (size_t i = 0; i < 7; ++i)
            records[k][i] = (std::uint8_t) (i == 1 ? (k * 37 + 5) & 0xFF : (k * 11 + i * 3) & 0x7F);

    // The filler 0xAA is above 0x7F, so a byte the packing leaves unwritten fails the range check.
    std::vector<std::uint8_t> packed ((size_t) L::packedSlotSize, 0xAA);
    L::packRecords (records, packed.data());

    for (size_t i = 0; i < packed.size(); ++i)
        ASSERT_LT (packed[i], 0x80) << "byte " << i;
    // Record 251 ends at the last byte.
    EXPECT_EQ (packed[2015], records[251][6]);
    // Record 100 starts at byte 800 and its status is 3705 & 0xFF = 0x79, so byte 801 must be 7.
    EXPECT_EQ (packed[8 * 100 + 1], records[100][1] >> 4);
    EXPECT_EQ (L::unpackRecords (packed.data()), records);
}

TEST (SysExLayout, AddressingAndSlotModeByte)
{
    const std::vector<std::pair<int, int>> addressed {
        { 0x807, 0x807 }, { 0x808, 0x808 }, { 0x813, 0x808 }, { 0x815, 0x808 }, { 0x818, 0x808 }, { 0x806, 0x807 }, { 0, 0x807 },
    };
    for (const auto& [pid, expected] : addressed)
        EXPECT_EQ (L::addressedPid (pid), expected) << pid;

    // The id is cut into seven-bit halves: 0x807 is 16 * 128 + 7, hence 0x10 and 0x07.
    EXPECT_EQ (L::pidHigh (0x807), 0x10);
    EXPECT_EQ (L::pidLow (0x807), 0x07);
    EXPECT_EQ (L::pidLow (0x808), 0x08);

    // The slot index sits above five bits of mode: slot 2 with mode 18 is 2 * 32 + 18 = 0x52.
    EXPECT_EQ (L::slotModeByte (0, 2), 0x02);
    EXPECT_EQ (L::slotModeByte (1, 3), 0x23);
    EXPECT_EQ (L::slotModeByte (2, 18), 0x52);
    EXPECT_EQ (L::slotModeByte (2, 0), 0x41); // no mode reads as mode 1
    EXPECT_EQ (L::slotIndexOfSlotModeByte (0x52), 2);
    EXPECT_EQ (L::modeOfSlotModeByte (0x52), 18);
}

TEST (SysExLayout, DigestFieldCarriesThreeSevenBitFields)
{
    std::array<std::uint8_t, 3> field {};
    // The low byte 0x87 loses its top bit and reads back as 0x07, so a digest has to be masked the
    // same way before it is compared with one read from a field.
    L::writeDigestField (0x5D2F87, field.data());
    EXPECT_EQ (field, (std::array<std::uint8_t, 3> { 0x5D, 0x2F, 0x07 }));
    EXPECT_EQ (L::readDigestField (field.data()), 0x5D2F07);

    // The first slot has the highest of the three bits.
    EXPECT_EQ (L::slotMaskBit (0), 4);
    EXPECT_EQ (L::slotMaskBit (2), 1);
}

/*
 * Packs control bindings into the bytes of a record and unpacks them again. Most writers fill
 * bytes 0 to 5 in one call, but a HUI record takes two: writeHuiHead for the first two bytes, then
 * the button, fader or knob writer for the rest. The readers depend on the same byte positions, so
 * a change to a writer needs the matching change in its reader.
 */
#include "RecordFormat.h"

#include "MsgType.h"

namespace NsT4a::RecordFormat
{
namespace
{
constexpr std::uint8_t low7 (int value) noexcept { return (std::uint8_t) (value & 0x7F); }

constexpr std::uint8_t ccStatus = 0xB0;
constexpr int huiZoneController = 0x0F, huiPortController = 0x2F, huiFaderBase = 0x20, huiKnobBase = 0x40;

// Stops at byte 5 so that the flags in byte 6 survive a rewrite.
void clearValues (Record& record) noexcept
{
    for (size_t i = 2; i <= 5; ++i)
        record[i] = 0;
}
} // namespace

void setClass (Record& record, int recordClass) noexcept { record[0] = head (recordClass, lowOf (record)); }

void writeNothing (Record& record, int recordClass) noexcept
{
    record[0] = head (recordClass, 0);
    record[1] = 0;
    clearValues (record);
}

// For class 0, nibble 9, channel 0, value 60 and a button, bytes 0 to 5 become 09 90 3C 7F 00 00
// in hex.
void writeMidi (Record& record, int recordClass, int nibble, int channel, int value, bool knobLike) noexcept
{
    record[0] = head (recordClass, nibble);
    record[1] = (std::uint8_t) (((nibble & 0x0F) << 4) | (channel & 0x0F));
    clearValues (record);
    record[2] = low7 (value);
    record[3] = knobLike ? knobValue : pressValue;
}

void writeHuiHead (Record& record, int recordClass) noexcept
{
    record[0] = head (recordClass, MsgType (MsgType::cc).getTypeValue());
    record[1] = ccStatus;
}

void writeHuiButton (Record& record, int zone, int port) noexcept
{
    record[2] = huiZoneController;
    record[3] = low7 (zone);
    record[4] = huiPortController;
    record[5] = low7 (port);
}

// Number 5 gives 05 in byte 2 and 25 hex in byte 4, which huiNumbersOf splits into 20 hex and 5.
void writeHuiFader (Record& record, int value) noexcept
{
    clearValues (record);
    record[2] = low7 (value);
    record[4] = low7 (huiFaderBase | value);
}

void writeHuiKnob (Record& record, int value) noexcept
{
    clearValues (record);
    record[2] = low7 (huiKnobBase | value);
    record[3] = knobValue;
}

HuiNumbers huiNumbersOf (const Record& record, int controlKind) noexcept
{
    // A fader's number sits in byte 4 (after 0x20), a knob's in byte 2 (after 0x40).
    if (controlKind == CtlType::fader)
        return { record[4] & 0x70, record[4] & 0x0F };
    if (controlKind == CtlType::knob)
        return { record[2] & 0x70, record[2] & 0x0F };
    return { record[3], record[5] };
}

// The first stroke's modifiers share byte 0 with the class; later strokes use bytes 2 and 4, and
// the keys take bytes 1, 3 and 5.
void writeHotkey (Record& record, const std::array<int, 3>& modifiers, const std::array<int, 3>& keys) noexcept
{
    record[0] = head (RecordClass::hotkey, modifiers[0]);
    record[1] = low7 (keys[0]);
    record[2] = (std::uint8_t) (modifiers[1] & 0x0F);
    record[3] = low7 (keys[1]);
    record[4] = (std::uint8_t) (modifiers[2] & 0x0F);
    record[5] = low7 (keys[2]);
}

int hotkeyModifiersOf (const Record& record, int stroke) noexcept
{
    return stroke == 0 ? lowOf (record) : record[(size_t) (2 * stroke)] & 0x0F;
}

int hotkeyKeyOf (const Record& record, int stroke) noexcept { return record[(size_t) (2 * stroke + 1)]; }

void writeWheel (Record& record, int direction) noexcept
{
    record[0] = head (RecordClass::mouseWheel, 0);
    record[1] = 0;
    clearValues (record);
    record[3] = low7 (direction);
}
} // namespace NsT4a::RecordFormat

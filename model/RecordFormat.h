#pragma once
// The seven-byte control record a unit stores for each device address, and the
// one place that builds and reads it: the default tables, the encoder and the
// decoding of the defaults into the document all go through these functions.
//
// Byte 0: record class (bits 4-6) and low nibble (bits 0-3: the status nibble of
// a MIDI-style record, the modifier flags of a hotkey's first stroke). Byte 1:
// the status byte or the first key. Bytes 2-5: values. Byte 6: flags.

#include "CtlType.h"

#include <array>
#include <cstdint>

namespace NsT4a
{
using Record = std::array<std::uint8_t, 7>;

/** Record classes (bits 4-6 of byte 0); 0..2 bind a MIDI-style record to a slot index. */
namespace RecordClass
{
inline constexpr int nothing = 3;
inline constexpr int hotkey = 4;
inline constexpr int mouseWheel = 5;
} // namespace RecordClass

namespace RecordFormat
{
/** Byte 3 of a MIDI-style record: the value sent on press, or the centre of a knob. */
inline constexpr std::uint8_t pressValue = 0x7F;
inline constexpr std::uint8_t knobValue = 0x40;

/** Byte 6 of a MIDI record: the rotary direction is reversed. */
inline constexpr std::uint8_t reversedRotation = 0x10;

/** Modifier flags of a hotkey stroke. */
inline constexpr int ctrlBit = 1, shiftBit = 2, altBit = 4, cmdBit = 8;

constexpr int modifierFlags (bool ctrl, bool shift, bool alt, bool cmd) noexcept
{
    return (ctrl ? ctrlBit : 0) | (shift ? shiftBit : 0) | (alt ? altBit : 0) | (cmd ? cmdBit : 0);
}

/** Byte 0 from a class and a low nibble. */
constexpr std::uint8_t head (int recordClass, int low) noexcept
{
    return (std::uint8_t) (((recordClass & 0x07) << 4) | (low & 0x0F));
}

constexpr int classOf (const Record& record) noexcept { return (record[0] >> 4) & 0x07; }
constexpr int lowOf (const Record& record) noexcept { return record[0] & 0x0F; }

/** Gives a record another class, keeping its low nibble. */
void setClass (Record& record, int recordClass) noexcept;

// The writers set bytes 0-5 (the HUI ones the bytes they name) and leave byte 6 alone.

/** Nothing to send: the class alone. */
void writeNothing (Record& record, int recordClass) noexcept;

/** A MIDI-style record: status nibble (MsgType::getTypeValue), channel (0..15), value, and press value 0x7F or
    knob centre 0x40 in byte 3. A Mackie function is a note on channel 1. */
void writeMidi (Record& record, int recordClass, int nibble, int channel, int value, bool knobLike) noexcept;

/** Bytes 0-1 of a HUI record: a control change. */
void writeHuiHead (Record& record, int recordClass) noexcept;
/** Bytes 2-5 of a HUI button: the zone and the port, each after its controller number. */
void writeHuiButton (Record& record, int zone, int port) noexcept;
/** Bytes 2-5 of a HUI fader or knob (value = its number). */
void writeHuiFader (Record& record, int value) noexcept;
void writeHuiKnob (Record& record, int value) noexcept;

/** The two numbers a HUI record of a control kind carries: the zone and port of a
    button, the high and low nibble of a fader's or knob's value byte. */
struct HuiNumbers
{
    int first, second;
};
HuiNumbers huiNumbersOf (const Record& record, int controlKind) noexcept;

/** Up to three key strokes: the modifier flags and the key code of each. */
void writeHotkey (Record& record, const std::array<int, 3>& modifiers, const std::array<int, 3>& keys) noexcept;
/** Stroke 0..2 of a hotkey record. */
int hotkeyModifiersOf (const Record& record, int stroke) noexcept;
int hotkeyKeyOf (const Record& record, int stroke) noexcept;

/** A mouse-wheel step: direction 1 up, 2 down. */
void writeWheel (Record& record, int direction) noexcept;
} // namespace RecordFormat
} // namespace NsT4a

#pragma once
// Names of the MIDI data byte values 0..127 that the MIDI page lists by message
// kind: note names, controller names and a placeholder for the other kinds.

#include "MsgType.h"

#include <array>

namespace NsT4a
{
inline constexpr int numValueNames = 128;
/** Bytes reserved per value name: at most 39 characters and the ending zero. */
inline constexpr int valueNameBytes = 40;

/** One name per data byte value. */
using ValueNames = std::array<const char*, numValueNames>;

/** Note names: pitch class and octave, " C-1" for 0 up to " G9" for 127. */
extern const ValueNames NOTE;
/** Controller names; "--" for controller numbers without a name. */
extern const ValueNames CC;
/** Placeholder names "---" for program change, pitch bend and empty messages. */
extern const ValueNames PITCH;
/** The two ways a knob's turns are sent ("rotate" 1 and 2). */
inline constexpr std::array<const char*, 2> RotationPats { "Incremental", "Numerical" };

/** The value-name table by MsgType id: NOTE, CC, PITCH, PITCH, PITCH. */
extern const std::array<const ValueNames*, MsgType::numTypes> NCPP;
} // namespace NsT4a

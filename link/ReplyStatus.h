#pragma once
// The units' replies as status flags: written by the MIDI input thread, polled by the
// transfer on the message thread. noReply means nothing arrived yet; a flag is 1 for
// success and 0 for failure, except checkingBit, the mask of the slots that are current.

#include <atomic>
#include <cstdint>

namespace NsT4a
{
inline constexpr std::int8_t noReply = -1; // 255 as a byte

extern std::atomic<std::int8_t> okBit, commonBit, checkingBit, presetBit, dataBit, textsBit, digestBit, postsetBit;

/** Every flag back to noReply. */
void resetStatusBits();
} // namespace NsT4a

/*
 * Holds the reply flags, which start at noReply, and puts them back there.
 */
#include "ReplyStatus.h"

#include <initializer_list>

namespace NsT4a
{
std::atomic<std::int8_t> okBit { noReply }, commonBit { noReply }, checkingBit { noReply }, presetBit { noReply },
    dataBit { noReply }, textsBit { noReply }, digestBit { noReply }, postsetBit { noReply };

void resetStatusBits()
{
    // Each relaxed store is atomic, but the eight together aren't one step.
    for (auto* flag : { &okBit, &commonBit, &checkingBit, &presetBit, &dataBit, &textsBit, &digestBit, &postsetBit })
        flag->store (noReply, std::memory_order_relaxed);
}
} // namespace NsT4a

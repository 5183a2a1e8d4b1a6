// The device link's MIDI input handler fed any byte sequence as a unit's messages.
// It only ever sets its flags to values they can hold, ignores what is no unit
// reply or report, and the slot select it would relay is a valid slot byte.

#include "FuzzSupport.h"

#include "link/HostMidiInputHandler.h"
#include "link/HostState.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/ReplyStatus.h"
#include "link/protocol/SysExLayout.h"
#include "model/Indexes.h"

#include <array>

namespace
{
using Flags = std::array<int, 8 + 5 + MyConf::numSlots>;

Flags readFlags()
{
    using namespace NsT4a;
    Flags f {};
    std::size_t i = 0;
    for (const auto* bit : { &okBit, &commonBit, &checkingBit, &presetBit, &dataBit, &textsBit, &digestBit, &postsetBit })
        f[i++] = bit->load();
    f[i++] = MyConf::toSendCmdOfSwitchSlot.load();
    f[i++] = MyConf::recvSlotId.load();
    f[i++] = MyConf::toSendCmdOfLockFader.load();
    f[i++] = MyConf::slotIdForLockCmd.load();
    f[i++] = 0;
    for (const auto& lock : MyConf::lockFaderQ)
        f[i++] = lock.load();
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using namespace NsT4a;
    using t4afuzz::check;
    if (size == 0)
        return 0;

    // The first byte picks the DAW modes the editor has for its slots.
    for (int i = 0; i < MyConf::numSlots; ++i)
        g_daw_indexes[i] = (data[0] + 7 * i) % (numModes + 1);

    resetStatusBits();
    MyConf::resetRuntimeFlags();
    Host::MidiInputHandler handler;

    for (const auto& chunk : t4afuzz::splitChunks (data + 1, size - 1, 300))
    {
        const auto before = readFlags();
        handler.handleIncomingMidiMessage (nullptr, juce::MidiMessage (chunk.data(), (int) chunk.size()));
        const auto after = readFlags();

        const bool mayChange = chunk.size() >= 3 && (chunk[0] == SysExLayout::statusCommand || chunk[0] == SysExLayout::statusReply);
        check (mayChange || before == after, "a message that is no reply or report changed a flag");

        for (std::size_t i = 0; i < 8; ++i)
            check (i == 2 ? (after[i] == noReply || inRange (after[i], 0, SysExLayout::allSlotsMask))
                          : (after[i] == noReply || after[i] == 0 || after[i] == 1),
                   "a reply flag holds a value no reply gives");
        check (inRange (MyConf::recvSlotId.load(), 0, MyConf::numSlots), "the reported slot is out of range");
        check (inRange (MyConf::slotIdForLockCmd.load(), 0, MyConf::numSlots), "the fader-lock slot is out of range");

        if (MyConf::toSendCmdOfSwitchSlot.load())
        {
            const auto value = relayedSlotSelectValue();
            check (inRange (value, 0, 0x7F), "the relayed slot select is no data byte");
            check (SysExLayout::slotIndexOfSlotModeByte (value) == MyConf::recvSlotId.load() - 1, "the relayed slot select names another slot");
            check (inRange (SysExLayout::modeOfSlotModeByte (value), 0, numModes), "the relayed slot select carries no DAW mode");
        }
    }
    return 0;
}

/*
 * Opens a unit's port pair and turns the short messages that come in into atomic flags for other
 * threads to pick up. start connects the ports; from then on each incoming message passes the
 * frozen gate and ends in parseReply, which writes only shared static state and none of the
 * handler's own. parseReply sorts by the first byte, then by the command in the second, and reads
 * the third as a value, a bit mask or a success code.
 */
#include "HostMidiInputHandler.h"

#include "MyConf.h"
#include "ReplyStatus.h"
#include "link/protocol/PortNumbers.h"
#include "link/protocol/SysExLayout.h"
#include "firmware/platform/SleepMs.h"

namespace NsT4a
{
Host::MidiInputHandler::MidiInputHandler()
{
    resetStatusBits();
}

Host::MidiInputHandler::~MidiInputHandler()
{
    stop();
}

void Host::MidiInputHandler::start (const juce::String& portName)
{
    vexa::sleep_ms (3);
    // Closing first means a second start never holds two connections. If a name is then not found,
    // that direction stays null and isOpen is false.
    stop();

    // The name may be either direction's (on Windows they differ).
    const auto outputs = vexa::MidiPorts::getOutputNames();
    if (const auto index = outputs.indexOf (NsT4a::switchDevcNameToInOrOut (portName, false)); index >= 0)
        output = vexa::MidiPorts::openOutput (index);

    const auto inputs = vexa::MidiPorts::getInputNames();
    if (const auto index = inputs.indexOf (NsT4a::switchDevcNameToInOrOut (portName, true), true); index >= 0)
        input = vexa::MidiPorts::openInput (index, this);

    if (input != nullptr)
    {
        // An earlier stop may have left the gate shut, so it is opened before the input starts;
        // otherwise the first messages would be dropped.
        setFrozen (false);
        input->start();
    }
}

void Host::MidiInputHandler::stop()
{
    output = nullptr;
    if (input != nullptr)
    {
        // Frozen before the port closes, so a message arriving meanwhile is dropped by
        // handleIncomingMidiMessage.
        setFrozen (true);
        input->stop();
        input = nullptr;
    }
}

void Host::MidiInputHandler::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (isFrozen())
        return;
    parseReply (message.getRawData(), message.getRawDataSize());
}

void Host::MidiInputHandler::parseReply (const juce::uint8* bytes, int size)
{
    if (size < 3)
        return;

    using namespace SysExLayout;
    const int s = bytes[0], c = bytes[1], v = bytes[2];
    const auto success = (std::int8_t) (v == replySuccess ? 1 : 0);
    constexpr auto relaxed = std::memory_order_relaxed;
    // A report's values are stored first, then its flag with release order: the timer
    // takes the flag with acquire order and so always reads the values that came with it.
    constexpr auto release = std::memory_order_release;

    if (s == statusCommand)
    {
        if (c == cmdSlotSelect)
        {
            const auto slotIndex = slotIndexOfSlotModeByte (v);
            // An index above 2 names no slot and is ignored; a valid one is stored as an id, so
            // index 2 becomes 3.
            if (slotIndex <= 2)
            {
                MyConf::recvSlotId.store (slotIndex + 1, relaxed);
                MyConf::toSendCmdOfSwitchSlot.store (true, release);
            }
        }
        else if (c == cmdFaderLock)
        {
            // The slot index sits above the low five bits, which hold the lock state: 0x41 gives
            // slot index 2, locked, and slot id 3. The remainder keeps the index in 0..2, so 0x7F
            // gives 0.
            const auto slotIndex = (v >> 5) % 3;
            MyConf::lockFaderQ[slotIndex].store ((v & 0x1F) != 0, relaxed);
            MyConf::slotIdForLockCmd.store (slotIndex + 1, relaxed);
            MyConf::toSendCmdOfLockFader.store (true, release);
        }
        else if (c == cmdGeneralReply)
        {
            commonBit.store (success, relaxed);
            okBit.store (success, relaxed);
        }
    }
    else if (s == statusReply)
    {
        switch (c)
        {
            // This answer is a mask of slots, not a success code, so the value itself is kept, cut
            // to the slots' bits.
            case cmdDigestCheck: checkingBit.store ((std::int8_t) (v & allSlotsMask), relaxed); break;
            case cmdDigestStore: digestBit.store (success, relaxed); break;
            case cmdDataPart:    dataBit.store (success, relaxed); break;
            case cmdTextPart:    textsBit.store (success, relaxed); break;
            case replyPreset:    presetBit.store (success, relaxed); break;
            case replyPostset:   postsetBit.store (success, relaxed); break;
            // An answer to any other command counts as a general reply and sets the same two bits
            // as cmdGeneralReply.
            default:
                commonBit.store (success, relaxed);
                okBit.store (success, relaxed);
                break;
        }
    }
}
} // namespace NsT4a

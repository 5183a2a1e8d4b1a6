// Moving the encoded mapping to the units: one unit's transfer, the automatic transfer
// to every connected unit, the broadcasts to the units' port 4 and the input connection.

#include "Host.h"
#include "HostMidiInputHandler.h"
#include "HostState.h"
#include "MyConf.h"
#include "link/protocol/PortNumbers.h"
#include "ReplyStatus.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExLayout.h"
#include "link/protocol/SysExMessages.h"
#include "UnitStatus.h"
#include "MyTimer.h"
#include "model/EditedUnit.h"
#include "firmware/product/Product.h"
#include "firmware/platform/SleepMs.h"

namespace NsT4a
{
namespace TransferText
{
inline constexpr const char* noOutput = "No selected output device!";
inline constexpr const char* notExisting = ": device does not exist";
inline constexpr const char* cannotOpen = ": could not open device";
inline constexpr const char* cannotUseInput = "Cannot use this input device: ";
inline constexpr const char* timeOut = "Time out!";
inline constexpr const char* dataRefused = "Failed to send data!";
inline constexpr const char* textsRefused = "Failed to send texts!";
inline constexpr const char* closing = "Not finished: T4-A Rivo was closing.";
} // namespace TransferText

namespace
{
constexpr int replyPolls = 30;
constexpr int partWaitMs = 10;

/** Sends the messages of one transfer or broadcast over one output port, pacing them:
    a message of an odd number of 3-byte groups is preceded by the extra message, and
    every second extra message is followed by 1 ms. */
class Sender
{
public:
    explicit Sender (vexa::MidiOutPort& port) : out (port) {}

    void send (const juce::MidiMessage& message)
    {
        const auto groups = (message.getRawDataSize() + 2) / 3;
        if ((groups & 1) != 0)
        {
            const auto& extra = SysExLayout::extraMessage;
            out.sendMessageNow (juce::MidiMessage (extra[0], extra[1], extra[2]));
            throttle();
        }
        out.sendMessageNow (message);
    }

    void throttle()
    {
        if (++count >= 2)
        {
            vexa::sleep_ms (1);
            count = 0;
        }
    }

private:
    vexa::MidiOutPort& out;
    int count = 0;
};

enum class Reply { success, refusal, timeout };

/** Polls a reply flag (and the general reply) about 1 ms apart, 30 times at most. */
Reply waitForReply (const std::atomic<std::int8_t>& flag)
{
    for (int poll = 0; poll < replyPolls && flag.load() == noReply && commonBit.load() == noReply; ++poll)
        vexa::sleep_ms (1);

    const auto f = flag.load(), common = commonBit.load();
    if (f == noReply && common == noReply)
        return Reply::timeout;
    if (f == 0 || common == 0)
        return Reply::refusal;
    return Reply::success;
}

juce::MidiMessage shortMessage (int command, int value)
{
    return juce::MidiMessage (SysExLayout::statusCommand, command & 0x7F, value & 0x7F);
}

/** Walks the output ports numbered 4 whose product passes the test; false as soon as a
    transfer is found running. */
bool forEachPort4 (const std::function<bool (int)>& pidTest, const std::function<void (Sender&)>& sendTo)
{
    const auto names = vexa::MidiPorts::getOutputNames();
    for (int j = 0; j < names.size(); ++j)
    {
        if (vexa::getPortNumOfDevc (names[j]) != broadcastPortNum || ! pidTest (vexa::pidOfPort (names[j])))
            continue;
        if (MyConf::sendingQ)
            return false;
        if (auto port = vexa::MidiPorts::openOutput (j))
        {
            Sender sender (*port);
            sendTo (sender);
        }
    }
    return true;
}
} // namespace

juce::Result Host::sendCurrMappings (int pid)
{
    const auto portName = getCurrentOutputDevice();
    if (portName.isEmpty())
        return juce::Result::fail (TransferText::noOutput);

    auto& handler = replaceInputHandler();
    MyConf::sendingQ = true;
    unitTransferRecords().transferStarted (portName);
    handler.start (portName);

    auto result = juce::Result::ok();
    std::unique_ptr<vexa::MidiOutPort> port;
    const auto index = vexa::MidiPorts::getOutputNames().indexOf (portName);
    if (index < 0)
        result = juce::Result::fail (portName + TransferText::notExisting);
    else if ((port = vexa::MidiPorts::openOutput (index)) == nullptr)
        result = juce::Result::fail (portName + TransferText::cannotOpen);
    else if (! handler.isOpen())
        result = juce::Result::fail (TransferText::cannotUseInput + portName);

    // Once the program is ending, a transfer stops before its next message: the unit keeps
    // its stored digest, so the next start sends it what it lacks.
    const auto goingOn = [&result]
    {
        if (result.wasOk() && vexa::quitRequested())
            result = juce::Result::fail (TransferText::closing);
        return result.wasOk();
    };

    if (goingOn())
    {
        Sender sender (*port);
        const auto document = getCurrentMap();
        const auto store = getCtlStore();

        // Which slots does the unit hold already?
        resetStatusBits();
        sender.send (theDigestSending (pid, SysExLayout::cmdDigestCheck));
        for (int i = 0; i < 3; ++i)
            sender.throttle();

        if (waitForReply (checkingBit) == Reply::timeout)
            result = juce::Result::fail (TransferText::timeOut);

        const auto mask = (int) (std::uint8_t) checkingBit.load();
        const bool allCurrent = checkingBit.load() == SysExLayout::allSlotsMask;
        // Only the general reply came: the slots count as current and none is sent, so no
        // digest may be stored either, or the unit would claim slots it never received.
        const bool maskReceived = mask <= SysExLayout::allSlotsMask;

        for (int j = 0; j < MyConf::numSlots && goingOn(); ++j)
        {
            const auto mode = store.getModeOfSlot (j + 1);
            if (! mode.isValid() || allCurrent || (mask & SysExLayout::slotMaskBit (j)) != 0)
                continue;

            for (int part = 1; part <= SysExLayout::numDataParts && goingOn(); ++part)
            {
                resetStatusBits();
                sender.send (theDataSendingOfSlot (document, pid, j + 1, part));
                vexa::sleep_ms (partWaitMs);
                const auto reply = waitForReply (dataBit);
                if (reply != Reply::success)
                    result = juce::Result::fail (reply == Reply::timeout ? TransferText::timeOut : TransferText::dataRefused);
            }

            for (int part = 1; inRangeOfMainPidP (pid) && part <= SysExLayout::numTextParts && goingOn(); ++part)
            {
                resetStatusBits();
                sender.send (theTextsSendingOfPartOfSlot (document, j + 1, part));
                vexa::sleep_ms (partWaitMs);
                const auto reply = waitForReply (textsBit);
                if (reply != Reply::success)
                    result = juce::Result::fail (reply == Reply::timeout ? TransferText::timeOut : TransferText::textsRefused);
            }
        }

        if (goingOn())
        {
            const auto mode = (int) store.getModeOfSlot (g_iSlot + 1);
            sender.send (shortMessage (SysExLayout::cmdSlotSelect, SysExLayout::slotValue (g_iSlot, mode)));
            vexa::sleep_ms (partWaitMs);
        }

        if (goingOn() && ! allCurrent && maskReceived)
        {
            resetStatusBits();
            sender.send (theDigestSending (pid, SysExLayout::cmdDigestStore));
            vexa::sleep_ms (partWaitMs);
            waitForReply (digestBit); // a missing answer here is no error
        }
    }

    port = nullptr;
    MyConf::sendingQ = false;
    unitTransferRecords().transferEnded (portName, result);
    return result;
}

bool Host::broadcastToTargets (const std::function<bool (int)>& pidTest, int command, int value)
{
    return forEachPort4 (pidTest, [command, value] (Sender& sender) {
        sender.send (shortMessage (command, value));
        vexa::sleep_ms (1);
    });
}

bool Host::broadcastToAllEx (int command)
{
    int value = 0;
    if (command == SysExLayout::cmdSlotSelect)
    {
        value = relayedSlotSelectValue();
    }
    else if (command == SysExLayout::cmdFaderLock)
    {
        const auto slotIndex = MyConf::slotIdForLockCmd.load() - 1;
        value = SysExLayout::slotValue (slotIndex, juce::isPositiveAndBelow (slotIndex, MyConf::numSlots) && MyConf::lockFaderQ[slotIndex].load() ? 1 : 0);
    }
    else
    {
        return true;
    }

    return forEachPort4 ([] (int pid) { return inRangeOfSubPidP (pid); }, [command, value] (Sender& sender) {
        sender.send (shortMessage (command, value));
        vexa::sleep_ms (1);
    });
}

} // namespace NsT4a

/*
 * Plays a unit on the virtual MIDI bus: it keeps the mapping, digests and firmware image the
 * program sends and answers as set up. The bus callback and the send methods only queue jobs; one
 * worker thread takes them in order, handles a message under the lock, waits the reply delay,
 * delivers the answer and only then makes a mode switch the message asked for. Where both mutexes
 * are needed, switchLock is taken before lock, and the bus is called without lock held. Upgrade
 * traffic has its own port pair and is assembled from nibbles into packets.
 */
#include "link/sim/SimulatedUnit.h"

#include "link/protocol/PortNumbers.h"
#include "link/protocol/SysExLayout.h"
#include "firmware/DeviceHelpers.h"
#include "firmware/FirmwareMidiProtocol.h"
#include "firmware/product/ProductMaps.h"
#include "model/UnitModels.h"

#include <algorithm>
#include <chrono>

namespace NsT4a
{
namespace L = SysExLayout;
namespace P = vexa::FwugPacket;

namespace
{
const juce::String blankText (juce::String::repeatedString (" ", L::textLength));

juce::MidiMessage replyMessage (int command, int value)
{
    // The reply repeats the command it answers; the value is a success or failure code or, for a
    // digest check, a mask of slots.
    return juce::MidiMessage (L::statusReply, command, value);
}

juce::MidiMessage generalReply (bool success)
{
    // This reply does not name the command it answers, so the receiver can only match it by order.
    return juce::MidiMessage (L::statusCommand, L::cmdGeneralReply, success ? L::replySuccess : L::replyFailure);
}

bool validSlotIndex (int slotIndex) noexcept { return inRange (slotIndex, 0, MyConf::numSlots - 1); }

juce::StringArray numberedNames (const juce::String& stem, int numPortPairs)
{
    juce::StringArray names;
    for (int port = 1; port <= numPortPairs; ++port)
        names.add (vexa::unitPortName (stem, port, true));
    return names;
}

/** The device part of a port's name, without the port number the system adds. */
juce::String deviceOfPortName (const juce::String& name)
{
    // The device is the text between the first "(" and the last ")", so brackets within its own
    // name are kept.
    if (vexa::isDevcWithMidioutP (name))
        return name.fromFirstOccurrenceOf ("(", false, false).upToLastOccurrenceOf (")", false, false);
    if (vexa::currentPortNaming() == vexa::PortNaming::windows)
        return name;
    // Only the last word goes: "A B 1" gives "A B".
    return name.upToLastOccurrenceOf (" ", false, false);
}
} // namespace

SimulatedUnit::SimulatedUnit (int productId, const juce::String& stem, int numPortPairs)
    : SimulatedUnit (productId, numberedNames (stem, numPortPairs))
{
}

SimulatedUnit::SimulatedUnit (int productId, int numPortPairs)
    : SimulatedUnit (productId, stemForPid (productId), numPortPairs)
{
}

SimulatedUnit::SimulatedUnit (int productId, const juce::StringArray& portNames) : pid (productId), names (portNames)
{
    for (auto& slot : slots)
        slot.texts.fill (blankText);

    // The pairs stay unlisted until every id is known, so nothing can reach the
    // unit before it can tell its ports apart.
    auto& bus = vexa::VirtualMidiBus::getInstance();
    for (const auto& name : names)
        pairIds.push_back (bus.addPortPair (name, this, false));

    // The worker starts once pairIds is complete: from here on the list is read without a lock and
    // must not change.
    worker = std::thread ([this] { run(); });

    for (const auto id : pairIds)
        bus.setListed (id, true, true);
}

SimulatedUnit::~SimulatedUnit()
{
    // The worker stops first, so no mode switch can add a pair behind our back;
    // what still comes in meanwhile only queues up.
    {
        const std::lock_guard<std::mutex> guard (lock);
        quitting = true;
    }
    // This ends both waits of the worker, the one for a job and the one for the reply delay.
    // Queued jobs and a reply still being delayed are dropped.
    wake.notify_all();
    // A thread cannot join itself, so the unit must not be destroyed from its own worker.
    worker.join();

    auto& bus = vexa::VirtualMidiBus::getInstance();
    for (const auto id : pairIds)
        bus.removePortPair (id);
    // The pair exists only if the unit is destroyed while in upgrade mode.
    if (const auto id = upgradePairId.exchange (0); id != 0)
        bus.removePortPair (id);
}

juce::String SimulatedUnit::stemForPid (int productId)
{
    // An unknown product id gives an empty stem.
    const auto index = modelIndexForPid (productId);
    if (index < 0)
        return {};

    // A port named only "T4-B" is not recognised as the first extender; its ports carry the digit.
    const juce::String name (MyConf::names[(size_t) index]);
    return inRangeOfPid2P (productId) ? name + "1" : name;
}

// Port numbers start at 1. A number out of range gives an empty name, as StringArray does for a
// missing index.
juce::String SimulatedUnit::getPortName (int portNumber) const { return names[portNumber - 1]; }

//==============================================================================
RecordTable SimulatedUnit::getRecords (int slotIndex) const
{
    // The getters return copies, so the caller can use them while the worker goes on. A slot index
    // out of range gives an empty result here: a fresh table, no texts, mode 0, or -1 for a front
    // byte or digest.
    const std::lock_guard<std::mutex> guard (lock);
    return validSlotIndex (slotIndex) ? slots[(size_t) slotIndex].records : RecordTable {};
}

juce::StringArray SimulatedUnit::getTexts (int slotIndex) const
{
    const std::lock_guard<std::mutex> guard (lock);
    juce::StringArray texts;
    if (validSlotIndex (slotIndex))
        for (const auto& text : slots[(size_t) slotIndex].texts)
            texts.add (text);
    return texts;
}

int SimulatedUnit::getTextFrontByte (int slotIndex, int textIndex) const
{
    const std::lock_guard<std::mutex> guard (lock);
    if (! validSlotIndex (slotIndex) || ! inRange (textIndex, 0, L::numTexts - 1))
        return -1;
    return slots[(size_t) slotIndex].frontBytes[(size_t) textIndex];
}

int SimulatedUnit::getSlotMode (int slotIndex) const
{
    const std::lock_guard<std::mutex> guard (lock);
    return validSlotIndex (slotIndex) ? slots[(size_t) slotIndex].mode : 0;
}

int SimulatedUnit::getStoredDigest (int slotIndex) const
{
    const std::lock_guard<std::mutex> guard (lock);
    return validSlotIndex (slotIndex) ? slots[(size_t) slotIndex].digest : -1;
}

void SimulatedUnit::setStoredDigest (int slotIndex, int finalDigest)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (validSlotIndex (slotIndex))
        slots[(size_t) slotIndex].digest = finalDigest;
}

int SimulatedUnit::getSelectedSlot() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return selectedSlot;
}

std::vector<SimulatedUnit::Received> SimulatedUnit::getReceived() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return received;
}

std::vector<SimulatedUnit::Command> SimulatedUnit::getCommands() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return commands;
}

void SimulatedUnit::clearReceived()
{
    const std::lock_guard<std::mutex> guard (lock);
    received.clear();
    commands.clear();
}

//==============================================================================
void SimulatedUnit::sendSlotChange (int value, int portNumber)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // The selection changes at once, while the message waits behind the jobs already queued.
        // The lock must be released before sendMessage(), because enqueue() takes it again.
        selectSlot (value);
    }
    // A MIDI data byte has seven bits, so the value is cut to 0..127.
    sendMessage (juce::MidiMessage (L::statusCommand, L::cmdSlotSelect, value & 0x7F), portNumber);
}

void SimulatedUnit::sendFaderLock (int value, int portNumber)
{
    sendMessage (juce::MidiMessage (L::statusCommand, L::cmdFaderLock, value & 0x7F), portNumber);
}

void SimulatedUnit::sendMessage (const juce::MidiMessage& message, int portNumber)
{
    // The unit's own messages share the queue with the incoming ones, so they keep their order
    // with the replies. The reply delay is not applied to them.
    enqueue ({ false, portNumber, message });
}

//==============================================================================
void SimulatedUnit::setReply (int command, Reply reply, int normalFirst)
{
    const std::lock_guard<std::mutex> guard (lock);
    // A new rule for the same command replaces the old one and starts its count again.
    replyRules[command] = { reply, normalFirst };
}

void SimulatedUnit::setReplyDelayMs (int ms)
{
    const std::lock_guard<std::mutex> guard (lock);
    replyDelayMs = juce::jmax (0, ms);
}

void SimulatedUnit::setPortsPresent (bool present)
{
    for (int port = 1; port <= getNumPorts(); ++port)
        setPortPresent (port, present, present);
}

void SimulatedUnit::setPortPresent (int portNumber, bool outputPresent, bool inputPresent)
{
    // An id of 0 means that there is no such pair, so an unknown port number is ignored.
    if (const auto id = pairIdOfPort (portNumber); id != 0)
        vexa::VirtualMidiBus::getInstance().setListed (id, outputPresent, inputPresent);
}

//==============================================================================
int SimulatedUnit::portNumberOfPair (int pairId) const
{
    // A pair's place in the list is its port number less one; 0 means that the pair is not in the
    // list.
    for (size_t i = 0; i < pairIds.size(); ++i)
        if (pairIds[i] == pairId)
            return (int) i + 1;
    return 0;
}

int SimulatedUnit::pairIdOfPort (int portNumber) const
{
    if (portNumber == upgradePortNumber)
        return upgradePairId.load();
    return inRange (portNumber, 1, getNumPorts()) ? pairIds[(size_t) portNumber - 1] : 0;
}

void SimulatedUnit::virtualMessageReceived (int pairId, const juce::MidiMessage& message)
{
    // The upgrade-mode pair is none of the numbered ones, so it reads as port 0.
    static_assert (upgradePortNumber == 0);
    enqueue ({ true, portNumberOfPair (pairId), message });
}

void SimulatedUnit::enqueue (Job job)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        jobs.push_back (std::move (job));
    }
    wake.notify_all();
}

void SimulatedUnit::run()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> guard (lock);
            // quitting is tested first after the wait, so the worker leaves even with jobs in the
            // queue.
            wake.wait (guard, [this] { return quitting || ! jobs.empty(); });
            if (quitting)
                return;
            job = std::move (jobs.front());
            jobs.pop_front();
        }

        // A message the unit sends itself skips handle(), so it is not recorded as received.
        const auto out = job.fromProgram ? handle (job.portNumber, job.message)
                                         : std::vector<juce::MidiMessage> { job.message };

        if (! out.empty())
        {
            if (job.fromProgram)
            {
                std::unique_lock<std::mutex> guard (lock);
                // Waiting on the condition variable instead of sleeping lets the destructor cut
                // the delay short. A new job also wakes it, but the predicate then sends it back
                // to wait for the rest. Later jobs are held up by the delay too.
                if (wake.wait_for (guard, std::chrono::milliseconds (replyDelayMs), [this] { return quitting; }))
                    return;
            }

            // The bus is never called with the unit's lock held.
            const auto pairId = pairIdOfPort (job.portNumber);
            for (const auto& message : out)
                vexa::VirtualMidiBus::getInstance().deliver (pairId, message);
        }

        // A mode switch follows the reply that announced it (the reset's acknowledgement).
        auto change = ModeSwitch::none;
        {
            const std::lock_guard<std::mutex> guard (lock);
            // The swap resets the request to none, so a switch is made once.
            std::swap (change, pendingSwitch);
        }
        if (change == ModeSwitch::bootloader)
            enterBootloader();
        else if (change != ModeSwitch::none)
            switchMode (change == ModeSwitch::enter);
    }
}

void SimulatedUnit::selectSlot (int value)
{
    // The caller holds the lock. A value that names no slot leaves the selection as it was.
    if (const auto index = L::slotIndexOfSlotModeByte (value); validSlotIndex (index))
        selectedSlot = index;
}

SimulatedUnit::Reply SimulatedUnit::takeReply (int command)
{
    // With normalFirst = 2, the first two messages of the command are answered normally and the
    // third and later ones get the rule's reply. The caller holds the lock.
    const auto it = replyRules.find (command);
    if (it == replyRules.end())
        return Reply::normal;

    if (it->second.normalLeft > 0)
    {
        --it->second.normalLeft;
        return Reply::normal;
    }
    return it->second.reply;
}

std::vector<juce::MidiMessage> SimulatedUnit::handle (int portNumber, const juce::MidiMessage& message)
{
    // The lock is held through the whole handling, and the handlers called below rely on it. They
    // must not call the public getters, which would lock the same mutex again.
    const std::lock_guard<std::mutex> guard (lock);
    // Messages are recorded before they are judged, so ignored ones show up in getReceived() too.
    received.push_back ({ portNumber, message });

    // A message for the upgrade port that is handled outside upgrade mode gets no answer.
    if (portNumber == upgradePortNumber)
        return inUpgradeMode ? handleUpgradeMessage (message) : std::vector<juce::MidiMessage> {};

    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    if (message.isSysEx())
        return handleSysEx (data, size);

    // Short commands are recorded but not answered; of these, only a slot selection changes the
    // unit.
    if (size == 3 && data[0] == L::statusCommand)
    {
        commands.push_back ({ portNumber, data[1], data[2] });
        if (data[1] == L::cmdSlotSelect)
            selectSlot (data[2]);
    }

    return {};
}

std::vector<juce::MidiMessage> SimulatedUnit::handleSysEx (const std::uint8_t* data, int size)
{
    // The size is compared before the byte is read, so a message shorter than the header is turned
    // away without reading past its end.
    for (size_t i = 0; i < L::header.size(); ++i)
        if (size <= (int) i || data[i] != L::header[i])
            return {};

    // This comes before the address check, because an upgrade request carries the id from
    // pid2Upgpid() and not the one from addressedPid().
    if (isUpgradeRequest (data, size))
    {
        if (upgradeFaults.ignoreRequest)
            return {};

        // A unit with a USB bootloader says so (EC 2D 01) and goes; one upgraded over
        // MIDI goes without a word. Its ports vanish once this job is done.
        if (entersBootloader)
        {
            // The switch is only noted here: the caller holds the lock, and the reply still has to
            // go out on a port that is about to vanish.
            pendingSwitch = ModeSwitch::bootloader;
            return { juce::MidiMessage (L::statusCommand, vexa::cmdHidSwitch, 0x01) };
        }
        pendingSwitch = ModeSwitch::enter;
        return {};
    }

    // A message addressed to another kind of unit is not for this one.
    const auto addressed = L::addressedPid (pid);
    if (size <= L::offCommand || data[L::offPidHigh] != L::pidHigh (addressed) || data[L::offPidLow] != L::pidLow (addressed))
        return {};

    const int command = data[L::offCommand];
    // A message too short to hold the slot byte gives -1.
    const auto slotIndex = size > L::offSlotMode ? L::slotIndexOfSlotModeByte (data[L::offSlotMode]) : -1;

    // Other commands leave before takeReply(), so they get no answer and do not use up a rule's
    // normal replies.
    switch (command)
    {
        case L::cmdDigestCheck:
        case L::cmdDigestStore:
        case L::cmdDataPart:
        case L::cmdTextPart:
            break;
        default:
            return {};
    }
    const bool wellFormed = L::isWellFormedMappingMessage (data, size);

    // The reply is taken whether or not the message is well formed, so a malformed one counts
    // towards normalFirst too.
    const auto reply = takeReply (command);
    if (reply == Reply::none)
        return {};

    // A refused message changes no slot. A refused digest check gets the general reply, because
    // the value in its own reply is a slot mask and not a result code.
    if (reply == Reply::refusal || ! wellFormed)
        return { command == L::cmdDigestCheck ? generalReply (false) : replyMessage (command, L::replyFailure) };

    const auto* digests = data + L::offDigests;

    switch (command)
    {
        case L::cmdDigestCheck:
        {
            // One bit is set for each slot whose stored digest equals the one sent: if the first
            // and third match, their two bits are set and the second stays clear. A mask of 0
            // means that none match.
            int mask = 0;
            for (int i = 0; i < MyConf::numSlots; ++i)
                if (L::readDigestField (digests + i * L::digestFieldSize) == slots[(size_t) i].digest)
                    mask |= L::slotMaskBit (i);
            // With generalOnly the comparison is made, but the answer does not tell which slots
            // matched.
            return { reply == Reply::generalOnly ? generalReply (true) : replyMessage (command, mask) };
        }

        case L::cmdDigestStore:
            // The digests are stored as the message gives them, not worked out from the records.
            // Later digest checks compare against these values.
            for (int i = 0; i < MyConf::numSlots; ++i)
                slots[(size_t) i].digest = L::readDigestField (digests + i * L::digestFieldSize);
            break;

        case L::cmdDataPart:
        {
            auto& slot = slots[(size_t) slotIndex];
            // The mode comes with each part, so the last part received decides it.
            slot.mode = L::modeOfSlotModeByte (data[L::offSlotMode]);
            L::unpackDataPart (data, slot.records);
            break;
        }

        case L::cmdTextPart:
        {
            auto& slot = slots[(size_t) slotIndex];
            slot.mode = L::modeOfSlotModeByte (data[L::offSlotMode]);
            const auto first = L::firstTextOfPart (data);
            for (int k = 0; k < L::textsPerPart; ++k)
            {
                // An entry is a front byte followed by the text. With first = 10, entry 3 fills
                // text 13.
                const auto* entry = L::textEntryOfPart (data, k);
                slot.frontBytes[(size_t) (first + k)] = entry[0];
                // The length is passed because the text runs straight on into the next bytes of
                // the message, with no terminating null.
                slot.texts[(size_t) (first + k)] = juce::String::fromUTF8 ((const char*) entry + 1, L::textLength);
            }
            break;
        }

        default:
            break;
    }

    // The answer follows the change, so a program that has seen it finds the data already stored.
    return { reply == Reply::generalOnly ? generalReply (true) : replyMessage (command, L::replySuccess) };
}

//==============================================================================
void SimulatedUnit::setUpgradeFaults (const UpgradeFaults& faults)
{
    const std::lock_guard<std::mutex> guard (lock);
    upgradeFaults = faults;
}

bool SimulatedUnit::isInUpgradeMode() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return inUpgradeMode;
}

void SimulatedUnit::enterUpgradeMode() { switchMode (true); }

void SimulatedUnit::leaveUpgradeMode() { switchMode (false); }

void SimulatedUnit::setEntersBootloader (bool viaBootloader)
{
    // This decides how the next upgrade request is taken: the unit goes to its bootloader with an
    // announcement, or to upgrade mode without one.
    const std::lock_guard<std::mutex> guard (lock);
    entersBootloader = viaBootloader;
}

bool SimulatedUnit::isInBootloader() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return inBootloader;
}

void SimulatedUnit::enterBootloader()
{
    // switchLock stays held until the ports are unlisted, so another switch cannot mix its own
    // port changes with these.
    const std::lock_guard<std::mutex> switching (switchLock);
    {
        const std::lock_guard<std::mutex> guard (lock);
        // A unit already in its bootloader or in upgrade mode stays as it is.
        if (inBootloader || inUpgradeMode)
            return;
        inBootloader = true;
    }
    for (const auto id : pairIds)
        vexa::VirtualMidiBus::getInstance().setListed (id, false, false);
}

void SimulatedUnit::leaveBootloader()
{
    const std::lock_guard<std::mutex> switching (switchLock);
    bool comesBack = false;
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (! inBootloader)
            return;
        inBootloader = false;
        // With neverReturns set, the unit leaves its bootloader but its ports stay unlisted. The
        // flag is read under the lock and used after it is released.
        comesBack = ! upgradeFaults.neverReturns;
    }
    if (comesBack)
        for (const auto id : pairIds)
            vexa::VirtualMidiBus::getInstance().setListed (id, true, true);
}

void SimulatedUnit::showFirmwareVersion (const juce::String& version)
{
    for (int i = 0; i < names.size(); ++i)
    {
        // The device's name without a version shown earlier.
        auto stem = deviceOfPortName (names[i]);
        // "T4-A V1.9" has " V" at index 4 and a digit at index 6, so it is cut to "T4-A" before
        // the new version is added; otherwise the versions would pile up. A " V" without a digit
        // after it belongs to the name and stays.
        if (const auto v = stem.lastIndexOf (" V"); v > 0 && juce::CharacterFunctions::isDigit (stem[v + 2]))
            stem = stem.substring (0, v);
        names.set (i, vexa::unitPortName (stem + " V" + version, i + 1, true));
        // The pair keeps its id under the new name, so pairIds still matches the port numbers.
        vexa::VirtualMidiBus::getInstance().renamePortPair (pairIds[(size_t) i], names[i]);
    }
}

std::vector<std::uint8_t> SimulatedUnit::getReceivedImage() const
{
    const std::lock_guard<std::mutex> guard (lock);
    // The image outlives upgrade mode: it is emptied on entering that mode and by a connect or an
    // erase, but not on leaving.
    return upgrade.image;
}

int SimulatedUnit::getRefusedPacketCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return upgrade.refused;
}

void SimulatedUnit::switchMode (bool toUpgradeMode)
{
    const std::lock_guard<std::mutex> switching (switchLock);
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Switching to the mode the unit is already in does nothing; entering twice would
        // otherwise add a second upgrade pair and lose the first one's id.
        if (inUpgradeMode == toUpgradeMode)
            return;
        inUpgradeMode = toUpgradeMode;
        // A new upgrade starts with no half packet, image, block count or connection from the one
        // before.
        if (toUpgradeMode)
            upgrade = {};
    }

    auto& bus = vexa::VirtualMidiBus::getInstance();
    if (toUpgradeMode)
    {
        // The normal ports go before the upgrade port comes, and on the way back the upgrade port
        // goes first.
        for (const auto id : pairIds)
            bus.setListed (id, false, false);
        upgradePairId = bus.addPortPair (vexa::fwugPortText, this);
    }
    else
    {
        // The exchange clears the id as it reads it, so the destructor does not remove the pair
        // again.
        bus.removePortPair (upgradePairId.exchange (0));
        for (const auto id : pairIds)
            bus.setListed (id, true, true);
    }
}

bool SimulatedUnit::isUpgradeRequest (const std::uint8_t* data, int size) const
{
    namespace R = vexa::FwugRequest;
    const auto id = vexa::pid2Upgpid (pid);
    // The size is tested first, as the bytes after it are read at fixed places.
    if (size < R::shortSize || data[L::offPidHigh] != L::pidHigh (id) || data[L::offPidLow] != L::pidLow (id)
        || data[R::offForm + 1] != R::marker || data[size - 1] != L::sysexEnd)
        return false;

    // The length decides which form is expected: the short one needs its own form byte, the long
    // one its form byte and one of two line bytes. Other lengths are no request.
    if (size == R::shortSize)
        return data[R::offForm] == R::shortForm;
    return size == R::size && data[R::offForm] == R::form
           && (data[R::offForm + 2] == R::lineByte || data[R::offForm + 2] == R::otherLineByte);
}

std::vector<juce::MidiMessage> SimulatedUnit::handleUpgradeMessage (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    if (message.getRawDataSize() != 3)
        return {};

    auto& packet = upgrade.packet;

    // The preamble opens a command packet.
    if (std::equal (vexa::midiExtra.begin(), vexa::midiExtra.end(), data))
    {
        // What is left of an unfinished packet is dropped, so a sender that broke off can start
        // afresh.
        packet.clear();
        return {};
    }

    // Such a message is skipped, but the bytes gathered so far stay.
    if (data[0] != vexa::nibbleStatus || data[1] > 0x0F || data[2] > 0x0F)
        return {};

    // One message carries one byte, high half first: 0x0A and 0x05 give 0xA5.
    packet.push_back ((std::uint8_t) ((data[1] << 4) | data[2]));

    // Bytes that cannot begin a packet are dropped until one can.
    const auto fitsHeader = [&packet]
    {
        // Only the bytes present are compared, so the beginning of a header fits as well.
        for (size_t i = 0; i < packet.size() && i < (size_t) P::offCommand; ++i)
            if (packet[i] != (i < (size_t) P::leadLength ? P::leadByte : P::tag[i - (size_t) P::leadLength]))
                return false;
        return true;
    };
    // Dropping from the front keeps a header that starts a little later. If the lead were two
    // bytes long and three lead bytes came before the tag, the first would go and the other two
    // would still open the packet.
    while (! packet.empty() && ! fitsHeader())
        packet.erase (packet.begin());

    // The command byte is looked at only once a command packet's length is there; a write then
    // waits on until its block and checksum have come too.
    if ((int) packet.size() < P::commandSize
        || (packet[P::offCommand] == P::cmdWrite && (int) packet.size() < P::dataSize))
        return {};

    const auto complete = std::move (packet);
    // A moved-from vector has no promised content, so it is cleared to start the next packet
    // empty.
    packet.clear();
    return handleUpgradePacket (complete);
}

std::vector<juce::MidiMessage> SimulatedUnit::handleUpgradePacket (const std::vector<std::uint8_t>& packet)
{
    const auto command = packet[P::offCommand];
    const auto refuse = [this, command]
    {
        // Only packets answered with a refusal are counted; those met with silence are not.
        ++upgrade.refused;
        return std::vector<juce::MidiMessage> { vexa::makeFwugReply (command, false) };
    };
    const auto accept = [command] { return std::vector<juce::MidiMessage> { vexa::makeFwugReply (command, true) }; };

    // Erase and data need a connection; a reset is taken at any time, so that a
    // unit left in upgrade mode can be sent back to normal operation.
    if (! upgrade.connected && (command == P::cmdErase || command == P::cmdWrite))
        return {};

    if (command == P::cmdWrite)
    {
        // The checksum is the last byte and covers what stands before it.
        const auto sum = vexa::checksumOf (packet.data(), (size_t) P::dataSize - 1);
        // The packet carries only the low eight bits of the block number: block 300 comes as 44. A
        // refused block changes neither image nor count, so it can be sent again under the same
        // number.
        if (sum != packet.back() || packet[P::offParameter] != (upgrade.blocks & 0xFF))
            return refuse();

        const auto* block = packet.data() + P::commandSize;
        upgrade.image.insert (upgrade.image.end(), block, block + P::blockSize);
        // The block is already stored and is counted here; only the answer is missing. The
        // comparison uses the number before the increment, so 0 means the first block. Sent again
        // under its old number, that block is refused, because the next number is now due.
        if (upgrade.blocks++ == upgradeFaults.unacknowledgedBlock)
            return {};
        return accept();
    }

    // In the shorter packets the checksum has a fixed place and covers the bytes before it.
    if (packet[P::offChecksum] != vexa::checksumOf (packet.data(), P::offChecksum))
        return refuse();

    switch (command)
    {
        case P::cmdConnect:
            if (upgradeFaults.noConnect)
                return {};
            // Connecting again is allowed and starts over: the image is emptied and block 0 is
            // expected next.
            upgrade.connected = true;
            upgrade.image.clear();
            upgrade.blocks = 0;
            return accept();

        case P::cmdErase:
            // The parameter must be the value calcErase15() gives for this unit's product id, so
            // an erase meant for another one is refused and the image stays.
            if (packet[P::offParameter] != vexa::calcErase15 (pid))
                return refuse();
            upgrade.image.clear();
            upgrade.blocks = 0;
            // The erase has been done by now; only its answer is held back.
            if (upgradeFaults.noEraseReply)
                return {};
            return accept();

        case P::cmdReset:
            if (upgradeFaults.refuseReset)
                return refuse();
            // The worker leaves upgrade mode after delivering the reply, as the switch removes the
            // port pair the reply goes out on.
            pendingSwitch = ModeSwitch::leave;
            return accept();

        default:
            // An unknown command with a correct checksum gets no answer and is not counted as
            // refused.
            return {};
    }
}
} // namespace NsT4a

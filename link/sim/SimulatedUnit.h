#pragma once
// A T4 unit that lives in this process: it owns port pairs on the virtual MIDI
// bus, takes in the mapping messages as a unit does (records, display texts,
// slot digests, slot select, fader lock, host system), answers them from a
// thread of its own, and can send what a unit sends on its own. On the firmware
// upgrade request it switches into MIDI upgrade mode: its ports go away, a
// "Vexa firmware upgrade" port appears, and it takes a firmware image packet by
// packet until it is reset. Faults can be switched on to try the program's
// error paths.

#include "link/protocol/SysExLayout.h"
#include "link/sim/VirtualMidiBus.h"
#include "model/DefaultTables.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace NsT4a
{
class SimulatedUnit : private vexa::VirtualPortOwner
{
public:
    /** How the unit answers one kind of mapping message. */
    enum class Reply
    {
        normal,      // keeps it and confirms (the digest check gets the slot mask)
        none,        // keeps nothing and stays silent
        refusal,     // keeps nothing and answers failure
        generalOnly  // keeps it, answers only EC 2F 01
    };

    /** A message the unit received, with the port number it came in on
        (upgradePortNumber for the upgrade-mode port). */
    struct Received
    {
        int portNumber;
        juce::MidiMessage message;
    };

    /** A short command the unit received (EC c v). */
    struct Command
    {
        int portNumber;
        int command;
        int value;
    };

    /** A unit of the product with port pairs "<stem> 1" .. "<stem> numPortPairs". */
    SimulatedUnit (int pid, const juce::String& stem, int numPortPairs = 4);
    /** A unit of the product with its stem (stemForPid) and numPortPairs port pairs. */
    explicit SimulatedUnit (int pid, int numPortPairs = 4);
    /** A unit of the product whose port pairs carry the given names (port number = position + 1). */
    SimulatedUnit (int pid, const juce::StringArray& portNames);
    ~SimulatedUnit() override;

    /** The port-name stem under which a family unit is recognised: its model name,
        with the digit the first extender needs ("T4-B1"). */
    static juce::String stemForPid (int pid);

    int getPid() const noexcept { return pid; }
    int getNumPorts() const noexcept { return (int) pairIds.size(); }
    juce::String getPortName (int portNumber) const;

    //==============================================================================
    // What the unit holds (slot index 0..2)

    RecordTable getRecords (int slotIndex) const;
    /** The 80 display texts of a slot, 16 characters each (front byte removed). */
    juce::StringArray getTexts (int slotIndex) const;
    /** The front byte that came with display text i of a slot. */
    int getTextFrontByte (int slotIndex, int textIndex) const;
    /** The DAW mode named by the last data or text part of a slot; 0 before any. */
    int getSlotMode (int slotIndex) const;
    /** The stored digest of a slot (three 7-bit fields), -1 when none is stored. */
    int getStoredDigest (int slotIndex) const;
    void setStoredDigest (int slotIndex, int finalDigest);
    /** The slot index (0..2) the unit has selected: the last slot select it took in, or
        its own last slot change; -1 before any. */
    int getSelectedSlot() const;

    std::vector<Received> getReceived() const;
    std::vector<Command> getCommands() const;
    void clearReceived();

    //==============================================================================
    // What the unit sends on its own (delivered on the unit's thread)

    /** EC 22 v: the user switched slots on the unit. */
    void sendSlotChange (int value, int portNumber);
    /** EC 23 v: the user changed a fader lock on the unit. */
    void sendFaderLock (int value, int portNumber);
    void sendMessage (const juce::MidiMessage& message, int portNumber);

    //==============================================================================
    // Faults

    /** How to answer the messages with this command byte (0x21, 0x24, 0x25, 0x26);
        the first normalFirst of them are still answered normally. */
    void setReply (int command, Reply reply, int normalFirst = 0);
    /** A pause before every reply. */
    void setReplyDelayMs (int ms);
    /** Plugs all port pairs in or out. */
    void setPortsPresent (bool present);
    /** Shows or hides the output and the input of one port pair. */
    void setPortPresent (int portNumber, bool outputPresent, bool inputPresent);

    //==============================================================================
    // Firmware upgrade over MIDI

    /** The port number under which the upgrade-mode port's messages are kept and sent. */
    static constexpr int upgradePortNumber = 0;

    /** What goes wrong on the upgrade side. */
    struct UpgradeFaults
    {
        bool ignoreRequest = false;   // stays in normal operation after the upgrade request
        bool noConnect = false;       // never acknowledges the connect packet
        bool noEraseReply = false;    // erases without saying so
        int unacknowledgedBlock = -1; // this data block (0 = the first) is kept but never acknowledged
        bool refuseReset = false;     // refuses the reset (9F 02 7F) and stays in upgrade mode
        bool neverReturns = false;    // after its bootloader is reset the unit stays away
    };

    void setUpgradeFaults (const UpgradeFaults& faults);

    bool isInUpgradeMode() const;
    /** What the upgrade request does: the unit's ports go away and one pair named
        "Vexa firmware upgrade" appears. */
    void enterUpgradeMode();
    /** What an accepted reset does: the upgrade-mode pair goes away and the unit's
        ports come back. */
    void leaveUpgradeMode();

    //==============================================================================
    // Firmware upgrade through the USB bootloader (the units the bootloader tool writes)

    /** When set, the upgrade request is answered with EC 2D 01 and the unit goes into
        its USB bootloader: its MIDI ports go away and no upgrade-mode port appears. */
    void setEntersBootloader (bool viaBootloader);
    bool isInBootloader() const;
    /** The unit sits in its bootloader (its MIDI ports gone), as after the request. */
    void enterBootloader();
    /** What the bootloader's reset does: the unit starts again and its ports come back,
        unless UpgradeFaults::neverReturns. */
    void leaveBootloader();
    /** The unit shows a firmware version in its port names, as a real one does:
        "<stem> V<version> <n>" (call while its ports are away, e.g. in its bootloader). */
    void showFirmwareVersion (const juce::String& version);

    /** The data blocks taken since the last connect or erase, in order (block k at
        512 k), kept after the unit has left upgrade mode. */
    std::vector<std::uint8_t> getReceivedImage() const;
    /** Packets refused for a wrong checksum, block number or erase parameter. */
    int getRefusedPacketCount() const;

private:
    struct Job
    {
        bool fromProgram; // else a message the unit sends on its own
        int portNumber;
        juce::MidiMessage message;
    };

    struct ReplyRule
    {
        Reply reply = Reply::normal;
        int normalLeft = 0;
    };

    enum class ModeSwitch
    {
        none,
        enter,
        leave,
        bootloader
    };

    struct UpgradeSession
    {
        bool connected = false;
        std::vector<std::uint8_t> packet; // bytes of the packet being received
        std::vector<std::uint8_t> image;
        int blocks = 0;
        int refused = 0;
    };

    struct SlotStore
    {
        RecordTable records {};
        std::array<juce::String, SysExLayout::numTexts> texts;
        std::array<int, SysExLayout::numTexts> frontBytes {};
        int mode = 0;
        int digest = -1;
    };

    void virtualMessageReceived (int pairId, const juce::MidiMessage& message) override;
    void enqueue (Job job);
    void run();
    std::vector<juce::MidiMessage> handle (int portNumber, const juce::MidiMessage& message);
    std::vector<juce::MidiMessage> handleSysEx (const std::uint8_t* data, int size);
    Reply takeReply (int command);
    void selectSlot (int value); // with the lock held
    bool isUpgradeRequest (const std::uint8_t* data, int size) const;
    std::vector<juce::MidiMessage> handleUpgradeMessage (const juce::MidiMessage& message);
    std::vector<juce::MidiMessage> handleUpgradePacket (const std::vector<std::uint8_t>& packet);
    void switchMode (bool toUpgradeMode);
    int portNumberOfPair (int pairId) const;
    int pairIdOfPort (int portNumber) const;

    const int pid;
    std::vector<int> pairIds; // index = port number - 1
    juce::StringArray names;

    std::mutex switchLock;                // one mode switch at a time; never taken under the bus lock
    std::atomic<int> upgradePairId { 0 }; // the upgrade-mode pair, 0 while there is none

    mutable std::mutex lock; // guards everything below
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool quitting = false;
    std::array<SlotStore, 3> slots;
    int selectedSlot = -1;
    std::map<int, ReplyRule> replyRules;
    int replyDelayMs = 0;
    std::vector<Received> received;
    std::vector<Command> commands;
    bool inUpgradeMode = false;
    bool entersBootloader = false;
    bool inBootloader = false;
    ModeSwitch pendingSwitch = ModeSwitch::none;
    UpgradeFaults upgradeFaults;
    UpgradeSession upgrade;

    std::thread worker; // started by the constructor once the ports exist
};
} // namespace NsT4a

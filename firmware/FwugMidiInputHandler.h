#pragma once
// The upgrader's connection to a unit in MIDI firmware-upgrade mode: it owns the
// unit's upgrade-mode input and output, turns the unit's replies into the status
// flags, and runs the packet transfer of a firmware image. The upgrade wizard
// holds one as its nested MidiInputHandler.

#include "FirmwareMidiProtocol.h"
#include "UpgradeProgressListener.h"
#include "link/platform/MidiPorts.h"

#include <atomic>
#include <memory>

namespace vexa
{
class FwugMidiInputHandler : public juce::MidiInputCallback
{
public:
    /** A handler for the product pid that reports to wizard; clears the status flags. */
    FwugMidiInputHandler (UpgradeProgressListener& wizard, int pid);
    ~FwugMidiInputHandler() override;

    /** Stops, then opens the input whose name equals portName (case ignored) and the
        output whose name equals it exactly; listens when the input opened. */
    void start (const juce::String& portName);

    /** Freezes the handler and closes its ports. */
    void stop();

    /** Both the input and the output are open. */
    bool isOpen() const noexcept { return inputPort != nullptr && outputPort != nullptr; }

    int get_pid() const noexcept { return pid; }

    bool isFrozen() const noexcept { return frozen.get() != 0; }
    bool isNotFrozen() const noexcept { return ! isFrozen(); }
    void setFrozen (bool on) noexcept { frozen = on ? 1 : 0; }

    /** Reads the whole firmware file as the image to send; false when it cannot be
        read (the image is then empty). */
    bool openProgram (const juce::File& file);

    int getImageSize() const noexcept { return imageSize; }
    const juce::File& getFile() const noexcept { return firmwareFile; }

    /** Connects, erases, writes the image block by block and resets the unit. */
    juce::Result sendProgram();

    /** The unit's replies, on the MIDI input thread; ignored while frozen. */
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override {}

    /** Sends every message of the buffer at once. */
    static void sendMidiBuffer (MidiOutPort& output, const juce::MidiBuffer& buffer);

    /** How many pacing waits the last transfer made (1 ms each, as the program sets it). */
    int getPacingWaitCount() const noexcept { return pacingWaits; }

private:
    void pace();
    void sendCommandPacket (const CommandPacket& packet);
    void sendDataPacket (const std::vector<std::uint8_t>& packet);
    bool waitFor (const std::atomic<bool>& flag, const std::atomic<bool>* endEarly = nullptr);

    UpgradeProgressListener& wizard;
    std::unique_ptr<MidiInPort> inputPort;
    std::unique_ptr<MidiOutPort> outputPort;
    juce::Atomic<int> frozen;
    juce::File firmwareFile;
    juce::MemoryBlock image;
    int imageSize = 0;
    const int pid;

    int pacing = 0;      // messages since the last pacing wait
    int pacingWaits = 0;

    JUCE_DECLARE_NON_COPYABLE (FwugMidiInputHandler)
};
} // namespace vexa

/*
 * Drives a complete firmware transfer over a unit's MIDI ports. Call start to open the ports and
 * openProgram to load the image before sendProgram, which checks for both. sendProgram then runs
 * connect, erase, write and reset in turn on the caller's thread, while replies arrive through
 * handleIncomingMidiMessage. The two sides meet only in the shared atomic status flags: the
 * callback sets them and waitFor polls them. A flag must therefore be cleared before the command
 * whose answer it records, or an old reply would count as the new one.
 */
#include "FwugMidiInputHandler.h"

#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/protocol/PortNumbers.h"

#include <limits>

namespace vexa
{
namespace
{
constexpr int replyPollMs = 33;
constexpr int maxReplyPolls = 150; // about 5 s
constexpr int messagesPerPacingWait = 2;
constexpr int pacingWaitMs = 1;
constexpr int writeStepIndex = 4; // the wizard's fifth step
constexpr int progressExtra = 3;  // connect, erase and reset count as one unit each

juce::Result failure (const char* text) { return juce::Result::fail (text); }
} // namespace

FwugMidiInputHandler::FwugMidiInputHandler (UpgradeProgressListener& progressListener, int productId)
    : wizard (progressListener), pid (productId)
{
    // The flags are shared rather than members, so replies recorded for an earlier handler would
    // otherwise still be set.
    resetStatusBits();
}

// Closes the ports while the members are still alive, so no callback reaches a partly destroyed
// handler.
FwugMidiInputHandler::~FwugMidiInputHandler() { stop(); }

void FwugMidiInputHandler::start (const juce::String& portName)
{
    stop();

    const auto inputs = MidiPorts::getInputNames();
    // The first matching input wins, even if a later one has the same name.
    for (int i = 0; i < inputs.size(); ++i)
        if (inputs[i].equalsIgnoreCase (NsT4a::switchDevcNameToInOrOut (portName, true)))
        {
            inputPort = MidiPorts::openInput (i, this);
            break;
        }

    if (const auto index = MidiPorts::getOutputNames().indexOf (NsT4a::switchDevcNameToInOrOut (portName, false)); index >= 0)
        outputPort = MidiPorts::openOutput (index);

    if (inputPort != nullptr)
    {
        // Unfrozen before listening starts, so the first reply is not dropped. Without an input
        // the handler stays frozen.
        frozen = 0;
        inputPort->start();
    }
}

void FwugMidiInputHandler::stop()
{
    // Set first, so replies that arrive while the ports are closing change no flag.
    frozen = 1;

    // Stopping the input waits for a running callback, so none reaches a closed handler.
    if (inputPort != nullptr)
    {
        inputPort->stop();
        inputPort.reset();
    }
    outputPort.reset();
}

bool FwugMidiInputHandler::openProgram (const juce::File& file)
{
    // Cleared before the read, so a failed load cannot leave the previous file's image ready to
    // send.
    image.reset();
    imageSize = 0;
    firmwareFile = file;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return false;

    // One byte more than the file, that byte 0.
    image.setSize (bytes.getSize() + 1, true);
    image.copyFrom (bytes.getData(), 0, bytes.getSize());
    // Clamping keeps a huge file from turning into a negative or small size; the clamped value is
    // still above the transfer's limit, so sendProgram refuses it.
    imageSize = (int) juce::jmin ((juce::int64) bytes.getSize(), (juce::int64) std::numeric_limits<int>::max());
    return true;
}

//==============================================================================
void FwugMidiInputHandler::pace()
{
    // Two messages go out per 1 ms wait. A command packet with its preamble makes 18 messages and
    // 9 waits, a data packet 530 messages and 265 waits, so both leave the count at 0 for the next
    // packet.
    if (++pacing < messagesPerPacingWait)
        return;

    sleep_ms (pacingWaitMs);
    pacing = 0;
    ++pacingWaits;
}

void FwugMidiInputHandler::sendCommandPacket (const CommandPacket& packet)
{
    outputPort->sendMessageNow (juce::MidiMessage (midiExtra.data(), (int) midiExtra.size()));
    pace();

    for (const auto byte : packet)
    {
        outputPort->sendMessageNow (makeNibbleMessage (byte));
        pace();
    }
}

void FwugMidiInputHandler::sendDataPacket (const std::vector<std::uint8_t>& packet)
{
    // Data packets go out without the preamble that command packets get. The buffer is emptied for
    // each byte, so it holds a single message.
    juce::MidiBuffer buffer;
    for (const auto byte : packet)
    {
        buffer.clear();
        buffer.addEvent (makeNibbleMessage (byte), 0);
        sendMidiBuffer (*outputPort, buffer);
        pace();
    }
}

void FwugMidiInputHandler::sendMidiBuffer (MidiOutPort& output, const juce::MidiBuffer& buffer)
{
    for (const auto metadata : buffer)
        output.sendMessageNow (metadata.getMessage());
}

bool FwugMidiInputHandler::waitFor (const std::atomic<bool>& flag, const std::atomic<bool>* endEarly)
{
    // Gives up after 150 polls of 33 ms, 4.95 s plus overhead.
    for (int poll = 0; poll < maxReplyPolls; ++poll)
    {
        if (flag.load (std::memory_order_relaxed)
            || (endEarly != nullptr && endEarly->load (std::memory_order_relaxed)))
            break;
        sleep_ms (replyPollMs);
    }
    // Read again after the loop, which catches a reply from the last sleep. When only endEarly
    // ended the wait, the result is false.
    return flag.load (std::memory_order_relaxed);
}

//==============================================================================
juce::Result FwugMidiInputHandler::sendProgram()
{
    if (inputPort == nullptr)
        return failure (FwugText::noInput);
    if (outputPort == nullptr)
        return failure (FwugText::noOutput);

    // Replies left over from before this run must not pass for an answer to connect.
    resetStatusBits();
    // Accepts 512 to 2097151 bytes, so an unloaded image, whose size is 0, stops here before
    // anything is sent.
    if (imageSize < FwugPacket::minImageSize || imageSize >= FwugPacket::maxImageSize)
        return failure (FwugText::badImage);

    pacing = 0;
    pacingWaits = 0;
    const auto total = (juce::int64) imageSize + progressExtra;

    wizard.setPartialProgress2 (writeStepIndex, 0, total);
    wizard.setHeading (FwugText::connecting);
    sendCommandPacket (midiConnect);
    if (! waitFor (connectBit))
    {
        resetStatusBits();
        return failure (FwugText::noConnect);
    }

    // A wait of 0 lets the message loop handle pending events, such as a repaint, before the next
    // phase.
    sleep_ms (0);
    wizard.setPartialProgress2 (writeStepIndex, 1, total);
    wizard.setHeading (FwugText::erasing);
    sendCommandPacket (makeErasePacket (pid));
    if (! waitFor (eraseBit))
        resetStatusBits(); // the erase acknowledgement is not required

    sleep_ms (0);
    wizard.setPartialProgress2 (writeStepIndex, 2, total);
    wizard.setHeading (FwugText::installing);

    const auto* bytes = static_cast<const std::uint8_t*> (image.getData());
    int blockNumber = 0;
    // A 1000-byte image takes two blocks: sent goes 0, 512, 1024, and the progress is capped at
    // 1000.
    for (juce::int64 sent = 0; sent < imageSize;)
    {
        const auto packet = makeDataPacket (blockNumber++, bytes, (std::size_t) imageSize, (std::size_t) sent);

        // Cleared before the block goes out: a unit may acknowledge it within the
        // pacing wait after the last message.
        programBit.store (false, std::memory_order_relaxed);
        sendDataPacket (packet);

        // A second full wait gives a slow block nearly 10 s in all; the block is not sent again.
        if (! waitFor (programBit) && ! waitFor (programBit))
        {
            resetStatusBits();
            return failure (FwugText::writeFailed);
        }

        sent += FwugPacket::blockSize;
        wizard.setPartialProgress2 (writeStepIndex, juce::jmin (sent, (juce::int64) imageSize), total);
    }

    sleep_ms (0);
    wizard.setHeading (FwugText::resetting);
    resetBit.store (false, std::memory_order_relaxed);
    sendCommandPacket (midiReset);
    // A refusal ends the wait at once instead of using up the full 5 s.
    waitFor (resetBit, &errorBit);

    // Neither acknowledged nor refused within the wait counts as done.
    const auto refused = ! resetBit.load (std::memory_order_relaxed) && errorBit.load (std::memory_order_relaxed);
    // The outcome is already held in refused, so the flags can be cleared for the next run.
    resetStatusBits();
    if (refused)
        return failure (FwugText::resetFailed);

    sleep_ms (0);
    return juce::Result::ok();
}

void FwugMidiInputHandler::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (isNotFrozen())
        applyFwugReply (message);
}
} // namespace vexa

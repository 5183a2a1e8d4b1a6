#pragma once
// The three SysEx messages that carry an encoded mapping to a unit: data parts,
// text parts (master unit only) and the digest message (check or store). Their
// bytes come from the encoder's buffers (EncoderState.h); their layout is SysExLayout's.

#include "link/protocol/SysExLayout.h"
#include "model/UnitModels.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace NsT4a
{
/** The bytes every message starts from before its own bytes are written over them:
    the header, the master unit's id, two empty bytes, 0x7F and the end byte. */
inline constexpr std::array<std::uint8_t, 9> preSend {
    SysExLayout::header[0], SysExLayout::header[1], SysExLayout::header[2],
    SysExLayout::pidHigh (MyConf::pids[0]), SysExLayout::pidLow (MyConf::pids[0]),
    0x00, 0x00, 0x7F, SysExLayout::sysexEnd,
};

struct Messages
{
    /** How many bytes of preSend start every message. */
    static constexpr int startSize() noexcept { return (int) preSend.size(); }
};

/** Data part (1..9) of a slot (id 1..3) of the unit with that product id: 28 packed
    records. The slot/mode byte carries the slot's mode in the document's current unit. */
juce::MidiMessage theDataSendingOfSlot (const juce::ValueTree& document, int pid, int slotId, int part);

/** Text part (1..8) of a slot (id 1..3) for the master unit: 10 LCD texts with their front bytes. */
juce::MidiMessage theTextsSendingOfPartOfSlot (const juce::ValueTree& document, int slotId, int part);

/** The digest message of the unit with that product id: the final digests of its three
    slots, with the command (SysExLayout::cmdDigestCheck or cmdDigestStore). */
juce::MidiMessage theDigestSending (int pid, std::uint8_t command);

/** Every message a full transfer sends to a unit, in order: for each slot whose DAW
    mode (in the document's current unit) is valid, its nine data parts and, for the
    master unit, its eight text parts; then the digest store. */
std::vector<juce::MidiMessage> messagesOfFullTransfer (const juce::ValueTree& document, int pid);
/** Bytes as upper-case hex pairs separated by single blanks ("F0 1D 03"). */
juce::String hexText (const std::uint8_t* bytes, int count);
juce::String hexText (const juce::MidiMessage& message);
} // namespace NsT4a

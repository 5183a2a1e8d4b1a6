#pragma once
// The encoder and the SysEx messages on the host's live document.

#include <juce_audio_basics/juce_audio_basics.h>

namespace NsT4a
{
/** updateArrayOfDataAndTexts on the host's document; does nothing while there is no host. */
void updateArrayOfDataAndTexts (int unit);

/** theDataSendingOfSlot with the host's document (mode 1 while there is no host). */
juce::MidiMessage theDataSendingOfSlot (int pid, int slotId, int part);

/** theTextsSendingOfPartOfSlot with the host's document (mode 1 while there is no host). */
juce::MidiMessage theTextsSendingOfPartOfSlot (int slotId, int part);
} // namespace NsT4a

/*
 * Turns the traffic on the virtual MIDI bus into text lines, stamped with the milliseconds since
 * the last restart. The bus calls the two tap callbacks, which both go through add(); calls of the
 * bootloader tool are put in beside them. The writers and getLines() share one mutex, and the two
 * static formatters use none of that state, so they work without a transcript.
 */
#include "link/sim/MidiTranscript.h"

#include "firmware/product/Product.h"

namespace NsT4a
{
MidiTranscript::MidiTranscript()
{
    restart();
    // The tap goes in last, so the first message already finds a start time to be measured from.
    vexa::VirtualMidiBus::getInstance().setTap (this);
}

MidiTranscript::~MidiTranscript()
{
    vexa::VirtualMidiBus::getInstance().setTap (nullptr);
}

void MidiTranscript::restart()
{
    const std::lock_guard<std::mutex> guard (lock);
    lines.clear();
    startMs = juce::Time::getMillisecondCounterHiRes();
}

juce::StringArray MidiTranscript::getLines() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return lines;
}

juce::String MidiTranscript::messageLine (double offsetMs, bool sentByProgram, const juce::String& portName,
                                          const juce::MidiMessage& message)
{
    return juce::String ((juce::int64) offsetMs) + (sentByProgram ? " > " : " < ") + portName.quoted() + " "
           + hexText (message);
}

juce::String MidiTranscript::unitLine (const SimulatedUnit& unit)
{
    juce::StringArray digests;
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        // A negative digest means that the slot has none stored, so there are no bytes to write.
        const auto digest = unit.getStoredDigest (s);
        if (digest < 0)
        {
            digests.add ("none");
            continue;
        }
        std::uint8_t field[SysExLayout::digestFieldSize];
        SysExLayout::writeDigestField (digest, field);
        digests.add (hexText (field, SysExLayout::digestFieldSize));
    }

    const auto selected = unit.getSelectedSlot();
    return "unit " + vexa::Product::getName (unit.getPid()).quoted() + ": digests " + digests.joinIntoString (", ")
           + "; selected slot " + (selected < 0 ? juce::String ("none") : juce::String (selected + 1));
}

void MidiTranscript::sentByProgram (const juce::String& portName, const juce::MidiMessage& message)
{
    add (true, portName, message);
}

void MidiTranscript::receivedByProgram (const juce::String& portName, const juce::MidiMessage& message)
{
    add (false, portName, message);
}

void MidiTranscript::add (bool sent, const juce::String& portName, const juce::MidiMessage& message)
{
    // The clock is read with the lock held, so the offsets follow the order of the lines even when
    // two threads report at once.
    const std::lock_guard<std::mutex> guard (lock);
    lines.add (messageLine (juce::Time::getMillisecondCounterHiRes() - startMs, sent, portName, message));
}

void MidiTranscript::addToolCall (const juce::StringArray& arguments)
{
    const std::lock_guard<std::mutex> guard (lock);
    lines.add (juce::String ((juce::int64) (juce::Time::getMillisecondCounterHiRes() - startMs)) + " tool "
               + arguments.joinIntoString (" "));
}
} // namespace NsT4a

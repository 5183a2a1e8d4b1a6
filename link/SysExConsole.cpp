/*
 * Turns typed hex text into MIDI bytes, sends them to an output port and gathers what comes back
 * on the matching input. sendAndListen parses the text first, listens through an AnswerCollector
 * while sendText sends, and hands back the answers as hex text, which reportOfSend joins with the
 * sent bytes into one report.
 */
#include "SysExConsole.h"

#include "firmware/platform/SleepMs.h"
#include "link/protocol/PortNumbers.h"
#include "link/protocol/SysExMessages.h"

namespace NsT4a
{
juce::String SysExConsole::choosePort (int pid)
{
    const auto outputs = vexa::MidiPorts::getOutputNames();
    const auto name = vexa::getFirstTarWithMaxPortNum (outputs, pid, true);
    // The name found is used only if it is one of the present outputs; otherwise the result is
    // empty.
    return outputs.contains (name) ? name : juce::String();
}

std::unique_ptr<vexa::MidiOutPort> SysExConsole::openPort (const juce::String& name)
{
    const auto index = vexa::MidiPorts::getOutputNames().indexOf (name);
    return index < 0 ? nullptr : vexa::MidiPorts::openOutput (index);
}

// Both checks run before the first byte is appended, so a failure leaves bytes empty. Whitespace
// is dropped before pairing: "F0 7E" and "F 07E" both give 0xF0, 0x7E, while "F0 7" has three
// digits and fails. Blank text succeeds with no bytes.
juce::Result SysExConsole::parseHexText (const juce::String& text, juce::MemoryBlock& bytes)
{
    bytes.reset();

    juce::String digits;
    for (const auto c : text)
    {
        if (juce::CharacterFunctions::isWhitespace (c))
            continue;
        if (juce::CharacterFunctions::getHexDigitValue (c) < 0)
            return juce::Result::fail (StrNotHex);
        digits += c;
    }

    if (digits.length() % 2 != 0)
        return juce::Result::fail (StrWrongLength);

    for (int i = 0; i < digits.length(); i += 2)
    {
        const auto value = (juce::uint8) (juce::CharacterFunctions::getHexDigitValue (digits[i]) * 16
                                          + juce::CharacterFunctions::getHexDigitValue (digits[i + 1]));
        bytes.append (&value, 1);
    }
    return juce::Result::ok();
}

juce::Result SysExConsole::sendText (vexa::MidiOutPort& port, const juce::String& text)
{
    juce::MemoryBlock bytes;
    const auto parsed = parseHexText (text, bytes);

    if (parsed.wasOk() && bytes.getSize() > 0)
        port.sendMessageNow (juce::MidiMessage (bytes.getData(), (int) bytes.getSize()));

    return parsed;
}

namespace
{
/** Collects what an input port delivers, from its own thread. */
class AnswerCollector : public juce::MidiInputCallback
{
public:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const juce::ScopedLock sl (lock);
        if (answers.isEmpty())
            firstAt = juce::Time::getMillisecondCounter();
        answers.add (hexText (message));
    }

    // Copies without clearing, so it can be polled repeatedly; firstAnswerAt means something only
    // when the returned list is not empty.
    juce::StringArray take (juce::uint32& firstAnswerAt)
    {
        const juce::ScopedLock sl (lock);
        firstAnswerAt = firstAt;
        return answers;
    }

private:
    juce::CriticalSection lock;
    juce::StringArray answers;
    juce::uint32 firstAt = 0;
};
} // namespace

juce::Result SysExConsole::sendAndListen (vexa::MidiOutPort& port, const juce::String& portName, const juce::String& text,
                                          juce::StringArray& answers, int waitMs)
{
    answers.clear();
    juce::MemoryBlock bytes;
    if (const auto parsed = parseHexText (text, bytes); parsed.failed() || bytes.getSize() == 0)
        return parsed;

    // Declared before input, so it outlives the port that calls it.
    AnswerCollector collector;
    const auto inputIndex = vexa::MidiPorts::getInputNames().indexOf (NsT4a::switchDevcNameToInOrOut (portName, true));
    auto input = inputIndex >= 0 ? vexa::MidiPorts::openInput (inputIndex, &collector) : nullptr;
    // Listening starts before the send, or a quick answer could be missed.
    if (input != nullptr)
        input->start();

    const auto result = sendText (port, text);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, waitMs);
    // Without an input there is no wait. Otherwise the loop ends at waitMs, or sooner once
    // moreAnswersMs have passed since the first answer, which leaves time for further ones.
    while (input != nullptr && juce::Time::getMillisecondCounter() < end)
    {
        juce::uint32 firstAt = 0;
        if (! collector.take (firstAt).isEmpty() && juce::Time::getMillisecondCounter() >= firstAt + (juce::uint32) moreAnswersMs)
            break;
        vexa::sleep_ms (10);
    }
    if (input != nullptr)
        input->stop();
    juce::uint32 firstAt = 0;
    // Taken again after the stop, to include answers that arrived since the last poll.
    answers = collector.take (firstAt);
    return result;
}

juce::String SysExConsole::reportOfSend (const juce::String& text, const juce::StringArray& answers)
{
    juce::MemoryBlock bytes;
    // Parsed again so that the report shows the bytes themselves, not the text as typed.
    parseHexText (text, bytes);
    const auto sent = juce::String (StrSent).replace ("%BYTES%", hexText (static_cast<const std::uint8_t*> (bytes.getData()), (int) bytes.getSize()));
    return sent + "\n" + (answers.isEmpty() ? juce::String (StrNoAnswer) : StrAnswered + juce::String ("\n") + answers.joinIntoString ("\n"));
}
} // namespace NsT4a

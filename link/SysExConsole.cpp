#include "SysExConsole.h"

#include "link/protocol/PortNumbers.h"

namespace NsT4a
{
juce::String SysExConsole::choosePort (int pid)
{
    const auto outputs = vexa::MidiPorts::getOutputNames();
    const auto name = vexa::getFirstTarWithMaxPortNum (outputs, pid, true);
    return outputs.contains (name) ? name : juce::String();
}

std::unique_ptr<vexa::MidiOutPort> SysExConsole::openPort (const juce::String& name)
{
    const auto index = vexa::MidiPorts::getOutputNames().indexOf (name);
    return index < 0 ? nullptr : vexa::MidiPorts::openOutput (index);
}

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
} // namespace NsT4a

// The SysEx console's typed text. A text is either refused with one of the
// console's two texts and sends nothing, or its bytes are exactly the hex digit
// pairs typed (blanks dropped), sent in order as one message.

#include "FuzzSupport.h"

#include "link/SysExConsole.h"

#include <cstring>
#include <vector>

namespace
{
// Keeps a copy of each message in place of sending it, so that the number of messages and their
// bytes can be compared afterwards.
struct RecordingPort final : vexa::MidiOutPort
{
    std::vector<juce::MidiMessage> sent;
    juce::String getName() const override { return "recording"; }
    void sendMessageNow (const juce::MidiMessage& message) override { sent.push_back (message); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using NsT4a::SysExConsole;
    using t4afuzz::check;
    const auto text = t4afuzz::textOf (data, size);

    juce::MemoryBlock bytes;
    const auto parsed = SysExConsole::parseHexText (text, bytes);

    RecordingPort port;
    // The text is parsed a second time inside the send, so its verdict and error text must equal
    // those of the direct parse above.
    const auto sent = SysExConsole::sendText (port, text);
    check (sent.wasOk() == parsed.wasOk() && sent.getErrorMessage() == parsed.getErrorMessage(), "sending judged the text differently");

    if (parsed.failed())
    {
        const auto error = parsed.getErrorMessage();
        check (error == SysExConsole::StrNotHex || error == SysExConsole::StrWrongLength, "a refusal with an unknown text");
        // Also covers a text that starts with good pairs and fails later, such as "F0 7G": the
        // pairs already read must not remain.
        check (bytes.isEmpty(), "a refused text left bytes");
        check (port.sent.empty(), "a refused text was sent");
        return 0;
    }

    // Rebuilds what was typed without its blanks. "f0 7F" gives "f07F"; the bytes F0 7F print as
    // "f07f" with group size 0 (no spaces), equal when case is ignored, and 2 bytes * 2 matches 4
    // digits.
    juce::String digits;
    for (const auto c : text)
        if (! juce::CharacterFunctions::isWhitespace (c))
            digits += c;
    check (juce::String::toHexString (bytes.getData(), (int) bytes.getSize(), 0).equalsIgnoreCase (digits),
           "the bytes are not the digits typed");
    check ((int) bytes.getSize() * 2 == digits.length(), "the byte count is not half the digit count");

    // A text can parse well and still hold no bytes. Nothing may be sent then, so it has to leave
    // before the check for exactly one message.
    if (bytes.isEmpty())
    {
        check (port.sent.empty(), "an empty text was sent");
        return 0;
    }
    check (port.sent.size() == 1, "a text was not sent as one message");
    const auto& message = port.sent.front();
    // The sizes are compared first, so memcmp never reads past the end of a shorter message.
    check (message.getRawDataSize() == (int) bytes.getSize()
               && std::memcmp (message.getRawData(), bytes.getData(), bytes.getSize()) == 0,
           "the message sent differs from the bytes typed");
    return 0;
}

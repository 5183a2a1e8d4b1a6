// The firmware upgrader's MIDI input handler fed any byte sequence as a unit's
// messages. A message raises at most the one flag its command stands for (the
// HID switch may also clear its own), and anything that is no 3-byte reply of
// the upgrade protocol changes nothing.

#include "FuzzSupport.h"

#include "firmware/FirmwareMidiProtocol.h"
#include "firmware/FwugMidiInputHandler.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/protocol/SysExLayout.h"

#include <array>

namespace
{
struct SilentProgress final : vexa::UpgradeProgressListener
{
    void setPartialProgress2 (int, juce::int64, juce::int64) override {}
    void setHeading (const juce::String&) override {}
};

const std::array<std::atomic<bool>*, 8> flags { &vexa::resetBit, &vexa::programBit, &vexa::eraseBit, &vexa::connectBit,
                                                 &vexa::errorBit, &vexa::openBit, &vexa::reqPassBit, &vexa::hidBit };
constexpr std::size_t hidFlag = 7;

std::array<bool, 8> readFlags()
{
    std::array<bool, 8> f {};
    for (std::size_t i = 0; i < flags.size(); ++i)
        f[i] = flags[i]->load();
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using t4afuzz::check;
    SilentProgress progress;
    vexa::FwugMidiInputHandler handler (progress, 0x807);
    check (readFlags() == std::array<bool, 8> {}, "a new handler starts with raised flags");

    for (const auto& chunk : t4afuzz::splitChunks (data, size, 8))
    {
        const auto before = readFlags();
        handler.handleIncomingMidiMessage (nullptr, juce::MidiMessage (chunk.data(), (int) chunk.size()));
        const auto after = readFlags();

        const bool isReply = chunk.size() == 3
                             && (chunk[0] == vexa::nibbleStatus || (chunk[0] == NsT4a::SysExLayout::statusCommand && chunk[1] == vexa::cmdHidSwitch));
        check (isReply || before == after, "a message that is no reply changed a flag");

        int raised = 0;
        for (std::size_t i = 0; i < flags.size(); ++i)
        {
            if (after[i] && ! before[i])
                ++raised;
            check (i == hidFlag || after[i] || ! before[i], "a reply cleared a flag");
        }
        check (raised <= 1, "one reply raised several flags");
    }

    // A frozen handler takes nothing in.
    handler.setFrozen (true);
    vexa::resetStatusBits();
    for (const auto& chunk : t4afuzz::splitChunks (data, size, 8))
        handler.handleIncomingMidiMessage (nullptr, juce::MidiMessage (chunk.data(), (int) chunk.size()));
    check (readFlags() == std::array<bool, 8> {}, "a frozen handler changed a flag");
    return 0;
}

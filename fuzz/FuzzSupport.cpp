/*
 * Gives the fuzz targets their common ground: a prepared process, input converters and a
 * structural check of the settings document. libFuzzer calls LLVMFuzzerInitialize first, which
 * creates the message manager, selects virtual MIDI ports and points the settings at a temporary
 * folder. A target can then turn its bytes into text or chunks and pass a resulting tree to
 * documentFault, whose empty answer means that no fault was found. check turns a broken property
 * into an abort, which the fuzzer records as a crash.
 */
#include "FuzzSupport.h"

#include "link/platform/MidiPorts.h"
#include "link/Settings.h"
#include "model/ControlIds.h"
#include "model/CtlMode.h"
#include "model/Indexes.h"
#include "model/Tags.h"
#include "model/UnitModels.h"
#include "link/sim/VirtualMidiBus.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

namespace t4afuzz
{
void check (bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf (stderr, "Property failed: %s\n", what);
    std::abort();
}

// The folder is made on the first call and shared by later ones. Time and a random number in its
// name keep fuzzers that run side by side apart.
juce::File runFolder()
{
    // Removed when the process ends (a static's destructor, so it outlives every use).
    struct Folder
    {
        juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("t4a-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + "-"
                                             + juce::String (juce::Random::getSystemRandom().nextInt()));
        Folder() { file.createDirectory(); }
        ~Folder() { file.deleteRecursively(); }
    };
    static const Folder folder;
    return folder.file;
}

juce::String textOf (const std::uint8_t* data, std::size_t size)
{
    juce::MemoryOutputStream stream;
    stream.write (data, size);
    // toString looks for an encoding mark, so bytes that start with a UTF-16 mark are decoded as
    // UTF-16 and others as UTF-8.
    return stream.toString();
}

void prepareProcess()
{
    juce::MessageManager::getInstance();
    vexa::selectVirtualPorts();
    NsT4a::Settings::setFolderForTesting (runFolder());
}

namespace
{
// Compares as text, so a number 3 and a loaded "3" count as equal; a missing property fails even
// when the expected value is empty.
bool hasValue (const juce::ValueTree& node, const juce::Identifier& property, const juce::var& expected)
{
    return node.hasProperty (property) && node.getProperty (property).toString() == expected.toString();
}

/** A "current" value, when there is one, is a whole number inside [low, high]. */
bool currentInRange (const juce::ValueTree& node, int low, int high)
{
    if (! node.hasProperty (Tags::current))
        return true;
    const auto text = node.getProperty (Tags::current).toString().trim();
    // Converting to a number and back must give the same text, which rejects "007", "--3" and
    // numbers too large for an int, such as "99999999999". Spaces around the number are tolerated.
    return text.containsOnly ("-0123456789") && text.isNotEmpty() && juce::String (text.getIntValue()) == text
           && NsT4a::inRange (text.getIntValue(), low, high);
}
} // namespace

// Walks store, units, slots, modes and controls in order and returns the first fault as text.
// Counts are minimums, so children beyond the expected ones are not looked at. Ids start at 1 for
// units, modes and controls but at 0 for slots.
juce::String documentFault (const juce::ValueTree& store)
{
    using namespace NsT4a;
    if (! store.hasType (Tags::store))
        return "the root is no store";
    if (! currentInRange (store, 1, MyConf::numModels))
        return "the edited unit is out of range";
    if (store.getNumChildren() < MyConf::numModels)
        return "units are missing";

    for (int m = 0; m < MyConf::numModels; ++m)
    {
        const auto model = store.getChild (m);
        if (! model.hasType (Tags::model) || ! hasValue (model, Tags::id, m + 1) || ! hasValue (model, Tags::pid, MyConf::pids[(size_t) m]))
            return "unit " + juce::String (m + 1) + " is not in its place";
        if (! currentInRange (model, 0, MyConf::numSlots - 1) || model.getNumChildren() < MyConf::numSlots)
            return "unit " + juce::String (m + 1) + ": slot index out of range or slots missing";

        for (int i = 0; i < MyConf::numSlots; ++i)
        {
            const auto slot = model.getChild (i);
            if (! slot.hasType (Tags::slot) || ! hasValue (slot, Tags::id, i))
                return "a slot is not in its place";
            // The range has numModes + 1 values: 0 is allowed although the mode ids start at 1.
            if (! currentInRange (slot, 0, numModes))
                return "unit " + juce::String (m + 1) + " slot " + juce::String (i) + ": DAW mode out of range";
            if (slot.getNumChildren() < numModes)
                return "DAW modes are missing";

            for (int j = 0; j < numModes; ++j)
            {
                const auto mode = slot.getChild (j);
                const CtlMode modeId (j + 1);
                if (! mode.hasType (Tags::mode) || ! hasValue (mode, Tags::id, j + 1) || ! hasValue (mode, Tags::mode, modeId.getSlug())
                    || ! hasValue (mode, Tags::ptcl, mod2ptcl (modeId)) || mode.getNumChildren() < numCids)
                    return "a DAW mode is not in its place or lacks controls";

                for (int k = 0; k < numCids; ++k)
                {
                    const auto control = mode.getChild (k);
                    if (! control.hasType (Tags::control) || ! hasValue (control, Tags::id, k + 1)
                        || ! hasValue (control, Tags::kind, ctlTypeForCid (k + 1).getSlug()))
                        return "a control is not in its place";
                }
            }
        }
    }
    return {};
}

// Reads the input as length byte, data, length byte, data. With maxLength 4, the bytes 4 A B C D 3
// X give the chunks A B C D (4 % 4 is 0, taken as 4) and X (3 cut to the one byte left). maxLength
// must be above 0, as it is a divisor.
std::vector<std::vector<std::uint8_t>> splitChunks (const std::uint8_t* data, std::size_t size, int maxLength)
{
    std::vector<std::vector<std::uint8_t>> chunks;
    std::size_t at = 0;
    while (at < size)
    {
        auto length = (std::size_t) (data[at++] % maxLength);
        if (length == 0)
            length = (std::size_t) maxLength;
        length = std::min (length, size - at);
        // A length byte at the very end has no data after it; stopping here keeps empty chunks out
        // of the result.
        if (length == 0)
            break;
        chunks.emplace_back (data + at, data + at + length);
        at += length;
    }
    return chunks;
}
} // namespace t4afuzz

// Every target starts with the process prepared.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    t4afuzz::prepareProcess();
    return 0;
}

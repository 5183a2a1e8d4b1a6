// Subcommands on the SysEx encoding of a mapping file: encode, records, digests.

#include "EncodeCommands.h"

#include "link/protocol/Digest.h"
#include "link/protocol/EncoderState.h"
#include "link/HostState.h"
#include "link/SlotState.h"
#include "link/MappingFile.h"
#include "link/sim/MidiTranscript.h"
#include "link/protocol/SysExEncoder.h"
#include "link/protocol/SysExMessages.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

#include <algorithm>

namespace cli
{
namespace
{
/** Reads the unit (and slot) options; false with a message when they are missing or out of range. */
bool readUnitAndSlot (const Options& options, int& unit, int* slotId, juce::String& error)
{
    // The null test comes first, so the option is dereferenced only when it was given.
    const auto* u = options.get ("--unit");
    if (u == nullptr || ! parseIntIn (*u, 1, MyConf::numModels, unit))
        return (error = "--unit takes a unit number 1..8 (1 = T4-A, 2..8 = T4-B .. T4-B7)"), false;

    // A null slotId marks a command that takes no slot: encode and digests pass null, records
    // passes an address.
    if (slotId != nullptr)
    {
        const auto* s = options.get ("--slot");
        if (s == nullptr || ! parseIntIn (*s, MyConf::baseSlotID, MyConf::maxSlotID, *slotId))
            return (error = "--slot takes a slot number 1..3"), false;
    }
    return true;
}

} // namespace

// Fills the slot state shared by the whole process, which the encoder and the commands below read.
// It must run after the document is loaded and before updateArrayOfDataAndTexts.
void takeSlotSettingsFromMaster (const juce::ValueTree& document)
{
    NsT4a::prepareEncoderBuffers();
    // The order matters: the slot state is first taken from the document, and only then are the
    // slots' DAWs put back into it. The other way round, the document would receive whatever state
    // was there before.
    NsT4a::takeSlotStateFromDocument (document);
    NsT4a::putSlotDawsIntoDocument (document);

    // As a loaded file does in the editor: every slot counts as changed.
    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        // Both flags are set for each slot, so nothing left from an earlier document carries over.
        bChged[s] = true;
        bToSend[s] = false;
    }
}

namespace
{
/** Loads a mapping file and takes its slot settings from the master unit
    (takeSlotSettingsFromMaster). */
juce::Result loadForEncoding (const std::string& path, juce::ValueTree& document)
{
    // Resolved against the working directory, and kept in a variable so that the error can show
    // the full path.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    NsT4a::RepairReport repairs;
    if (const auto result = loadMappingFileForTheRun (file, document, repairs); result.failed())
        return juce::Result::fail (result.getErrorMessage() + ": " + file.getFullPathName());

    takeSlotSettingsFromMaster (document);
    return juce::Result::ok();
}

/** Parses FILE and the options, loads and encodes the unit. 0 on success, else the exit code. */
int prepare (const Args& args, const std::vector<std::string>& known, const juce::String& usage, juce::ValueTree& document,
             int& unit, int* slotId, Options& options)
{
    // Stays empty when the only fault is the number of positional arguments; the usage line is
    // then printed without a message above it.
    juce::String error;
    if (! options.parse (args, known, error) || options.positional.size() != 1)
        return fail ((error.isNotEmpty() ? error + "\n" : juce::String()) + usage, exitUsage);
    if (! readUnitAndSlot (options, unit, slotId, error))
        return fail (error + "\n" + usage, exitUsage);

    // A file that cannot be loaded counts as unreadable input, hence exitUsage and not exitFailed.
    if (const auto result = loadForEncoding (options.positional.front(), document); result.failed())
        return fail (result.getErrorMessage(), exitUsage);

    // Encodes this one unit from the document and the slot state set just before. The commands
    // read the results from the shared arrays arrCurrMode and g_currDigests, so they may look only
    // at the entries of the unit given here.
    NsT4a::updateArrayOfDataAndTexts (document, unit);
    return exitOk;
}

// The modes are held per slot and not per unit, so the answer is the same for whichever unit was
// asked for. One slot with a valid mode is enough.
bool anySlotHasAMode()
{
    return std::any_of (std::begin (g_daw_indexes), std::end (g_daw_indexes), [] (int mode) { return NsT4a::checkModeIndex (mode); });
}

// Encodes the unit, collects the messages of a full transfer and either prints them in hex or
// writes them to the -o file. No MIDI port is involved.
int runEncode (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli encode FILE --unit N [-o OUT.syx]");
    juce::ValueTree document;
    Options options;
    int unit = 0;
    if (const int code = prepare (args, { "--unit", "-o" }, usage, document, unit, nullptr, options); code != exitOk)
        return code;

    // Checked before the output is opened, so a file without any DAW mode does not replace an
    // existing OUT.
    if (! anySlotHasAMode())
        return fail ("no slot of the file has a DAW mode: the editor sends nothing", exitFailed);

    // The product ids are indexed from 0: unit 1 takes pids[0], unit 8 takes pids[7].
    const int pid = MyConf::pids[(size_t) NsT4a::base0 (unit)];
    const auto messages = NsT4a::messagesOfFullTransfer (document, pid);

    if (const auto* out = options.get ("-o"))
    {
        juce::MemoryBlock bytes;
        // The raw bytes are joined with nothing between them. A SysEx message begins with F0 and
        // ends with F7, so a reader of the file can still tell the messages apart.
        for (const auto& m : messages)
            bytes.append (m.getRawData(), (size_t) m.getRawDataSize());

        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (*out));
        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
            return fail ("could not write " + file.getFullPathName(), exitFailed);

        std::cout << "wrote " << messages.size() << " messages (" << bytes.getSize() << " bytes) for unit " << unit << " ("
                  << MyConf::names[(size_t) NsT4a::base0 (unit)] << ") to " << file.getFullPathName() << "\n";
        return exitOk;
    }

    for (const auto& m : messages)
        std::cout << NsT4a::hexText (m) << "\n";
    return exitOk;
}

// Prints the encoded records of one slot from the shared array that prepare has filled, without
// building any message.
int runRecords (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli records FILE --unit N --slot S");
    juce::ValueTree document;
    Options options;
    int unit = 0, slotId = 0;
    if (const int code = prepare (args, { "--unit", "--slot" }, usage, document, unit, &slotId, options); code != exitOk)
        return code;

    // Slots count from 1 on the command line and from 0 in the arrays, so slot 2 reads index 1.
    const int mode = g_daw_indexes[NsT4a::base0 (slotId)];
    if (! NsT4a::checkModeIndex (mode))
        return fail ("slot " + juce::String (slotId) + " has no DAW mode in the file (mode " + juce::String (mode)
                         + "): the editor encodes no records for it",
                     exitFailed);

    // The unit comes first and the slot second, both from 0: unit 3, slot 2 is arrCurrMode[2][1].
    const auto& records = arrCurrMode[NsT4a::base0 (unit)][NsT4a::base0 (slotId)];
    // The number printed before each record is its position in the array, starting at 0.
    for (size_t aid = 0; aid < records.size(); ++aid)
        std::cout << aid << ": " << NsT4a::hexText (records[aid].data(), (int) records[aid].size()) << "\n";
    return exitOk;
}

// Unlike records, this does not refuse a slot without a DAW mode: its digest is printed too, with
// a note beside it.
int runDigests (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli digests FILE --unit N");
    juce::ValueTree document;
    Options options;
    int unit = 0;
    if (const int code = prepare (args, { "--unit" }, usage, document, unit, nullptr, options); code != exitOk)
        return code;

    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        // The loop counts from 0, and base1 turns that into the slot number the user knows, so s =
        // 0 prints as slot 1.
        std::cout << "slot " << NsT4a::base1 (s) << ": " << g_currDigests[NsT4a::base0 (unit)][s];
        if (! NsT4a::checkModeIndex (g_daw_indexes[s]))
            std::cout << " (no DAW mode)";
        std::cout << "\n";
    }
    const int pid = MyConf::pids[(size_t) NsT4a::base0 (unit)];
    // The call is given the product id and the command but no document, so it has to come after
    // prepare.
    std::cout << "check: " << NsT4a::hexText (NsT4a::theDigestSending (pid, NsT4a::SysExLayout::cmdDigestCheck)) << "\n";
    return exitOk;
}
} // namespace

void addEncodeCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "encode", "encode FILE --unit N [-o OUT.syx]",
                          "the SysEx the editor sends to unit N (1..8) for every slot with a DAW mode, in transfer order: "
                          "per slot nine data parts and, for the T4-A, eight text parts; then the digest store. "
                          "One message per line in hex, or all of them into a .syx file",
                          runEncode });
    commands.push_back ({ "records", "records FILE --unit N --slot S",
                          "the 252 control records of a unit's slot as the unit stores them, one line per device index",
                          runRecords });
    commands.push_back ({ "digests", "digests FILE --unit N",
                          "the digests of a unit's three slots and the digest-check message the editor sends", runDigests });
}
} // namespace cli

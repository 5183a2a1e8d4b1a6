// Subcommands on the mapping document: the factory defaults and a readable listing.

#include "CliCommon.h"

#include "link/MappingFile.h"
#include "link/protocol/SysExEncoder.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlStore.h"
#include "model/CtlValueType.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

namespace cli
{
namespace
{
// Two commands on the mapping document: defaults writes the factory mapping to a file, and show
// lists the controls of one unit's slot in one DAW mode. defaults takes the state of a freshly
// built CtlStore, while show wraps a loaded file in one to find the slot. The listing sets what is
// stored for a control beside the text the editor shows for it.
int runDefaults (const Args& args)
{
    Options options;
    juce::String error;
    // A stray positional argument is refused too, so "defaults FILE" without -o prints the usage
    // and writes nothing.
    if (! options.parse (args, { "-o" }, error) || ! options.positional.empty() || options.get ("-o") == nullptr)
        return fail (error.isNotEmpty() ? error : juce::String ("usage: t4a-rivo-cli defaults -o FILE"), exitUsage);

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (*options.get ("-o"));
    NsT4a::CtlStore store;
    const auto result = NsT4a::writeMappingFile (store.getState(), file);
    if (result.failed())
        return fail (result.getErrorMessage() + ": " + file.getFullPathName(), exitFailed);

    std::cout << "wrote the factory-default mapping to " << file.getFullPathName() << "\n";
    return exitOk;
}

// The quotes make empty names and trailing spaces visible in the listing. Quotes inside the text
// are not escaped.
juce::String quoted (const juce::String& s) { return "\"" + s + "\""; }

int runShow (const Args& args)
{
    const juce::String usage ("usage: t4a-rivo-cli show FILE [--unit N] [--slot S] [--mode M]");
    Options options;
    juce::String error;
    if (! options.parse (args, { "--unit", "--slot", "--mode" }, error) || options.positional.size() != 1)
        return fail (error.isNotEmpty() ? error + "\n" + usage : usage, exitUsage);

    // modeId 0 stands for "no --mode given" until the slot has been looked up.
    int unit = 1, slotId = 1, modeId = 0;
    if (const auto* v = options.get ("--unit"); v != nullptr && ! parseIntIn (*v, 1, MyConf::numModels, unit))
        return fail ("--unit takes a unit number 1..8", exitUsage);
    if (const auto* v = options.get ("--slot"); v != nullptr && ! parseIntIn (*v, 1, MyConf::numSlots, slotId))
        return fail ("--slot takes a slot number 1..3", exitUsage);
    if (const auto* v = options.get ("--mode"); v != nullptr && ! parseMode (*v, modeId))
        return fail ("--mode takes a DAW mode id 1..18 or its name (bitwig, cubase, pro-tools, ...)", exitUsage);

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.positional.front());
    juce::ValueTree document;
    NsT4a::RepairReport repairs;
    if (const auto result = loadMappingFileForTheRun (file, document, repairs); result.failed())
        return fail (result.getErrorMessage() + ": " + file.getFullPathName(), exitUsage);

    const NsT4a::CtlStore store (document);
    const auto slot = store.getSlot (slotId, unit);
    // An explicit --mode wins, then the slot's own DAW, then bitwig. A slot without the property
    // gives 0, which is no valid mode, and so ends at bitwig.
    if (modeId == 0)
        modeId = slot.getProperty (Tags::current, 0);
    if (! NsT4a::checkModeIndex (modeId))
        modeId = NsT4a::CtlMode::bitwig;

    // Mode ids count from 1 and children from 0. The file did load, so a missing node returns
    // exitFailed and not exitUsage.
    const auto modeNode = slot.getChild (NsT4a::base0 (modeId));
    if (! modeNode.isValid())
        return fail ("the file has no unit " + juce::String (unit) + " slot " + juce::String (slotId) + " mode "
                         + juce::String (modeId),
                     exitFailed);

    std::cout << "unit " << unit << " (" << MyConf::names[(size_t) NsT4a::base0 (unit)] << "), slot " << slotId
              << ", mode " << modeId << " (" << NsT4a::CtlMode (modeId).getName() << ")\n";

    for (int cid = 1; cid <= NsT4a::numCids; ++cid)
    {
        // node holds what is stored for the control itself and feeds the action, value, name and
        // lock columns. effective is what applies in this mode and feeds the shown text and the
        // LCD lines, so the two can differ within one row.
        const auto node = modeNode.getChild (NsT4a::base0 (cid));
        const auto effective = NsT4a::effectiveNodeInMode (modeNode, cid);
        // Padding fills up but does not cut: cid 7 becomes "  7", while a text longer than its
        // column pushes the rest of the row to the right.
        auto line = juce::String (cid).paddedLeft (' ', 3) + "  " + NsT4a::ctlTypeForCid (cid).getSlug().paddedRight (' ', 6)
                    + "  " + NsT4a::CtlValueType (node.getProperty (Tags::vtype).toString()).getSlug().paddedRight (' ', 6)
                    + "  value=" + node.getProperty (Tags::value).toString().paddedRight (' ', 3)
                    + "  name=" + quoted (node.getProperty (Tags::name).toString())
                    + "  shows=" + quoted (NsT4a::labelTextOfControl (effective, cid, NsT4a::CtlMode (modeId)));
        if (NsT4a::controlIsLcdButton (cid))
        {
            const auto lcd = NsT4a::lcdDisplayText (effective);
            // The display text holds two lines of 8 characters in a row: "Undo    Redo" prints as
            // [Undo    ][Redo]. substring stops at the end of the text, so a short one gives a
            // short or empty second part.
            line << "  lcd=[" << lcd.substring (0, 8) << "][" << lcd.substring (8, 16) << "]";
            // Absent and 0 both mean no lock, and the column is then left out.
            if (const int lockBy = node.getProperty (Tags::lockedBy, 0); lockBy != 0)
                line << "  lockBy=" << lockBy;
        }
        std::cout << line << "\n";
    }
    return exitOk;
}
} // namespace

void addModelCommands (std::vector<Subcommand>& commands)
{
    commands.push_back ({ "defaults", "defaults -o FILE", "write the factory-default mapping as a mapping file", runDefaults });
    // The defaults named in this help text are set in runShow, and the two have to change
    // together.
    commands.push_back ({ "show", "show FILE [--unit N] [--slot S] [--mode M]",
                          "list every control of a unit's slot: kind, action, value, name, editor text, LCD lines "
                          "(defaults: unit 1, slot 1, the slot's own DAW mode, bitwig when none)",
                          runShow });
}
} // namespace cli

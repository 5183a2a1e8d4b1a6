/*
 * Carries one DAW's mapping of a slot out of a document into an XML file and back. Export builds a
 * small tree around a copy of the mapping and writes it as text. Import runs in three steps:
 * parsing checks the text and fills a DawFile, planning settles which DAW's mapping is replaced or
 * refuses with a reason, and applying changes the document. Only that last step alters the
 * document, and it repeats few of the earlier checks, so it needs a file and a plan that passed
 * them.
 */
#include "DawPresetFile.h"

#include "SlotState.h"
#include "link/platform/AtomicFile.h"
#include "link/protocol/EncoderState.h"
#include "model/ControlIds.h"
#include "model/CtlStore.h"
#include "model/CtlValueType.h"
#include "model/DocumentXml.h"
#include "model/FunctionCatalogue.h"
#include "model/Indexes.h"
#include "model/MsgType.h"
#include "model/UnitModels.h"

namespace NsT4a
{
namespace
{
juce::String unitName (int unit)
{
    // A number outside the range is printed as it stands, so the message about a missing slot can
    // still name the unit asked for.
    return inRange (unit, 1, MyConf::numModels) ? juce::String (MyConf::names[(size_t) base0 (unit)]) : juce::String (unit);
}

// Fills only the slot and unit places; callers replace the DAW, protocol and kind places
// themselves.
juce::String withPlaces (const char* text, int slotId, int unit)
{
    return juce::String (text).replace ("%SLOT%", juce::String (slotId)).replace ("%UNIT%", unitName (unit));
}

juce::String dawName (const CtlMode& mode) { return mode.getName().removeCharacters ("\n"); }

juce::Result damaged (const juce::String& why) { return juce::Result::fail (juce::String (DawFileText::cannotRead) + ": " + why); }

/** The slot node, or an invalid tree when the unit or slot does not exist. */
juce::ValueTree slotOf (const juce::ValueTree& document, int unit, int slotId)
{
    if (! inRange (unit, 1, MyConf::numModels) || ! checkSlotID (slotId))
        return {};
    return CtlStore (document).getSlot (slotId, unit);
}

/** Why the file's mapping is no mapping of its DAW, or empty. */
juce::String whyNotAMapping (const juce::ValueTree& modeNode, const CtlMode& mode)
{
    // A missing id reads as 0 and a missing protocol as -1, so absent marks are compared like
    // wrong ones.
    if ((int) modeNode.getProperty (Tags::id, 0) != (int) mode || modeNode.getProperty (Tags::mode).toString() != mode.getSlug()
        || (int) modeNode.getProperty (Tags::ptcl, -1) != mod2ptcl (mode))
        return "its mapping is not marked as the mapping of " + dawName (mode) + " (id, slug, protocol)";
    // The count together with the place check below proves that every cid from 1 to numCids occurs
    // exactly once. applyDawImport relies on this when it fetches controls by position.
    if (modeNode.getNumChildren() != numCids)
        return "its mapping has " + juce::String (modeNode.getNumChildren()) + " controls, not " + juce::String (numCids);

    for (int cid = 1; cid <= numCids; ++cid)
    {
        const auto control = modeNode.getChild (base0 (cid));
        const auto where = "control " + juce::String (cid);
        if (! control.hasType (Tags::control) || (int) control.getProperty (Tags::cid, 0) != cid)
            return where + " is missing or out of its place";
        if (control.getProperty (Tags::kind).toString() != ctlTypeForCid (cid).getSlug())
            return where + " is not a " + ctlTypeForCid (cid).getSlug();
        // Without the property a control counts as unlocked. A lock is accepted only when both
        // ends are LCD buttons.
        const int lockBy = control.getProperty (Tags::lockedBy, MyConf::CidNil);
        if (lockBy != MyConf::CidNil && ! (controlIsLcdButton (cid) && controlIsLcdButton (lockBy)))
            return where + " is locked to control " + juce::String (lockBy) + ", which it cannot follow";
    }
    return {};
}
} // namespace

juce::String unitKindName (int unit)
{
    if (! inRange (unit, 1, MyConf::numModels))
        return {};
    // Units of one kind share one name, whatever their number: the first entry for a main unit,
    // the second for the others. Export stores it and planDawImport compares it.
    return MyConf::names[inRangeOfMainPidP (MyConf::pids[(size_t) base0 (unit)]) ? 0 : 1];
}

juce::Result dawFileXml (const juce::ValueTree& document, int unit, int slotId, CtlMode mode, std::string& xml)
{
    const auto slot = slotOf (document, unit, slotId);
    if (! slot.isValid())
        return juce::Result::fail (withPlaces (DawFileText::noSuchSlot, slotId, unit));
    // Must come before the mode is used as a child index below.
    if (! mode.isValid())
        return juce::Result::fail (withPlaces (DawFileText::noDawToExport, slotId, unit));

    juce::ValueTree root (DawFileTags::root);
    root.setProperty (DawFileTags::product, unitKindName (unit), nullptr);
    root.setProperty (DawFileTags::daw, mode.getSlug(), nullptr);
    root.setProperty (Tags::version, MyConf::confVersion, nullptr);
    // A tree node has one parent only, so a copy is appended; the node itself would be taken out
    // of the document.
    root.appendChild (slot.getChild (base0 (mode)).createCopy(), nullptr);
    xml = documentToXml (root, XmlLayout::file);
    return juce::Result::ok();
}

juce::Result exportDaw (const juce::ValueTree& document, int unit, int slotId, CtlMode mode, const juce::File& file)
{
    std::string xml;
    if (auto result = dawFileXml (document, unit, slotId, mode, xml); result.failed())
        return result;
    // The text is complete before the file is touched, so a refused export leaves an existing file
    // alone.
    const bool written = writeFileAtomically (file, [&xml] (juce::OutputStream& out) { return out.write (xml.data(), xml.size()); });
    return written ? juce::Result::ok() : juce::Result::fail (DawFileText::cannotWrite);
}

// The result is filled in only after the last check, so on failure the caller's DawFile stays as
// it was.
juce::Result parseDawFile (std::string& text, DawFile& file)
{
    juce::ValueTree root;
    juce::String why;
    if (! parseDocumentXml (text, DawFileTags::root.toString().toRawUTF8(), root, why))
        return damaged (why);

    // Only its presence is checked here, because the receiving unit is not known until
    // planDawImport.
    const auto product = root.getProperty (DawFileTags::product).toString();
    if (product.isEmpty())
        return damaged ("it names no product");
    const auto slug = root.getProperty (DawFileTags::daw).toString();
    const CtlMode mode (CtlMode::typeForSlug (slug));
    if (! mode.isValid())
        return damaged (slug.isEmpty() ? juce::String ("it names no DAW") : "it names an unknown DAW, \"" + slug + "\"");
    const auto version = root.getProperty (Tags::version).toString();
    // The match is exact: older and newer versions are both refused, and nothing is converted.
    if (version != MyConf::confVersion)
        return damaged ("it was written for document version \"" + version + "\"; this editor reads "
                        + MyConf::confVersion);
    if (root.getNumChildren() != 1 || ! root.getChild (0).hasType (Tags::mode))
        return damaged ("it should hold one mapping and holds " + juce::String (root.getNumChildren()) + " elements");

    const auto modeNode = root.getChild (0);
    if (const auto wrong = whyNotAMapping (modeNode, mode); wrong.isNotEmpty())
        return damaged (wrong);

    file.product = product;
    file.mode = mode;
    file.modeNode = modeNode;
    return juce::Result::ok();
}

juce::Result readDawFile (const juce::File& source, DawFile& file)
{
    std::string text;
    if (! readWholeFile (source, text))
        return damaged (source.existsAsFile() ? "the file could not be read" : "there is no such file");
    if (text.empty())
        return damaged ("the file is empty");
    return parseDawFile (text, file);
}

// Reads the document without changing it, and sets the plan only on success.
juce::Result planDawImport (const juce::ValueTree& document, const DawFile& file, int unit, int slotId,
                            CtlMode requested, DawImport& plan)
{
    const auto slot = slotOf (document, unit, slotId);
    if (! slot.isValid())
        return juce::Result::fail (withPlaces (DawFileText::noSuchSlot, slotId, unit));
    if (file.product != unitKindName (unit))
        return juce::Result::fail (withPlaces (DawFileText::otherKind, slotId, unit).replace ("%KIND%", file.product));

    const CtlMode running ((int) slot.getProperty (Tags::current, 0));
    // The DAW asked for wins, then the one the slot runs, then the file's own. With no request, a
    // file of mode 5 goes to mode 3 in a slot running 3 (otherDaw is set), but to mode 5 in a slot
    // without a DAW (givesSlotItsDaw is set).
    const CtlMode target = requested.isValid() ? requested : running.isValid() ? running : file.mode;
    if (target.isMack() != file.mode.isMack())
        return juce::Result::fail (juce::String (DawFileText::otherProtocol)
                                       .replace ("%PROTO2%", target.getProtocolName())
                                       .replace ("%PROTO%", file.mode.getProtocolName())
                                       .replace ("%DAW2%", dawName (target))
                                       .replace ("%DAW%", dawName (file.mode)));

    plan = DawImport();
    plan.unit = unit;
    plan.slotId = slotId;
    plan.target = target;
    // Depends on the slot alone: importing into a requested DAW leaves a slot that already runs
    // another one on it.
    plan.givesSlotItsDaw = ! running.isValid();
    plan.otherDaw = target != file.mode;
    return juce::Result::ok();
}

juce::String otherDawText (const DawFile& file, const DawImport& plan)
{
    return withPlaces (DawFileText::otherDaw, plan.slotId, plan.unit).replace ("%DAW2%", dawName (plan.target))
        .replace ("%DAW%", dawName (file.mode));
}

void applyDawImport (const juce::ValueTree& document, const DawFile& file, const DawImport& plan, juce::UndoManager* um)
{
    auto slot = slotOf (document, plan.unit, plan.slotId);
    // Mappings stand in mode order, so mode 5 is child 4.
    const int position = base0 (plan.target);
    const auto targetNode = slot.getChild (position);
    if (! targetNode.isValid() || ! file.modeNode.isValid())
        return;

    // The file's controls under the target's own mode properties (id, slug, protocol).
    auto fresh = file.modeNode.createCopy();
    // Replaces all properties of the node but leaves its children, the file's controls. No undo
    // manager is needed, as the copy is not in the document yet.
    fresh.copyPropertiesFrom (targetNode, nullptr);

    const int noteNibble = MsgType (MsgType::note).getTypeValue();
    for (int cid = 1; cid <= numCids; ++cid)
    {
        auto control = fresh.getChild (base0 (cid));
        // Buttons that are constant under the target DAW keep the target's present assignment
        // instead of the file's.
        if (controlIsHuiConstButton (cid, plan.target))
        {
            copyValueTreeOfControl (targetNode.getChild (base0 (cid)), control);
            continue;
        }
        // Renaming concerns only functions brought to another DAW, and never a name marked as the
        // user's own.
        if (plan.target == file.mode || CtlValueType (control.getProperty (Tags::vtype).toString()) != CtlValueType::func
            || (bool) control.getProperty (Tags::diyNameQ, false))
            continue;
        const int function = control.getProperty (Tags::value, 0);
        // The same function number can have another name in the target DAW. The name is exchanged
        // only if it equals the file DAW's catalogue name; a differing text is kept.
        if (control.getProperty (Tags::name).toString() == Defa::getNamedFuncForMidi (file.mode, noteNibble, function).trim())
            control.setProperty (Tags::name, Defa::getNamedFuncForMidi (plan.target, noteNibble, function).trim(), nullptr);
    }

    // The new mapping goes back to the same position, because mappings are found by index. Both
    // steps use the caller's undo manager; with null they cannot be undone.
    slot.removeChild (position, um);
    slot.addChild (fresh, position, um);
    if (plan.givesSlotItsDaw)
        setSlotDaw (document, base0 (plan.slotId), plan.target, um);
    bChged[base0 (plan.slotId)] = true;
}
} // namespace NsT4a

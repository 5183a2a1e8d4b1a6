/*
 * Turns a decoded SysEx dump back into controls of the mapping document by trial encoding. For
 * each slot present, importSysExDump sets the DAW and the slot-send row, then passes the dumped
 * records to importSlot. There candidatesFor guesses from a record's bytes which actions may have
 * made it; each guess goes into a blank copy of the control and is encoded over the DAW's default
 * record, until one gives the dumped record back. On the T4-A's LCD buttons a name must also
 * reproduce the display text. The outcome is kept in one ImportedSlot per slot, from which
 * ImportReport builds its lines for the user.
 */
#include "link/SysExImport.h"

#include "link/SlotState.h"
#include "link/protocol/SysExEncoder.h"
#include "model/ControlIds.h"
#include "model/CtlStore.h"
#include "model/CtlValueType.h"
#include "model/FunctionCatalogue.h"
#include "model/Indexes.h"
#include "model/MsgType.h"
#include "model/TextFormat.h"
#include "model/UnitModels.h"

#include <algorithm>
#include <functional>

namespace NsT4a
{
namespace
{
namespace L = SysExLayout;
namespace F = RecordFormat;

/** An action that may have given a record: how to write it into a control, and the
    name it carries when nothing else tells the name. */
struct Candidate
{
    // Gets a control already cleared by emptied and sets just the properties of its action. It
    // runs after candidatesFor has returned, so the lambdas must capture by value.
    std::function<void (juce::ValueTree&)> write;
    // Stays empty for hotkeys, the mouse wheel and plain MIDI messages, whose records tell no
    // name.
    juce::String name;
    bool catalogueName = false; // the name is the function's name in the DAW's catalogue
};

void setSlug (juce::ValueTree& control, int valueType)
{
    control.setProperty (Tags::vtype, CtlValueType::slugForType (valueType), nullptr);
}

/** A copy of the control with no action, no link and no strokes. */
juce::ValueTree emptied (const juce::ValueTree& control)
{
    // A detached deep copy, so a guess that fails leaves no trace in the document.
    auto trial = control.createCopy();
    clearProps (trial);
    trial.setProperty (Tags::lockedBy, MyConf::CidNil, nullptr);
    trial.setProperty (Tags::diyNameQ, 0, nullptr);
    setStrokesFromRecord (trial, Record {});
    return trial;
}

/** A function or HUI action from a HUI record, as the function page writes it. */
Candidate huiCandidate (int function, F::HuiNumbers numbers, int kind, int valueType)
{
    // The lookup uses the Pro Tools catalogue even when a Mackie slot tries a HUI action. Trimming
    // turns a blank catalogue name into an empty one, which importSlot does not count as a
    // catalogue name.
    const auto name = Defa::getNamedFuncForMidi (CtlMode::proTools, kind, function).trim();
    return { [=] (juce::ValueTree& c) {
                setSlug (c, valueType);
                c.setProperty (Tags::value, function, nullptr);
                c.setProperty (Tags::v1, numbers.first, nullptr);
                c.setProperty (Tags::v2, numbers.second, nullptr);
            },
             name, true };
}

/** The actions that may have given the record, the likeliest first. */
std::vector<Candidate> candidatesFor (const Record& r, int cid, const CtlMode& mode)
{
    const int kind = ctlTypeForCid (cid).getType();
    const int cls = F::classOf (r);
    std::vector<Candidate> candidates;

    // The record's class limits the guesses: a hotkey or wheel record gets one action plus the
    // final fallback, other records get the function, HUI and MIDI readings.
    if (cls == RecordClass::hotkey)
    {
        candidates.push_back ({ [r] (juce::ValueTree& c) {
                                   setSlug (c, CtlValueType::hotkey);
                                   setStrokesFromRecord (c, r);
                               },
                                {} });
    }
    else if (cls == RecordClass::mouseWheel)
    {
        // Byte 3 is 1 for wheel up; any other value is tried as wheel down, and importSlot drops
        // the guess if it does not encode to the same record.
        const auto wheel = juce::String (r[3] == 1 ? StrWheelUp : StrWheelDown);
        candidates.push_back ({ [wheel] (juce::ValueTree& c) {
                                   setSlug (c, CtlValueType::mouse);
                                   c.setProperty (Tags::keyname, wheel, nullptr);
                               },
                                {} });
    }
    else
    {
        // Byte 2 serves both as the number of a Mackie function and, further down, as the value of
        // a plain MIDI message, so one record can fit both readings.
        const int value = r[2];
        const auto huiNumbers = F::huiNumbersOf (r, kind);
        const int huiFunction = v1v2toFnIndex (huiNumbers.first, huiNumbers.second);
        const Candidate mackieFunction { [value] (juce::ValueTree& c) {
                                            setSlug (c, CtlValueType::func);
                                            c.setProperty (Tags::value, value, nullptr);
                                        },
                                         Defa::getNamedFuncForMidi (mode, MsgType (MsgType::note).getTypeValue(), value).trim(),
                                         true };
        const bool knob = kind == CtlType::knob;
        // The low four bits of byte 1 count the channel from 0, the property counts from 1: 0x93
        // gives 3 and is stored as 4. The rotation is 2 for a reversed record, otherwise 1 on a
        // knob and 0 on other controls.
        const Candidate midi { [r, knob] (juce::ValueTree& c) {
                                  setSlug (c, CtlValueType::midi);
                                  c.setProperty (Tags::type, MsgType (tyva2index (F::lowOf (r))).getSlug(), nullptr);
                                  c.setProperty (Tags::chan, (r[1] & 0x0F) + 1, nullptr);
                                  c.setProperty (Tags::msgValue, (int) r[2], nullptr);
                                  c.setProperty (Tags::rota, (r[6] & F::reversedRotation) != 0 ? 2 : (knob ? 1 : 0), nullptr);
                              },
                               {} };

        // Order decides here, because several actions can encode to the same record and importSlot
        // prefers the earlier one. With the function ahead of plain MIDI, a record that fits both
        // comes back as a named function.
        if (mode.isMack())
        {
            candidates.push_back (mackieFunction);
            candidates.push_back (midi);
            candidates.push_back (huiCandidate (huiFunction, huiNumbers, kind, CtlValueType::hui));
        }
        else
        {
            // The function page gives a HUI button a function, a HUI fader or knob a HUI action.
            const bool button = kind == CtlType::button;
            // Both readings are tried on every kind of control; the second one counts only when
            // the first does not give the record or, on an LCD button, the display text.
            candidates.push_back (huiCandidate (huiFunction, huiNumbers, kind, button ? CtlValueType::func : CtlValueType::hui));
            candidates.push_back (huiCandidate (huiFunction, huiNumbers, kind, button ? CtlValueType::hui : CtlValueType::func));
            candidates.push_back (midi);
        }
        // A HUI button function without a zone/port pair sends the DAW's default bytes.
        candidates.push_back (huiCandidate (0, { -1, -1 }, kind, mode.isMack() ? CtlValueType::hui : CtlValueType::func));
        // The null type is a value type of its own, tried before the "nil" fallback, so it wins
        // when both give the record.
        candidates.push_back ({ [] (juce::ValueTree& c) { setSlug (c, CtlValueType::null); }, {} });
    }

    // Last: no action of its own, so the DAW's default record stays.
    candidates.push_back ({ [] (juce::ValueTree& c) { c.setProperty (Tags::vtype, "nil", nullptr); }, {} });
    // The list is never empty, since the fallback is added for every class of record.
    return candidates;
}

/** The record the encoder writes, byte 6 aside where the slot-send row goes. */
bool sameRecord (const Record& a, const Record& b, int aid)
{
    // On the slot-send indexes byte 6 also carries the row, which importSysExDump reads
    // separately, so it must not decide about the action. An index outside that range, such as the
    // -1 passed for records without a control, has bytes 0 to 6 compared.
    const int last = inRange (aid, L::firstSlotSendAid, L::lastSlotSendAid) ? 5 : 6;
    for (int i = 0; i <= last; ++i)
        if (a[(size_t) i] != b[(size_t) i])
            return false;
    return true;
}

/** Names that may have given a display text, the likeliest first: the action's own,
    none, the text read as one or two centred lines, the text as it stands, and the
    text as the start of a longer name that the display cut. */
juce::StringArray namesForText (const juce::String& ownName, const juce::String& text)
{
    // With lines of 8 characters, "Play" padded to 8 and followed by "Stop" splits into "Play" and
    // "Stop", and the joined name tried below is "Play Stop".
    const auto line1 = text.substring (0, L::textLength / 2).trim();
    const auto line2 = text.substring (L::textLength / 2).trim();
    juce::StringArray names;
    // The action's own name goes first, so a catalogue name that already gives the display text is
    // kept.
    names.add (ownName);
    names.add ({});
    if (line2.isEmpty())
        names.add (line1);
    names.add (line1 + " " + line2);
    names.add (text.trimEnd());
    names.add (text.trim());
    names.add (text);
    names.add (text + " ");
    // Duplicates are found with case respected and the first one stays, so the order of likelihood
    // survives.
    names.removeDuplicates (false);
    return names;
}

// Joins consecutive ids into ranges: 1, 2, 3, 7 becomes "1-3, 7". The ids must be in ascending
// order, as the loops of importSlot add them; an empty list gives an empty text.
juce::String cidList (const juce::Array<int>& ids)
{
    juce::StringArray parts;
    for (int i = 0; i < ids.size();)
    {
        int j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        parts.add (j == i ? juce::String (ids[i]) : juce::String (ids[i]) + "-" + juce::String (ids[j]));
        i = j + 1;
    }
    return parts.joinIntoString (", ");
}

juce::String slotTitle (const ImportedSlot& slot)
{
    return "slot " + juce::String (base1 (slot.slotIndex)) + " (" + CtlMode (slot.mode).getName() + ")";
}

// Finds an action for every control of one slot and DAW, and counts the results in report.
// modeNode is a handle to shared data, so writing to its children changes the document itself. The
// master flag must be set only when the dump has display texts, because these are read for LCD
// buttons as soon as it is true.
void importSlot (const DumpedSlot& dumped, int slotIndex, bool master, juce::ValueTree modeNode, ImportedSlot& report)
{
    const CtlMode mode (dumped.mode);
    const auto defaults = defaultRecordsOfSlot (mode, slotIndex);

    // Marks the device indexes reached through a control; the loop at the end checks the ones left
    // unmarked against the defaults.
    std::vector<bool> hasControl ((size_t) L::numRecords, false);
    for (int cid = 1; cid <= numCids; ++cid)
    {
        // A negative index means the control has no record in the dump; it stays as it is and is
        // not reported.
        const int aid = cid2aid (cid);
        if (aid < 0)
            continue;
        hasControl[(size_t) aid] = true;

        auto control = modeNode.getChild (base0 (cid));
        const auto& target = dumped.records[(size_t) aid];
        const bool withText = master && controlIsLcdButton (cid);
        // The conditional yields a temporary string, which this reference keeps alive for the rest
        // of the loop pass.
        const auto& entry = withText ? dumped.texts.getReference (aid) : juce::String();

        // An invalid tree means that no candidate has given the record so far.
        juce::ValueTree chosen;
        bool textMatched = false, fromCatalogue = false;
        for (const auto& candidate : candidatesFor (target, cid, mode))
        {
            auto trial = emptied (control);
            candidate.write (trial);
            trial.setProperty (Tags::name, candidate.name, nullptr);

            // Each candidate starts from a fresh copy of the default, so bytes written for a
            // rejected guess cannot leak into the next comparison.
            auto record = defaults[(size_t) aid];
            encodeRecord (record, trial, cid, cid, slotIndex, mode);
            if (! sameRecord (record, target, aid))
                continue;

            // Without a display the record alone decides, and the first candidate that gives it
            // ends the search.
            if (! withText)
            {
                chosen = trial;
                fromCatalogue = candidate.catalogueName && candidate.name.isNotEmpty();
                break;
            }

            // The entry's first character is not part of the name's text and is cut off for the
            // guesses, but the comparison below covers the whole entry.
            for (const auto& name : namesForText (candidate.name, entry.substring (1)))
            {
                trial.setProperty (Tags::name, name, nullptr);
                if (lcdTextEntry (trial) == entry)
                {
                    // A HUI action shows its own name only when it is not the catalogue's.
                    if (CtlValueType (trial.getProperty (Tags::vtype).toString()) == CtlValueType::hui && name != candidate.name)
                        trial.setProperty (Tags::diyNameQ, 1, nullptr);
                    textMatched = true;
                    break;
                }
            }
            // When no name fits, the search goes on: the first candidate with the right record is
            // held with its own name put back, and a later one that fits both record and text
            // still replaces it.
            if (textMatched)
            {
                chosen = trial;
                break;
            }
            if (! chosen.isValid())
                chosen = trial.setProperty (Tags::name, candidate.name, nullptr);
        }

        // The control keeps its old action and name, and is left out of the count of imported
        // controls.
        if (! chosen.isValid())
        {
            report.notExpressed.add (cid);
            continue;
        }

        // Must be read before the copy below, which overwrites the link with the trial's empty
        // one.
        if ((int) control.getProperty (Tags::lockedBy, MyConf::CidNil) != MyConf::CidNil)
            report.unlinked.add (cid);
        // Also removes properties that the chosen trial lacks, so nothing of the old action's
        // properties remains.
        control.copyPropertiesFrom (chosen, nullptr);
        ++report.controls;

        if (withText)
        {
            if (textMatched)
                ++report.namedFromDisplay;
            else
                report.textNotMatched.add (cid);
        }
        else if (fromCatalogue)
            ++report.namedFromCatalogue;
        else
            ++report.unnamed;
    }

    // Device indexes without a control always carry the DAW's own record.
    for (int aid = 0; aid < L::numRecords; ++aid)
        if (! hasControl[(size_t) aid] && ! sameRecord (defaults[(size_t) aid], dumped.records[(size_t) aid], -1))
            report.fixedDiffers.add (aid);
}
} // namespace

juce::Result readSysExDump (const juce::File& file, SysExDump& dump)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("no such file: " + file.getFullPathName());
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return juce::Result::fail ("could not read " + file.getFullPathName());
    // The decoder's reason is passed on behind the file's path, so the user sees which file was
    // refused and why.
    if (const auto result = decodeSysExDump (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize(), dump); result.failed())
        return juce::Result::fail (file.getFullPathName() + ": refused: " + result.getErrorMessage());
    return juce::Result::ok();
}

int unitOfDump (const SysExDump& dump) noexcept
{
    return dump.isMaster() ? defaBase : defaBase + 1;
}

bool unitFitsDump (const SysExDump& dump, int unit) noexcept
{
    return dump.isMaster() ? unit == defaBase : inRange (unit, defaBase + 1, MyConf::numModels);
}

// The document is passed by value but shares its data with the caller's tree, so the edits reach
// it. The unit is taken as given; unitFitsDump is the test to make beforehand.
ImportReport importSysExDump (const SysExDump& dump, juce::ValueTree document, int unit)
{
    ImportReport report;
    report.unit = unit;
    const CtlStore store (document);

    for (int s = 0; s < MyConf::numSlots; ++s)
    {
        const auto& dumped = dump.slots[(size_t) s];
        // A slot missing from the dump leaves the document's slot untouched and gets no entry in
        // the report, so report.slots must be searched by slotIndex and not indexed by slot.
        if (! dumped.present)
            continue;

        ImportedSlot slot;
        slot.slotIndex = s;
        slot.mode = dumped.mode;

        setSlotDaw (document, s, dumped.mode, nullptr);

        // The slot-send row rides in byte 6 of the transport records.
        slot.sendBits = dumped.records[(size_t) L::firstSlotSendAid][6] & 0x07;
        // Each of these records carries the same three bits; a difference is only noted, and the
        // first record's row is used.
        for (int aid = L::firstSlotSendAid; aid <= L::lastSlotSendAid; ++aid)
            slot.sendRowsDiffer = slot.sendRowsDiffer || (dumped.records[(size_t) aid][6] & 0x07) != slot.sendBits;
        // Bit c stands for column c: a row of 5, binary 101, switches on columns 0 and 2 and
        // switches off column 1.
        for (int column = 0; column < MyConf::numSlots; ++column)
            setSlotSendFlag (document, s, column, (slot.sendBits >> column) & 1, nullptr);

        // Display texts count only when a T4-A dump goes into the T4-A's own unit; in any other
        // case names come from the candidates alone.
        importSlot (dumped, s, dump.isMaster() && unit == defaBase, store.getSlot (base1 (s), unit).getChild (base0 (dumped.mode)), slot);
        report.slots.push_back (slot);
    }
    return report;
}

juce::StringArray ImportReport::restored() const
{
    juce::StringArray lines;
    for (const auto& slot : slots)
    {
        juce::StringArray row;
        // Columns are printed from bit 0 upwards, so a row of 6, binary 110, begins with "0 1 1".
        for (int column = 0; column < MyConf::numSlots; ++column)
            row.add (juce::String ((slot.sendBits >> column) & 1));
        lines.add (slotTitle (slot) + ": " + juce::String (slot.controls) + " controls"
                   + (slot.namedFromDisplay > 0 ? ", " + juce::String (slot.namedFromDisplay) + " LCD names" : juce::String())
                   + ", slot-send row " + row.joinIntoString (" "));
    }
    return lines;
}

// The general losses come first and depend on the unit alone, apart from the absent slots; the
// details per slot follow and appear only where something was lost.
juce::StringArray ImportReport::notInDump() const
{
    juce::StringArray lines;
    const bool master = unit == defaBase;

    if (! master)
        lines.add ("which extender the dump came from: every T4-B is addressed as 0x808; it was put into unit "
                   + juce::String (unit) + " (" + MyConf::names[(size_t) base0 (unit)] + ")");

    // With slots 1 and 3 in the dump, this collects "2" and the line below begins with "slot 2,
    // and".
    juce::StringArray absent;
    for (int s = 0; s < MyConf::numSlots; ++s)
        if (std::none_of (slots.begin(), slots.end(), [s] (const ImportedSlot& slot) { return slot.slotIndex == s; }))
            absent.add (juce::String (base1 (s)));
    lines.add ((absent.isEmpty() ? juce::String() : "slot " + absent.joinIntoString (", ") + ", and ")
               + "the mappings of each slot's other 17 DAW modes: a dump carries a slot's current DAW only; "
                 "these stay as the starting document has them");

    lines.add (juce::String (master ? "names of controls without a display (all but the 80 LCD buttons)"
                                    : "names of all controls (a T4-B has no display texts)")
               + ": a record holds a function's number, not its name; functions get the name the DAW's catalogue "
                 "gives that number, other actions no name");
    // These two counts cover controls without a display; LCD buttons are counted in restored or
    // listed under the unmatched texts.
    for (const auto& slot : slots)
        lines.add ("  " + slotTitle (slot) + ": " + juce::String (slot.namedFromCatalogue) + " function names from the catalogue, "
                   + juce::String (slot.unnamed) + " controls left without a name");

    if (master)
        lines.add ("LCD button names as typed: a name comes back as the display shows it, 16 characters in two "
                   "lines of 8; a longer name is cut and its own spacing is the display's");

    lines.add ("links between controls (\"lockBy\"): each control gets its own copy of the action it sends");
    lines.add ("MIDI settings the record does not hold: a knob's rotation pattern unless it is reversed (\"rotate\" 2), "
               "and the zone and port of a user-defined HUI button (its record is the DAW's default)");

    // Each list is checked for content first, so a slot that came over completely adds no line
    // here.
    for (const auto& slot : slots)
    {
        const auto title = "  " + slotTitle (slot) + ": ";
        if (! slot.unlinked.isEmpty())
            lines.add (title + "links dropped from cids " + cidList (slot.unlinked));
        if (! slot.notExpressed.isEmpty())
            lines.add (title + "records that no action gives, controls kept as they were: cids " + cidList (slot.notExpressed));
        if (! slot.textNotMatched.isEmpty())
            lines.add (title + "display texts that no name gives, names left as the action's own: cids " + cidList (slot.textNotMatched));
        if (! slot.fixedDiffers.isEmpty())
            lines.add (title + "records without a control that differ from the DAW's own (the editor always sends its own): "
                       "device indexes " + cidList (slot.fixedDiffers));
        if (slot.sendRowsDiffer)
            lines.add (title + "the slot-send records disagree; the first one's row was taken");
    }
    return lines;
}
} // namespace NsT4a

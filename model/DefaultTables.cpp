/*
 * Turns the textual listings of each DAW into tables of binary records, one record per device
 * index, together with the labels of the default hotkeys. The public functions all read one object
 * that is built on the first call and never changed afterwards. For each listing a parser splits
 * the text into items, expands each item into entries and stores them by device index, then adds
 * the fixed records. A counter per device index runs through these steps, so that gaps and double
 * assignments show up at the end. Errors stop nothing: they are collected as text, and the item
 * concerned is skipped.
 */
#include "DefaultTables.h"

#include "DefaultListings.h"
#include "FunctionCatalogue.h"
#include "KeyNames.h"
#include "MsgType.h"

#include <string>
#include <vector>

namespace NsT4a
{
namespace
{
const std::string enDash = "\xE2\x80\x93"; // ranges: "1–6"
const std::string emDash = "\xE2\x80\x94"; // nothing: "—"

std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (' ');
    if (first == std::string::npos)
        return {};
    return s.substr (first, s.find_last_not_of (' ') - first + 1);
}

// Gives at least one part: text without the separator comes back whole, and empty text gives one
// empty part. Callers rely on this when they take the first or last part unchecked.
std::vector<std::string> splitBy (const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (auto pos = text.find (separator); pos != std::string::npos; pos = text.find (separator, start))
    {
        parts.push_back (text.substr (start, pos - start));
        start = pos + separator.size();
    }
    parts.push_back (text.substr (start));
    return parts;
}

// Succeeds only when the whole text is a number: "12x" fails because stoi uses 2 of its 3
// characters. The exceptions stoi throws for text without digits or a value too large for int
// become false as well.
bool parseNumber (const std::string& text, int& result, int base = 10)
{
    if (text.empty())
        return false;
    size_t used = 0;
    try
    {
        result = std::stoi (text, &used, base);
    }
    catch (...)
    {
        return false;
    }
    return used == text.size();
}

/** "a" or "a–b", optionally with a letter prefix repeated after the dash ("N0–N7"). */
bool parseRange (const std::string& text, const std::string& prefix, int& first, int& last)
{
    auto parts = splitBy (text, enDash);
    // A single number is a range of one, so last is copied from first inside the return
    // expression.
    if (parts.size() == 1)
        return parseNumber (parts[0], first) && ((last = first), true);
    if (parts.size() != 2)
        return false;
    // The caller has already cut the prefix before the first number; only the one after the dash
    // is left. "N0–N7" arrives as "0–N7" and "N40–45" as "40–45", and both parse.
    if (! prefix.empty() && parts[1].rfind (prefix, 0) == 0)
        parts[1] = parts[1].substr (prefix.size());
    return parseNumber (parts[0], first) && parseNumber (parts[1], last) && first <= last;
}

struct Entry
{
    Record record {};
    juce::String label; // hotkey label
    bool isHotkey = false;
};

namespace F = RecordFormat;

constexpr int huiClass = 2;

int nibbleOf (int msgType) { return MsgType (msgType).getTypeValue(); }

Record midiRecord (int recordClass, int msgType, int channel, int value, bool knobLike)
{
    Record record {};
    F::writeMidi (record, recordClass, nibbleOf (msgType), channel, value, knobLike);
    return record;
}

Record nothingRecord (int recordClass)
{
    Record record {};
    F::writeNothing (record, recordClass);
    return record;
}

// Keeps references to the listing and the problem list, so both must outlive the parser.
class ListingParser
{
public:
    ListingParser (const DawListing& listing, juce::StringArray& problemList)
        : daw (listing), problems (problemList) {}

    /** Expands one action ("N40–45", "hotkey ctrl+S \"Save\"", ...) into its entries. */
    bool expand (const std::string& action, std::vector<Entry>& out)
    {
        // Must come before the quote test below: in a hotkey the quoted text is a label to keep,
        // in other actions it is dropped.
        if (action.rfind ("hotkey ", 0) == 0)
            return expandHotkey (action.substr (7), out);
        if (action == emDash)
            return out.push_back ({ nothingRecord (RecordClass::nothing) }), true;
        if (const auto quote = action.find (" \""); quote != std::string::npos)
            return expand (action.substr (0, quote), out); // the name such a function gets, for the reader

        int first = 0, last = 0;
        // Fills first and last as a side effect. If the rest is no valid range the branch is not
        // taken, and the action ends as unreadable unless a later test accepts it.
        const auto range = [&] (const std::string& prefix) {
            return parseRange (action.substr (prefix.size()), prefix, first, last);
        };

        if (action.rfind ("hui-knob", 0) == 0 && range ("hui-knob"))
        {
            for (int i = first; i <= last; ++i)
            {
                Record record {};
                F::writeHuiHead (record, huiClass);
                F::writeHuiKnob (record, i);
                out.push_back ({ record });
            }
            return true;
        }
        if (action.rfind ("hui-fader", 0) == 0 && range ("hui-fader"))
        {
            for (int i = first; i <= last; ++i)
            {
                Record record {};
                F::writeHuiHead (record, huiClass);
                F::writeHuiFader (record, i);
                out.push_back ({ record });
            }
            return true;
        }
        if (action.rfind ("pitch", 0) == 0 && range ("pitch"))
        {
            // Listings count pitch channels from 1, records from 0: "pitch1–3" gives channels 0, 1
            // and 2.
            for (int channel = first; channel <= last; ++channel)
                out.push_back ({ midiRecord (daw.classNibble, MsgType::pitch, channel - 1, 0, false) });
            return true;
        }
        if (action.rfind ("cc", 0) == 0 && range ("cc"))
        {
            for (int controller = first; controller <= last; ++controller)
                out.push_back ({ midiRecord (daw.classNibble, MsgType::cc, 0, controller, true) });
            return true;
        }
        if (action.rfind ("N", 0) == 0 && range ("N"))
        {
            for (int note = first; note <= last; ++note)
                out.push_back ({ midiRecord (daw.classNibble, MsgType::note, 0, note, false) });
            return true;
        }
        if (action.rfind ("H", 0) == 0)
        {
            auto entry = action;
            int cls = huiClass;
            const std::string onClass0 = " on class 0";
            // The suffix has to go before the range is parsed, since parseNumber rejects trailing
            // text. It applies to the whole range.
            if (entry.size() > onClass0.size() && entry.compare (entry.size() - onClass0.size(), onClass0.size(), onClass0) == 0)
            {
                entry = entry.substr (0, entry.size() - onClass0.size());
                cls = 0;
            }
            if (parseRange (entry.substr (1), "H", first, last) && last < numHuiButtonFuncs)
            {
                for (int index = first; index <= last; ++index)
                {
                    const auto pair = PtBtnValuePair[(size_t) index];
                    auto record = nothingRecord (cls);
                    // A negative zone marks a function without a button; its record stays the
                    // "nothing" record of the chosen class, and the entry still counts towards the
                    // range.
                    if (pair.zone >= 0)
                    {
                        F::writeHuiHead (record, cls);
                        F::writeHuiButton (record, pair.zone, pair.port);
                    }
                    out.push_back ({ record });
                }
                return true;
            }
        }
        return false;
    }

    /** "ctrl+shift+S \"Save As\"", "+ \"Zoom In\"", "numpad -", ... */
    bool expandHotkey (const std::string& text, std::vector<Entry>& out)
    {
        Entry entry;
        entry.isHotkey = true;

        auto combo = text;
        const auto quote = text.find ('"');
        if (quote != std::string::npos)
        {
            // Searching from the end lets a label contain quotes itself. If both searches find the
            // same quote, the label was never closed.
            const auto close = text.rfind ('"');
            if (close == quote)
                return false;
            entry.label = juce::String::fromUTF8 (text.c_str() + quote + 1, (int) (close - quote - 1));
            combo = text.substr (0, quote);
        }
        combo = trimmed (combo);

        int modifiers = 0;
        std::string keyName = combo;
        // A lone "+" is the plus key. Splitting it would give two empty words and no key name.
        if (combo != "+")
        {
            const auto words = splitBy (combo, "+");
            // The last word is the key and all before it are modifiers: "ctrl+shift+S" sets two
            // bits and leaves "S". An unknown modifier rejects the entry.
            keyName = words.back();
            for (size_t i = 0; i + 1 < words.size(); ++i)
            {
                if (words[i] == "ctrl") modifiers |= F::ctrlBit;
                else if (words[i] == "shift") modifiers |= F::shiftBit;
                else if (words[i] == "alt") modifiers |= F::altBit;
                else if (words[i] == "cmd") modifiers |= F::cmdBit;
                else return false;
            }
        }
        if (keyName == "backquote")
            keyName = "`";

        const auto key = usbKeyCodeForName (juce::String::fromUTF8 (keyName.c_str()));
        if (key <= 0)
            return false;

        F::writeHotkey (entry.record, { modifiers, 0, 0 }, { key, 0, 0 });
        out.push_back (entry);
        return true;
    }

    /** Applies a listing to the table; overriding allows entries that replace earlier ones. */
    void apply (const char* listing, RecordTable& table, std::array<int, numCids>& setCount,
                std::array<juce::String, numModes * 64>& labels, bool overriding)
    {
        if (listing == nullptr)
            return;

        for (const auto& rawItem : splitBy (listing, "; "))
        {
            const auto item = trimmed (rawItem);
            const auto space = item.find (' ');
            int firstCid = 0, lastCid = 0;
            if (space == std::string::npos || ! parseRange (item.substr (0, space), {}, firstCid, lastCid))
            {
                problem ("cannot read \"" + item + "\"");
                continue;
            }

            const auto actions = item.substr (space + 1);
            std::vector<Entry> entries;
            bool ok = true;
            // A hotkey action is taken whole, so a comma in its key or label does not split it.
            // Other actions may be a list, whose entries are joined in order.
            if (actions.rfind ("hotkey ", 0) == 0)
                ok = expand (actions, entries);
            else
                for (const auto& action : splitBy (actions, ", "))
                    ok = ok && expand (trimmed (action), entries);

            const auto count = lastCid - firstCid + 1;
            // One entry given for several controls is repeated: "17–20 —" has a count of 20 - 17 +
            // 1 = 4 and gets four equal records.
            if (ok && entries.size() == 1 && count > 1)
                entries.resize ((size_t) count, entries.front());
            // Nothing of the item has been stored yet, so a mismatch in number leaves the table
            // and the counts as they were.
            if (! ok || (int) entries.size() != count)
            {
                problem ("cannot read \"" + item + "\"");
                continue;
            }

            for (int cid = firstCid; cid <= lastCid; ++cid)
            {
                const auto& entry = entries[(size_t) (cid - firstCid)];
                const auto aid = cid2aid (cid);
                if (aid < 0)
                {
                    problem ("cid " + std::to_string (cid) + " has no device index");
                    continue;
                }
                table[(size_t) aid] = entry.record;
                // An override resets the count to 1 instead of adding, because the final check
                // demands exactly one assignment per device index.
                setCount[(size_t) aid] = overriding ? 1 : setCount[(size_t) aid] + 1;

                if (entry.label.isNotEmpty())
                {
                    // Each mode owns 64 label places, one for each of the cids 17..80. Cid 20 in
                    // mode 2 lands at 1 * 64 + 3 = 67.
                    if (entry.isHotkey && inRange (cid, 17, numLcdButtons))
                        labels[(size_t) (base0 (daw.modeId) * 64 + cid - 17)] = entry.label;
                    else
                        problem ("label on cid " + std::to_string (cid) + " outside LCD buttons 17..80");
                }
            }
        }
    }

    void applyFixedRecords (RecordTable& table, std::array<int, numCids>& setCount)
    {
        const auto slug = CtlMode (daw.modeId).getSlug().toStdString();
        for (const auto& fixed : fixedRecordListings)
        {
            Record record {};
            const bool mackie = CtlMode (daw.modeId).isMack();
            if (! parseFixedRecord (mackie ? fixed.mackie : fixed.proTools, slug, record))
            {
                problem ("cannot read the record of device index " + std::to_string (fixed.aid));
                continue;
            }
            // Class 0 in a Mackie record means that the DAW's own class nibble is to be filled in.
            // Pro Tools records keep the class they are written with.
            if (mackie && F::classOf (record) == 0)
                F::setClass (record, daw.classNibble);
            table[(size_t) fixed.aid] = record;
            // Adds to the count even if a listing has already set this index, so an overlap is
            // reported as two assignments.
            ++setCount[(size_t) fixed.aid];
        }
    }

private:
    // Needs exactly as many two-digit bytes as a record has. Bytes are stored as they are read, so
    // the record may be partly overwritten when this returns false.
    static bool parseHexRecord (const std::string& text, Record& record)
    {
        const auto bytes = splitBy (trimmed (text), " ");
        if (bytes.size() != record.size())
            return false;
        for (size_t i = 0; i < record.size(); ++i)
        {
            int value = 0;
            if (bytes[i].size() != 2 || ! parseNumber (bytes[i], value, 16))
                return false;
            record[i] = (std::uint8_t) value;
        }
        return true;
    }

    /** "09 90 4a 7f 00 00 00 (30 00 00 00 00 00 00 for live, fl-studio; ... for tracktion)" */
    static bool parseFixedRecord (const std::string& text, const std::string& slug, Record& record)
    {
        const auto open = text.find (" (");
        if (! parseHexRecord (text.substr (0, open), record))
            return false;
        if (open == std::string::npos)
            return true;
        if (text.back() != ')')
            return false;

        // Cuts off the " (" in front and the ")" at the end, three characters in all.
        for (const auto& exception : splitBy (text.substr (open + 2, text.size() - open - 3), "; "))
        {
            const auto forPos = exception.find (" for ");
            if (forPos == std::string::npos)
                return false;
            // The first exception naming the slug replaces the entire record read above; a DAW
            // named in none keeps that one.
            for (const auto& daw : splitBy (exception.substr (forPos + 5), ", "))
                if (daw == slug)
                    return parseHexRecord (exception.substr (0, forPos), record);
        }
        return true;
    }

    void problem (const std::string& text)
    {
        problems.add (CtlMode (daw.modeId).getSlug() + ": " + juce::String::fromUTF8 (text.c_str()));
    }

    const DawListing& daw;
    juce::StringArray& problems;
};

// The pointers in byMode lead into this object's own tables, so a copy would still point at the
// original. It is therefore built in place and handed out by reference.
struct BuiltTables
{
    std::array<RecordTable, numDawListings> tables {};
    std::array<const RecordTable*, numModes> byMode {};
    std::array<juce::String, numModes * 64> labels;
    juce::StringArray problems;

    BuiltTables()
    {
        for (size_t k = 0; k < dawListings.size(); ++k)
        {
            const auto& daw = dawListings[k];
            auto& table = tables[k];
            std::array<int, numCids> setCount {};

            ListingParser parser (daw, problems);
            parser.apply (daw.controls, table, setCount, labels, false);
            // Has to follow the controls: run earlier, its records would be overwritten and the
            // counts would reach 2.
            parser.apply (daw.exceptions, table, setCount, labels, true);
            parser.apply (daw.lcdButtons, table, setCount, labels, false);
            parser.applyFixedRecords (table, setCount);

            // A count of 0 is a device index nobody set, and 2 or more is a clash.
            for (int aid = 0; aid < numCids; ++aid)
                if (setCount[(size_t) aid] != 1)
                    problems.add (CtlMode (daw.modeId).getSlug() + ": device index " + juce::String (aid) + " set "
                                  + juce::String (setCount[(size_t) aid]) + " times");

            byMode[(size_t) base0 (daw.modeId)] = &table;
        }

        // Nuendo shares cubase's table and labels.
        byMode[(size_t) base0 (CtlMode::nuendo)] = byMode[(size_t) base0 (CtlMode::cubase)];
        // Tables are shared by pointer, but labels are stored per mode and have to be copied.
        for (int i = 0; i < 64; ++i)
            labels[(size_t) (base0 (CtlMode::nuendo) * 64 + i)] = labels[(size_t) (base0 (CtlMode::cubase) * 64 + i)];

        // Runs after the sharing above, or nuendo would be reported as missing.
        for (int mode = 1; mode <= numModes; ++mode)
            if (byMode[(size_t) base0 (mode)] == nullptr)
                problems.add ("no table for mode " + juce::String (mode));
    }
};

const BuiltTables& builtTables()
{
    // Built on the first call and kept until the program ends, so references and table pointers
    // handed out stay valid.
    static const BuiltTables built;
    // Checked in debug builds only; in release builds the problem list is the only sign of a bad
    // listing.
    jassert (built.problems.isEmpty());
    return built;
}
} // namespace

const std::array<const RecordTable*, numModes>& daws0() { return builtTables().byMode; }

const std::array<juce::String, numModes * 64>& defaHotkeyNameOfMode() { return builtTables().labels; }

juce::String defaHotkeyLabel (int modeId, int cid)
{
    // Both checks protect the index below. A button whose default carries no label gives an empty
    // text too.
    if (! checkModeIndex (modeId) || ! inRange (cid, 17, numLcdButtons))
        return {};
    return builtTables().labels[(size_t) (base0 (modeId) * 64 + cid - 17)];
}

const juce::StringArray& defaultTableProblems() { return builtTables().problems; }
} // namespace NsT4a

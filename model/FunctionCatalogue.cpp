/*
 * Builds the function-name tables of the DAW modes and answers lookups by mode, control kind and
 * function number. Mackie names start as three lists keyed by note, which compile-time code merges
 * into one full table per DAW column. HUI names and zone/port pairs come from one button list,
 * with short separate lists for faders and knobs. Static assertions check the lists, so a bad edit
 * to them stops the build instead of reaching a lookup. The lookups in Defa pick the Mackie or HUI
 * side by the mode's isMack(), and v1v2toFnIndex goes the other way, from a stored value pair to a
 * function index.
 */
#include "FunctionCatalogue.h"

#include "CtlMode.h"
#include "CtlType.h"
#include "Indexes.h"
#include "MsgType.h"

#include <iterator>

namespace NsT4a
{
namespace
{
// Also the size of the HUI button tables, which have fewer functions than this; their spare
// entries are filled with "" and with pairs of none.
constexpr int numNotes = 128;

// A strlen that can run inside the static assertions. It counts bytes without the terminator, so
// "SOLO1" gives 5. The text must not be null; fitsEntry tests for that first.
constexpr int byteLength (const char* text)
{
    int n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Null passes, because in the note lists it is a legal "no function" mark. A check that must also
// rule out null, such as mackieEntriesFit, has to test for it separately.
constexpr bool fitsEntry (const char* text) { return text == nullptr || byteLength (text) <= maxFuncNameBytes; }

//==============================================================================
// Mackie Control DAWs.

// The DAW columns of the note table below, in their order there; cubase and nuendo share one.
enum MackieColumn : int
{
    // The enumerators are used directly as array indices, so their order must match the names in
    // each row of noteRows. Inserting one in the middle without moving the strings in the rows
    // would give the later DAWs each other's names.
    bitwigCol, cubaseNuendoCol, logicCol, liveCol, reaperCol, reasonCol, studioOneCol, flStudioCol,
    cakewalkCol, digitalPerformerCol, samplitudeCol, harrisonCol, auditionCol, tracktionCol, abilityCol, lunaCol,
    // Stays last so that its value is the number of columns before it, 16. It sizes both the name
    // array of a NoteRow and the set of finished tables.
    numMackieColumns
};

// A note without a function is still listed, with a null name, because everyNoteDefinedOnce wants
// each of the 128 notes to be mentioned. Notes 117 to 127 are there for that reason.
struct CommonNote
{
    int note;
    const char* name; // nullptr: no function
};

// Notes that name the same function in every Mackie DAW.
constexpr CommonNote commonNotes[] {
    { 0, "REC 1" }, { 1, "REC 2" }, { 2, "REC 3" }, { 3, "REC 4" }, { 4, "REC 5" }, { 5, "REC 6" }, { 6, "REC 7" }, { 7, "REC 8" },
    { 8, "SOLO1" }, { 9, "SOLO2" }, { 10, "SOLO3" }, { 11, "SOLO4" }, { 12, "SOLO5" }, { 13, "SOLO6" }, { 14, "SOLO7" }, { 15, "SOLO8" },
    { 16, "MUTE1" }, { 17, "MUTE2" }, { 18, "MUTE3" }, { 19, "MUTE4" }, { 20, "MUTE5" }, { 21, "MUTE6" }, { 22, "MUTE7" }, { 23, "MUTE8" },
    { 24, "SEL 1" }, { 25, "SEL 2" }, { 26, "SEL 3" }, { 27, "SEL 4" }, { 28, "SEL 5" }, { 29, "SEL 6" }, { 30, "SEL 7" }, { 31, "SEL 8" },
    { 32, "MON 1" }, { 33, "MON 2" }, { 34, "MON 3" }, { 35, "MON 4" }, { 36, "MON 5" }, { 37, "MON 6" }, { 38, "MON 7" }, { 39, "MON 8" },
    { 46, "<<8" }, { 47, "8>>" }, { 50, "Flip" }, { 91, "Rewind" }, { 92, "Fast Forward" }, { 93, "Stop" }, { 94, "Play" }, { 95, "Record" },
    { 96, "Up" }, { 97, "Down" }, { 98, "Left" }, { 99, "Right" }, { 100, "Zoom" }, { 104, "Touch 1" }, { 105, "Touch 2" }, { 106, "Touch 3" },
    { 107, "Touch 4" }, { 108, "Touch 5" }, { 109, "Touch 6" }, { 110, "Touch 7" }, { 111, "Touch 8" }, { 112, "TouchM" }, { 117, nullptr }, { 118, nullptr },
    { 119, nullptr }, { 120, nullptr }, { 121, nullptr }, { 122, nullptr }, { 123, nullptr }, { 124, nullptr }, { 125, nullptr }, { 126, nullptr },
    { 127, nullptr },
};

// Notes 48 and 49 are the only ones whose names hold a vertical bar; a few
// DAWs use it, the others a "1" in its place.
struct BarNote
{
    int note;
    const char* withBar;
    const char* withOne;
};

// The choice between the two spellings is made per column by usesBar: bitwig gets "|<" for note
// 48, reaper gets "1<".
constexpr BarNote barNotes[] {
    { 48, "|<", "1<" },
    { 49, ">|", ">1" },
};

// The columns that take the withBar spelling; a column not named here gets withOne. A new DAW that
// shows the bar has to be added here as well as to MackieColumn.
constexpr MackieColumn barColumns[] { bitwigCol, cubaseNuendoCol, logicCol, liveCol };

// One note across the DAW columns. A row with too many names does not compile, but one with too
// few does: the missing names at its end become null and read as "no function".
struct NoteRow
{
    int note;
    // By column: bitwig, cubase/nuendo, logic, live, reaper, reason, studio-one, fl-studio, cakewalk,
    // digital-performer, samplitude, harrison, audition, tracktion, ability, luna; nullptr: no function.
    std::array<const char*, numMackieColumns> names;
};

// The notes whose function differs between DAWs.
constexpr NoteRow noteRows[] {
    { 40, { "Track", "Page Up", "Track", "I/O", "Track", "Send 1", "Track", "Pan", "Track / Bus", "I/O", "Track", "Track", nullptr, "Mark In", "STRIP Sec", "track" } },
    { 41, { "Send", "Page Down", "Send", "Send", "Send", "Send 2", "Sends", "Stereo", "Send", "Sends", "Aux", "Sends", nullptr, "Mark Out", "SENDS Sec", "send" } },
    { 42, { "Pan", "Pan", "Pan/ Surround", "Pan", "Pan", "Pan", "Pan", "Sends", "Pan", "Pan", nullptr, "Pan", "Pan/ Surround", "Snap", "Pan / Send", "pan/ surround" } },
    { 43, { "Plug-in", "Plug-in", "Plug-in", "Plug-in", "Plugins", "Plugins", "Plugins", "Effects", "Plugins", "Plugins", "Plug-in", "Plug-in", nullptr, "Scroll", "INSERTS Sec", "plugins" } },
    { 44, { "Page Up", "EQ", "EQ", "Page Up", "EQ / Action", "EQ", "FX", "EQ", "EQ", nullptr, "EQ", "EQ", "EQ", "A Read", "Upper", "eq" } },
    { 45, { "Page Down", "Dyn/ Fx/Aux", "Inst.", "Page Down", "Inst.", "DYN", nullptr, "Free", "Comp", "DYN", nullptr, "Dyn", nullptr, "A Write", "Lower", "inst." } },
    { 51, { "Toggle VU", "Edit", "Global View", "Return Track", "Toggle VU", "Edit", "Global View", "Smooth", "Edit", nullptr, "Mixer", "Global View", nullptr, "Actions", "Inspect-or", "global view" } },
    { 52, { "Name/ Value", "Name/ Value", "Name/ Value", "Meter", "Name / Value", "Name/ Value", nullptr, "Mode", "Name / Value", "ESC", nullptr, "Escape", "Undo", "Mixer", "Name / No", "Name/ Value" } },
    { 53, { "SMPTE/ Beats", "SMPTE/ Beats", "SMPTE/ Beats", "SMPTE/ Beats", "SMPTE / Beats", "SMPTE/ Beats", "SMPTE/ Beats", "Time Format", "SMPTE / Beats", "Counter", "Timecode", "SMPTE/ Beats", "Redo", "M Editor", "Time / Beats", "Min:Sec/Bar/Beat" } },
    { 54, { "F1", "F1", "F1", "F1", "F1", "F1", "Input", "Cut", "F1 / Cut", "Seq. Editor", "Marker1", "F1", "Copy", "A1", "F1", "Timeline /Mixer" } },
    { 55, { "F2", "F2", "F2", "F2", "F2", "F2", "track", "Copy", "F2 / Copy", "Quick scribe", "Marker2", "F2", "Cut", "A2", "F2", "Spill Main" } },
    { 56, { "F3", "F3", "F3", "F3", "F3", "F3", "Console", "Paste", "F3 / Paste", "Mixing", "Marker3", "F3", "Paste", "A3", "F3", "f3" } },
    { 57, { "F4", "F4", "F4", "F4", "F4", "F4", "Open Ch.", "Insert", "F4 / Del", "Clip Editor", "Marker4", "F4", "Trim", "A4", "F4", "f4" } },
    { 58, { "F5", "F5", "F5", "F5", "F5", "F5", "+Inst", "Delete", "F5 / Space", "New Marker", "Marker5", "F5", "Freq.", "A5", "F5", "f5" } },
    { 59, { "Punch In", "F6", "F6", "F6", "Punch In", "F6", "+Send", "Item Menu", "F6 / Alt", "Track Group", "Marker6", "F6", "Phase", "A6", "F6", "f6" } },
    { 60, { "Punch Out", "F7", "F7", "F7", "Punch Out", "F7", "Ch. Editor", "Undo", "F7 / Tab", "NewTrack Group", "Marker7", "F7", "Spectral", "A7", "F7", "f7" } },
    { 61, { "Toggle Device", "F8", "F8", "F8", "Toggle Device", "F8", "Toggle Window", "Redo", "F8 / Back", "TrkGroup Suspend", "Marker8", "F8", "Insert", "A8", "F8", "f8" } },
    { 62, { "Notes", "Fader Group 1", "MIDI Tracks", "F9", "Notes", "A", nullptr, "Pattern F9", "New Audio", "F9", "F9", "Audio Tracks", "View", "A9", "Add A.Tr", "midi tracks" } },
    { 63, { "Auto", "Fader Group 2", "Inputs", "F10", "Auto", "B", nullptr, "Mixer F10", "New MIDI", "F10", "F10", "MIDI Tracks", "Mon Rec", "A10", "Add MIDI Tr.", "inputs" } },
    { 64, { "Devices", "Fader Group 3", "Audio Tracks", "F11", "Devices", "C", "Audio Tracks", "Channel F11", "Fit Tracks", "F11", "F11", "Trigger Tracks", "Cue", "A11", "Add FX Tr.", "audio tracks" } },
    { 65, { "Mixer", "Fader Group 4", "Audio Inst.", "F12", "Mixer", "D", "Audio Inst.", "Tempo F12", "Fit Project", "F12", "F12", "VCA Strips", "Cue List", "A12", "Add GroupTr.", "audio inst." } },
    { 66, { "Arrange", "Fader Group 5", "Aux", "F13", "Arrange", "Run", "FX Track", "Free1", "OK / Enter", "F13", "F13", "Bus Strips", "Select All", "A13", "Add FolderTr", "aux" } },
    { 67, { "Mix", "Fader Group 6", "Busses", "F14", "Mix", "F14", "Buses", "Free2", "Cancel", "F14", "Prev. Object", "MixBus Strips", "Zoom Full", "A14", "Add VirtualT", "busses" } },
    { 68, { "Edit", "Fader Group 7", "Outputs", "F15", "Edit", "Prev. Patch", "Outputs", "Free3", "Next Window", "F15", "Next Object", "Foldback Strips", "Close", "A15", "Select Track", "outputs" } },
    { 69, { "Browser", "Fader Group 8", "User", "F16", "Browser", "Next Patch", "Tracks", "Free4", "Close Window", "F16", "F16", "Selected Strips", "Save", "A16", "Copy Track", "user" } },
    { 70, { "Shift", "Undo", "Shift", "Shift", "Shift", "Control", "Shift", "Move", "M1", "Shift", "Control", "Shift", "Mixer", "Cut", "Cut", "shift" } },
    { 71, { "Option", "Redo", "Option", "Option", "Option", "Option", "Option", "Link Channel", "M2", "Control", "Option", "All Touch", "Session Prop.", "Copy", "Copy", "option" } },
    { 72, { "Ctrl", "Save", "Ctrl", "Ctrl", "Ctrl", "Snapshot", nullptr, "Mark", "M3", "Option", nullptr, "Start Range", "Track EQ", "Paste", "Paste", "ctrl" } },
    { 73, { "Alt", "Revert", "CMD/Alt", "Alt", "Alt", "Shift", nullptr, "+Mark", "M4", "Command", "Shift", "End Range", "Organi- zer", "Delete", "Delete", "cmd/alt" } },
    { 74, { "Read / Off", "Read", "Read / Off", "Sess/Arr", "Read", "Read / Off", "Read", "Browser", "Read / Off", "Read / Off", "Read", "Read", "Next Block", "Send A", "AM Read", "Read / Off" } },
    { 75, { "Write", "Write", "Write", "Track/ Clip", "Write", "Write", "Write", "Main", "Snapshot", "Touch", "Write", "Write", "Split", "Freeze", "AM Wrire", "write" } },
    { 76, { "Clip", "Sends", "Trim", "Undo", "Trim", "Undo", nullptr, "Window", "Track", "Trim Touch", "Undo/ Redo", "Range", "Trigger", "Click", "Mixer1", "Trim" } },
    { 77, { "Touch", "Project", "Touch", "Browser", "Touch", "Save", "Touch", "IN", "Disarm", "Overwrite", "Latch", "Touch", "Remove", nullptr, "Mixer2", "Touch" } },
    { 78, { "Latch", "Mixer", "Latch", "Detail", "Latch", "Touch", "Latch", "Out", "Offset", "Latch", "Touch", "Latch", "Metro- nome", "Punch", "Mixer3", "Latch" } },
    { 79, { nullptr, "Motors", "Group", "Redo", "Latch Preview", "Redo", nullptr, "Select", "Save", "Trim Latch", "Trim", "OFF", "Cursor<", "Pan", "Mixer4", "Sel. Grouping" } },
    { 80, { "Save", "Inst.", "Save", "BTA", "Save", "Fader Group", "Save", "Save", "AUX", "Save", "Cancel", "ALL DISK", "SMTE S", "Save", "Save As", "save" } },
    { 81, { "Undo", "Master", "Undo", "Draw Mode", "Undo", "Clear Solo", "Undo", "Menu", "Main", "Audible Mode", "Enter", "ALL IN", "SMTE M", "CL Peaks", "Undo", "Undo" } },
    { 82, { "Cancel", "Solo Defeat", "Cancel", "Marker", "Cancel", "Marker", "Esc", "Escape", "Undo", "Undo", nullptr, "Punch", "Nudge<", "Undo", "Load", "Esc" } },
    { 83, { "Enter", "Shift", "Enter", "Follow", "Enter", "Mixer", "Enter", "Enter", "Redo", "Redo", "Save", "Marker", "Nudge>", "Redo", "Redo", "Enter" } },
    { 84, { "Marker", "Transprt Left", "Marker", "<Locator", "Marker", "To Left Locator", "Marker Mode", "Shift", "Marker", "Marker", "Mark", "Prev Mark", "Play1", "Arm All", "Next Marker", "Add Marker" } },
    { 85, { "Tap Tempo", "Transprt Right", "Nudge", "Locator>", "Tap Tempo", "To Right Locator", nullptr, "Edison", "Loop", "RTZ", "Object", "Next Mark", "Play2", "Shift", "Prev Marker", "nudge" } },
    { 86, { "Loop", "Loop", "Loop", "Loop", "Loop", nullptr, "Loop", "Loop", nullptr, "Loop", "Loop", "Loop", "Loop", "Loop", nullptr, "loop" } },
    { 87, { "Dupli- cate", "Punch", "Drop", "Punch In", "Dupli- cate", "Left Pos", "Auto Punch", nullptr, "punch", nullptr, nullptr, nullptr, nullptr, nullptr, "Loop", "drop" } },
    { 88, { "Overdub", "Prev.", "Replace", "Punch Out", "Overdub", "Right Pos", nullptr, "3.2.1", "Jog Prog", nullptr, nullptr, "Click On/OFF", "Anchor L", "T Editor", "Click", "replace" } },
    { 89, { "Click", "Add", "Click", "Home", "Click", "Loop", "Metro- nome", "Mode", "Loop On/Off", nullptr, "Metro- nome", nullptr, "Anchor R", nullptr, "P.In", "click" } },
    { 90, { "Groove", "Next", "Solos", "End", "Groove", "Home", "Solo Defeat", "Pattern Song", "Home", nullptr, nullptr, "Clear Solo", "Disable", "Browser", "P.Out", "CLR Solo" } },
    { 101, { "Scrub", "Scrub", "Scrub", "Scene", "Scrub", "Scrub", nullptr, "Scrub", "Scrub", "Scrub", "Scrub", "Scrub", "Scrub", "Scrub", "Scrub", "Scrub" } },
    { 102, { "User A", "User A", "User A", "User A", "User A", "User B", "User A", "User A", "User A", "User A", "User A", "User A", "User A", "User A", "User A", "User A" } },
    { 103, { "User B", "User B", "User B", "User B", "User B", "User A", "User B", "User B", "User B", "User B", "User B", "User B", "User B", "User B", "User B", "User B" } },
    { 113, { nullptr, "SMPTE LED", "SMPTE Led", "SMPTE LED", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "SMPTE LED", nullptr } },
    { 114, { nullptr, "Beats LED", "beats Led", "Beats LED", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Beats LED", nullptr } },
    { 115, { nullptr, nullptr, "solo Lamp", "Solo Lamp", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Solo Lamp", nullptr } },
    { 116, { nullptr, nullptr, "relay Clock", "Relay Clock", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Relay Clock", nullptr } },
};

// Counts how often each note appears over the three lists. They hold 73, 2 and 53 notes, which
// makes 128, so moving a note from one list to another means removing it from the first.
constexpr bool everyNoteDefinedOnce()
{
    // The braces start the counts at zero. A note outside 0 to 127 would index past this array,
    // which is not allowed in a constant expression, so that mistake also stops the build.
    std::array<int, numNotes> uses {};
    for (const auto& c : commonNotes)
        ++uses[(size_t) c.note];
    for (const auto& b : barNotes)
        ++uses[(size_t) b.note];
    for (const auto& r : noteRows)
        ++uses[(size_t) r.note];
    // A count of 0 means a note was forgotten, a count of 2 or more that two entries compete for
    // it.
    for (auto u : uses)
        if (u != 1)
            return false;
    return true;
}

// buildMackieTables depends on this. With a note in two lists, the list it copies last would
// silently win, and a note in none would keep a null entry.
static_assert (everyNoteDefinedOnce(), "each note must come from exactly one of the three lists");

// True for columns 0 to 3 with the present list, false from reaperCol (4) on. It only runs while
// the tables are being built, so the linear search costs nothing at run time.
constexpr bool usesBar (int column)
{
    for (auto c : barColumns)
        if (c == column)
            return true;
    return false;
}

// Turns the lists' null mark into an empty string, so that readers of the finished tables meet no
// null entry and need no test for one.
constexpr const char* orEmpty (const char* text) { return text != nullptr ? text : ""; }

using MackieTables = std::array<FuncNameTable, numMackieColumns>;

// Turns the lists, which are ordered by note, into one table per DAW. For example the row of note
// 40 puts "Track" into the bitwig table and "Page Up" into the cubase/nuendo table. Only pointers
// to string literals are stored, so the names live as long as the program.
constexpr MackieTables buildMackieTables()
{
    // Starts with null entries. A note that no list filled would still be null at the end, and
    // mackieEntriesFit would refuse it.
    MackieTables tables {};
    for (int col = 0; col < numMackieColumns; ++col)
    {
        // Has to be a reference: a copy would be filled and then thrown away, leaving the entry in
        // tables empty.
        auto& table = tables[(size_t) col];
        // The three loops write to different notes, as everyNoteDefinedOnce proves, so their order
        // does not matter.
        for (const auto& c : commonNotes)
            table[(size_t) c.note] = orEmpty (c.name);
        // Both spellings are always given in barNotes, so no orEmpty is needed here.
        for (const auto& b : barNotes)
            table[(size_t) b.note] = usesBar (col) ? b.withBar : b.withOne;
        // This is the only one of the three lists where the column picks the name out of the row
        // itself.
        for (const auto& r : noteRows)
            table[(size_t) r.note] = orEmpty (r.names[(size_t) col]);
    }
    return tables;
}

// Built at compile time, so other units may read them during their own static initialisation.
constexpr MackieTables mackieTables = buildMackieTables();

// Checks the finished tables instead of the lists, so it covers the names of all three at once and
// the merge as well. The null test comes first because fitsEntry would let a null through.
constexpr bool mackieEntriesFit()
{
    for (const auto& table : mackieTables)
        for (auto* name : table)
            if (name == nullptr || ! fitsEntry (name))
                return false;
    return true;
}

static_assert (mackieEntriesFit());

//==============================================================================
// HUI (Pro Tools).

constexpr int none = -1; // zone and port of a function that sends no pair

// Ties a button function's number to its name and to the zone and port that stand for it. Apart
// from the rows with none, no two rows may share a pair, or v1v2toFnIndex would find only the
// first of them.
struct HuiButtonRow
{
    // Repeats the row's position in huiButtons. huiButtonsWellFormed compares the two, so a row
    // that is inserted, dropped or moved without renumbering fails to compile.
    int index;
    const char* name;
    int zone;
    int port;
};

// The index is the function number that lookups use, so changing the order changes what a given
// number means. The per-channel buttons use the channel number less one as zone and a fixed port
// per button type: "SEL 3" is zone 2, port 0x41. Rows 0 and 122 send no pair.
constexpr HuiButtonRow huiButtons[] {
    {   0, "(blank)",          none, none },
    {   1, "Stop",             14,   0x43 },
    {   2, "Play",             14,   0x44 },
    {   3, "Rewind",           14,   0x41 },
    {   4, "Fast Forward",     14,   0x42 },
    {   5, "Record",           14,   0x45 },
    {   6, "Loop",             15,   0x43 },
    {   7, "Ctrl",              8,   0x40 },
    {   8, "Shift / Add",       8,   0x41 },
    {   9, "Option",            8,   0x42 },
    {  10, "Undo",              8,   0x43 },
    {  11, "Ctrl / Clutch",     8,   0x44 },
    {  12, "Alt /CMD /Fine",    8,   0x45 },
    {  13, "Save",              8,   0x47 },
    {  14, "Mix",               9,   0x40 },
    {  15, "Edit",              9,   0x41 },
    {  16, "Transprt",          9,   0x42 },
    {  17, "Memory Location",   9,   0x43 },
    {  18, "Alt View",          9,   0x45 },
    {  19, "|<",               10,   0x40 },
    {  20, "<<8",              10,   0x41 },
    {  21, ">|",               10,   0x42 },
    {  22, "8>>",              10,   0x43 },
    {  23, "Send A",           11,   0x47 },
    {  24, "Send B",           11,   0x46 },
    {  25, "Send C",           11,   0x45 },
    {  26, "Send D",           11,   0x44 },
    {  27, "Send E",           11,   0x43 },
    {  28, "Pan",              11,   0x42 },
    {  29, "Input",            11,   0x41 },
    {  30, "Output",           11,   0x40 },
    {  31, "Plug-in*",         11,   0x48 },
    {  32, "Assign",           12,   0x40 },
    {  33, "Default",          12,   0x41 },
    {  34, "Suspend",          12,   0x42 },
    {  35, "Flip",             12,   0x43 },
    {  36, "Up",               13,   0x40 },
    {  37, "Right",            13,   0x41 },
    {  38, "Zoom",             13,   0x42 },
    {  39, "Left",             13,   0x43 },
    {  40, "Down",             13,   0x44 },
    {  41, "Scrub*",           13,   0x45 },
    {  42, "RTZ",              15,   0x40 },
    {  43, "End",              15,   0x41 },
    {  44, "Online",           15,   0x42 },
    {  45, "Quick Punch",      15,   0x44 },
    {  46, "V-Select *",        0,   0x46 },
    {  47, "Previous",         16,   0x41 },
    {  48, "In",               16,   0x42 },
    {  49, "Out",              16,   0x43 },
    {  50, "Post",             16,   0x44 },
    {  51, "Enter",            20,   0x40 },
    {  52, "Click",            21,   0x40 },
    {  53, "Count Off",        21,   0x41 },
    {  54, "MIDI Merge",       21,   0x42 },
    {  55, "Trim",             24,   0x40 },
    {  56, "Latch",            24,   0x41 },
    {  57, "Read / Off",       24,   0x42 },
    {  58, "Off",              24,   0x43 },
    {  59, "Write",            24,   0x44 },
    {  60, "Touch",            24,   0x45 },
    {  61, "Auto",             25,   0x42 },
    {  62, "Paste",            26,   0x40 },
    {  63, "Cut",              26,   0x41 },
    {  64, "Clear",            26,   0x43 },
    {  65, "Copy",             26,   0x44 },
    {  66, "Separate",         26,   0x45 },
    {  67, "Esc / Cancel",     27,   0x47 },
    {  68, "Plug-in Assign",   28,   0x41 },
    {  69, "Bypass",           28,   0x46 },
    {  70, "Compare",          28,   0x47 },
    {  71, "User A",           29,   0x00 },
    {  72, "User B",           29,   0x01 },
    {  73, "TouchM",            0,   0x00 },
    {  74, "Touch 1",           0,   0x40 },
    {  75, "Touch 2",           1,   0x40 },
    {  76, "Touch 3",           2,   0x40 },
    {  77, "Touch 4",           3,   0x40 },
    {  78, "Touch 5",           4,   0x40 },
    {  79, "Touch 6",           5,   0x40 },
    {  80, "Touch 7",           6,   0x40 },
    {  81, "Touch 8",           7,   0x40 },
    {  82, "SEL 1",             0,   0x41 },
    {  83, "SEL 2",             1,   0x41 },
    {  84, "SEL 3",             2,   0x41 },
    {  85, "SEL 4",             3,   0x41 },
    {  86, "SEL 5",             4,   0x41 },
    {  87, "SEL 6",             5,   0x41 },
    {  88, "SEL 7",             6,   0x41 },
    {  89, "SEL 8",             7,   0x41 },
    {  90, "MUTE1",             0,   0x42 },
    {  91, "MUTE2",             1,   0x42 },
    {  92, "MUTE3",             2,   0x42 },
    {  93, "MUTE4",             3,   0x42 },
    {  94, "MUTE5",             4,   0x42 },
    {  95, "MUTE6",             5,   0x42 },
    {  96, "MUTE7",             6,   0x42 },
    {  97, "MUTE8",             7,   0x42 },
    {  98, "SOLO1",             0,   0x43 },
    {  99, "SOLO2",             1,   0x43 },
    { 100, "SOLO3",             2,   0x43 },
    { 101, "SOLO4",             3,   0x43 },
    { 102, "SOLO5",             4,   0x43 },
    { 103, "SOLO6",             5,   0x43 },
    { 104, "SOLO7",             6,   0x43 },
    { 105, "SOLO8",             7,   0x43 },
    { 106, "REC 1",             0,   0x47 },
    { 107, "REC 2",             1,   0x47 },
    { 108, "REC 3",             2,   0x47 },
    { 109, "REC 4",             3,   0x47 },
    { 110, "REC 5",             4,   0x47 },
    { 111, "REC 6",             5,   0x47 },
    { 112, "REC 7",             6,   0x47 },
    { 113, "REC 8",             7,   0x47 },
    { 114, "MON 1",             0,   0x44 },
    { 115, "MON 2",             1,   0x44 },
    { 116, "MON 3",             2,   0x44 },
    { 117, "MON 4",             3,   0x44 },
    { 118, "MON 5",             4,   0x44 },
    { 119, "MON 6",             5,   0x44 },
    { 120, "MON 7",             6,   0x44 },
    { 121, "MON 8",             7,   0x44 },
    { 122, "(custom)",         none, none },
};

// Guards the table against slips in hand editing; the two builders below use each row's index
// unchecked.
constexpr bool huiButtonsWellFormed()
{
    // Must come before the loop, which runs to numHuiButtonFuncs and would read past the end of a
    // shorter table.
    if (std::size (huiButtons) != (size_t) numHuiButtonFuncs)
        return false;
    for (int i = 0; i < numHuiButtonFuncs; ++i)
    {
        // The lower limit of -1 admits none; the upper limit of 127 keeps both values within a
        // signed byte.
        const auto& r = huiButtons[i];
        // Rows in index order; zone and port are signed bytes.
        if (r.index != i || ! fitsEntry (r.name) || ! inRange (r.zone, -1, 127) || ! inRange (r.port, -1, 127))
            return false;
    }
    return true;
}

static_assert (huiButtonsWellFormed());

// Spreads the names over a full-size table, so that HUI buttons can be looked up in the same way
// as Mackie notes and share the list in DAWs().
constexpr FuncNameTable buildPtBtnFunc()
{
    FuncNameTable table {};
    // The rows stop at index 122. Without this fill the entries after it would be null, while
    // huiEntry lets numbers up to 127 through.
    for (auto& name : table)
        name = "";
    for (const auto& r : huiButtons)
        table[(size_t) r.index] = r.name;
    return table;
}

// The companion of buildPtBtnFunc: the same index gives the name there and the pair here.
constexpr std::array<HuiPair, numNotes> buildPtBtnValuePair()
{
    std::array<HuiPair, numNotes> pairs {};
    // Marks each entry as having no pair before the rows are copied in. Left at zero, the unused
    // entries would hold zone 0, port 0, which is the real pair of "TouchM".
    for (auto& p : pairs)
        p = { none, none };
    for (const auto& r : huiButtons)
        pairs[(size_t) r.index] = { r.zone, r.port };
    return pairs;
}

// A stored val1 of a fader or knob value holds the value's high bits and is never below this.
constexpr int firstFaderOrKnobVal1 = 32;
} // namespace

// Constant-initialised: ready before any dynamic initialisation.
const FuncNameTable PtBtnFunc = buildPtBtnFunc();
// The 128 has to stay equal to numNotes, since the builder returns an array of that size and the
// types must agree.
const std::array<HuiPair, 128> PtBtnValuePair = buildPtBtnValuePair();

// Indexed by function number: 0 is "Volume 1" and 8 is "VolumeM". Keep as many names as
// numHuiFaderFuncs; a shorter list would still compile and leave null entries at its end.
const std::array<const char*, numHuiFaderFuncs> PtFadFunc {
    "Volume 1", "Volume 2", "Volume 3", "Volume 4", "Volume 5", "Volume 6", "Volume 7", "Volume 8", "VolumeM",
};

// Indexed by function number, so 2 is "Pan 3". As with the faders, the number of names has to keep
// up with numHuiKnobFuncs.
const std::array<const char*, numHuiKnobFuncs> PtKnoFunc {
    "Pan 1", "Pan 2", "Pan 3", "Pan 4", "Pan 5", "Pan 6", "Pan 7", "Pan 8",
};

// The distinct port values that occur in huiButtons, in rising order: 0x00, 0x01 and 0x40 to 0x48,
// written here in decimal. Nothing ties the two lists together, so a row with a new port needs an
// entry here too.
const std::array<int, 11> PtBtnV2 { 0, 1, 64, 65, 66, 67, 68, 69, 70, 71, 72 };

//==============================================================================
const FuncNameTable& bitwigNotes() { return mackieTables[bitwigCol]; }
// Serves two modes, cubase and nuendo, which is why there are fewer columns than modes. Like its
// neighbours it returns a reference into the compile-time tables, valid for the whole run.
const FuncNameTable& cbFuncs() { return mackieTables[cubaseNuendoCol]; }
const FuncNameTable& logicNotes() { return mackieTables[logicCol]; }
const FuncNameTable& abletonLiveNotes() { return mackieTables[liveCol]; }
const FuncNameTable& reaperNotes() { return mackieTables[reaperCol]; }
const FuncNameTable& reasonNotes() { return mackieTables[reasonCol]; }
const FuncNameTable& studioOneNotes() { return mackieTables[studioOneCol]; }
const FuncNameTable& flFuncs() { return mackieTables[flStudioCol]; }
// The cakewalk mode's table, despite the different name of the function.
const FuncNameTable& sonarNotes() { return mackieTables[cakewalkCol]; }
const FuncNameTable& dpFuncs() { return mackieTables[digitalPerformerCol]; }
const FuncNameTable& samplitudeNotes() { return mackieTables[samplitudeCol]; }
const FuncNameTable& hrFuncs() { return mackieTables[harrisonCol]; }
const FuncNameTable& auditionNotes() { return mackieTables[auditionCol]; }
const FuncNameTable& tkFuncs() { return mackieTables[tracktionCol]; }
const FuncNameTable& abFuncs() { return mackieTables[abilityCol]; }
const FuncNameTable& lnFuncs() { return mackieTables[lunaCol]; }

// Holds pointers, so cubase and nuendo can share one table and pro-tools can point at PtBtnFunc,
// which is not part of mackieTables. The pro-tools entry covers button names only; fader and knob
// names are reached through huiEntry.
const std::array<const FuncNameTable*, 18>& DAWs()
{
    // A new mode fails here until the array size is raised. Whoever raises it must also add a
    // table at the right place, as a missing last entry would become a null pointer.
    static_assert (numModes == 18);

    // By mode id - 1.
    static const std::array<const FuncNameTable*, 18> tables {
        &bitwigNotes(),     // bitwig
        &cbFuncs(),         // cubase
        &PtBtnFunc,         // pro-tools
        &logicNotes(),      // logic
        &abletonLiveNotes(), // live
        &reaperNotes(),     // reaper
        &reasonNotes(),     // reason
        &studioOneNotes(),  // studio-one
        &flFuncs(),         // fl-studio
        &sonarNotes(),      // cakewalk
        &dpFuncs(),         // digital-performer
        &samplitudeNotes(), // samplitude
        &hrFuncs(),         // harrison
        &cbFuncs(),         // nuendo
        &auditionNotes(),   // audition
        &tkFuncs(),         // tracktion
        &abFuncs(),         // ability
        &lnFuncs(),         // luna
    };
    return tables;
}

//==============================================================================
namespace
{
/** A HUI function by control kind; "" for other kinds and numbers past the kind's list. */
const char* huiEntry (int ctlKindId, int funcNumber)
{
    // Each kind has its own numbering from 0, so the same number means different things: 1 is
    // "Stop" for a button, "Volume 2" for a fader and "Pan 2" for a knob.
    switch (ctlKindId)
    {
        case CtlType::button:
            // The limit is the table's size, not the number of functions: 123 to 127 are accepted
            // and give the "" that buildPtBtnFunc put there.
            return juce::isPositiveAndBelow (funcNumber, numNotes) ? PtBtnFunc[(size_t) funcNumber] : "";
        case CtlType::fader:
            return juce::isPositiveAndBelow (funcNumber, numHuiFaderFuncs) ? PtFadFunc[(size_t) funcNumber] : "";
        case CtlType::knob:
            return juce::isPositiveAndBelow (funcNumber, numHuiKnobFuncs) ? PtKnoFunc[(size_t) funcNumber] : "";
        default:
            return "";
    }
}

/** A Mackie DAW's name for a note; the mode id must be valid. */
const char* mackieEntry (int modeId, int note)
{
    // Only the note is checked here. The mode indexes an unchecked array, so both callers run
    // checkModeIndex first. For example, nuendo is mode 14, whose entry is the cubase table, and
    // note 45 gives "Dyn/ Fx/Aux".
    return juce::isPositiveAndBelow (note, numNotes) ? (*DAWs()[(size_t) base0 (modeId)])[(size_t) note] : "";
}
} // namespace

namespace Defa
{
// The mode is not checked here, unlike in the two name lookups below. The result is never a name
// count for Mackie modes; it matters for HUI, where it depends on the control kind.
int getNumOfFuncs (int modeId, int ctlKindId)
{
    // Has to precede the switch, since a Mackie mode gives 1 whatever the control kind is.
    if (CtlMode (modeId).isMack())
        return 1;

    switch (ctlKindId)
    {
        case CtlType::knob:   return numHuiKnobFuncs;
        case CtlType::fader:  return numHuiFaderFuncs;
        // 123, counting the "(blank)" and "(custom)" rows at both ends of the list.
        case CtlType::button: return numHuiButtonFuncs;
        default:              return 1;
    }
}

// The meaning of nibbleOrKind depends on the mode: for a Mackie mode it is a message type value,
// for HUI a control kind. An empty string means there is no named function, be it for a bad mode,
// a number out of range or a placeholder.
juce::String getNamedFuncForMidi (int modeId, int nibbleOrKind, int funcNumber, int /*unused*/)
{
    // The mode test must come before mackieEntry, which relies on a valid mode for its array
    // index.
    if (! checkModeIndex (modeId) || ! juce::isPositiveAndBelow (funcNumber, numNotes))
        return {};

    if (CtlMode (modeId).isMack())
    {
        // Mackie functions are notes; other message kinds have no name.
        if (nibbleOrKind != MsgType (MsgType::note).getTypeValue())
            return {};
        // The name is trimmed here and in the HUI case below, but not in getFuncName, so the two
        // lookups could differ for a name with outer spaces.
        return juce::String (mackieEntry (modeId, funcNumber)).trim();
    }

    // HUI button function 0 is the "(blank)" placeholder, not a function.
    if (nibbleOrKind == CtlType::button && funcNumber == 0)
        return {};
    // A control kind that huiEntry does not know comes back as "", so it needs no test of its own.
    return juce::String (huiEntry (nibbleOrKind, funcNumber)).trim();
}

// Gives the table entry as it stands. Unlike getNamedFuncForMidi it returns "(blank)" for HUI
// button 0 and does not ask for a message kind.
juce::String getFuncName (int modeId, int ctlKindId, int funcNumber)
{
    // Only the mode needs a test at this point; mackieEntry and huiEntry handle a function number
    // out of range themselves and give "".
    if (! checkModeIndex (modeId))
        return {};
    // ctlKindId plays no part for Mackie modes, where the function number is a note: in logic, 42
    // gives "Pan/ Surround" for any kind of control.
    if (CtlMode (modeId).isMack())
        return mackieEntry (modeId, funcNumber);
    return huiEntry (ctlKindId, funcNumber);
}
} // namespace Defa

// Finds the function number behind two stored values. Whether they are a button's zone and port or
// belong to a fader or knob is told from the first value alone, so the button zones in huiButtons
// have to stay below firstFaderOrKnobVal1; the highest is now 29.
int v1v2toFnIndex (int first, int second)
{
    // For a fader or knob the second value already is the function number and is passed on without
    // a range check.
    if (first >= firstFaderOrKnobVal1)
        return second;

    // The first match wins: zone 14, port 0x43 gives 1, "Stop". A pair of -1 and -1 matches row 0,
    // so the "(custom)" row, which holds the same pair, is never the result of this search.
    for (int i = 0; i < numHuiButtonFuncs; ++i)
        if (PtBtnValuePair[(size_t) i].zone == first && PtBtnValuePair[(size_t) i].port == second)
            return i;
    // Reached for a zone and port that no row has. The result is not a usable index, so callers
    // have to test for it.
    return -1;
}

// Names a pair by its bytes in hexadecimal: zone 14, port 0x43 becomes "#0E43". Two digits are the
// minimum width, so the fixed length holds only for values from 0 to 255.
juce::String v1v2toPtDiyFnName (int zone, int port)
{
    return juce::String::formatted ("#%02X%02X", zone, port);
}
} // namespace NsT4a

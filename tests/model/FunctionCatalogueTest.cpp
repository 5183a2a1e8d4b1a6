// The DAW function catalogue: the per-DAW Mackie note names, the HUI button,
// fader and knob functions with their zone/port pairs, and the lookups on them.

#include "model/FunctionCatalogue.h"
#include "model/CtlMode.h"
#include "model/CtlType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

using namespace NsT4a;

namespace
{
// The upper four bits of a MIDI status byte: 9 is note on, 11 is control change.
constexpr int noteNibble = 9;
constexpr int ccNibble = 11;

std::vector<int> mackieModes()
{
    // Modes are numbered from 1, and Pro Tools is left out because it speaks HUI. That leaves 17
    // of the 18 modes.
    std::vector<int> modes;
    for (int m = 1; m <= 18; ++m)
        if (m != CtlMode::proTools)
            modes.push_back (m);
    return modes;
}

// Notes whose function is the same in every Mackie DAW.
std::set<int> commonNoteNumbers()
{
    // The ranges and single notes do not overlap: 3 + 40 + 10 + 9 + 11 gives the 73 notes that the
    // test below expects. Notes 48 and 49 are absent because their names differ between DAWs.
    std::set<int> notes { 46, 47, 50 };
    for (int n = 0; n <= 39; ++n) notes.insert (n);
    for (int n = 91; n <= 100; ++n) notes.insert (n);
    for (int n = 104; n <= 112; ++n) notes.insert (n);
    for (int n = 117; n <= 127; ++n) notes.insert (n);
    return notes;
}
} // namespace

TEST (FunctionCatalogue, MackieNamesSampledAcrossDaws)
{
    struct Case { int mode; int note; const char* name; };
    // Names are compared to the letter, including odd spacing, hyphens and spelling, so tidying up
    // a table entry breaks a case here. An empty string means that the note has no name in that
    // DAW.
    const std::vector<Case> cases {
        { CtlMode::bitwig, 40, "Track" },         { CtlMode::cubase, 40, "Page Up" },
        { CtlMode::live, 40, "I/O" },             { CtlMode::reason, 40, "Send 1" },
        { CtlMode::cakewalk, 40, "Track / Bus" }, { CtlMode::audition, 40, "" },
        { CtlMode::tracktion, 40, "Mark In" },    { CtlMode::luna, 40, "track" },
        { CtlMode::cubase, 45, "Dyn/ Fx/Aux" },   { CtlMode::studioOne, 45, "" },
        { CtlMode::flStudio, 45, "Free" },        { CtlMode::samplitude, 45, "" },
        { CtlMode::ability, 45, "Lower" },        { CtlMode::live, 52, "Meter" },
        { CtlMode::reaper, 52, "Name / Value" },  { CtlMode::digitalPerformer, 52, "ESC" },
        { CtlMode::harrison, 52, "Escape" },      { CtlMode::audition, 52, "Undo" },
        { CtlMode::ability, 52, "Name / No" },    { CtlMode::bitwig, 79, "" },
        { CtlMode::cubase, 79, "Motors" },        { CtlMode::logic, 79, "Group" },
        { CtlMode::reaper, 79, "Latch Preview" }, { CtlMode::harrison, 79, "OFF" },
        { CtlMode::luna, 79, "Sel. Grouping" },   { CtlMode::bitwig, 87, "Dupli- cate" },
        { CtlMode::flStudio, 87, "" },            { CtlMode::cakewalk, 87, "punch" },
        { CtlMode::nuendo, 87, "Punch" },         { CtlMode::ability, 87, "Loop" },
        { CtlMode::luna, 87, "drop" },            { CtlMode::bitwig, 113, "" },
        { CtlMode::cubase, 113, "SMPTE LED" },    { CtlMode::logic, 113, "SMPTE Led" },
        { CtlMode::ability, 113, "SMPTE LED" },   { CtlMode::luna, 113, "" },
        { CtlMode::logic, 116, "relay Clock" },   { CtlMode::live, 116, "Relay Clock" },
        { CtlMode::audition, 73, "Organi- zer" }, { CtlMode::ability, 75, "AM Wrire" },
        { CtlMode::luna, 54, "Timeline /Mixer" }, { CtlMode::luna, 53, "Min:Sec/Bar/Beat" },
        { CtlMode::digitalPerformer, 60, "NewTrack Group" },
        { CtlMode::harrison, 68, "Foldback Strips" },
        { CtlMode::reason, 102, "User B" },       { CtlMode::reason, 103, "User A" },
        { CtlMode::studioOne, 101, "" },          { CtlMode::live, 101, "Scene" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + std::to_string (c.mode) + " note " + std::to_string (c.note));
        // Modes count from 1 and the tables from 0, hence the - 1. The same name has to come out
        // of the raw table and of both lookups.
        EXPECT_STREQ ((*DAWs()[(size_t) c.mode - 1])[(size_t) c.note], c.name);
        EXPECT_EQ (Defa::getFuncName (c.mode, CtlType::button, c.note), juce::String (c.name));
        EXPECT_EQ (Defa::getNamedFuncForMidi (c.mode, noteNibble, c.note), juce::String (c.name));
    }
}

TEST (FunctionCatalogue, Notes48And49CarryABarOnlyInFiveDaws)
{
    // The remaining Mackie modes must show the digit form, so a DAW added to the mode list has to
    // be sorted into one of the two groups.
    const std::set<int> barModes { CtlMode::bitwig, CtlMode::cubase, CtlMode::nuendo, CtlMode::logic, CtlMode::live };
    for (int mode : mackieModes())
    {
        SCOPED_TRACE ("mode " + std::to_string (mode));
        const bool bar = barModes.count (mode) != 0;
        EXPECT_EQ (Defa::getFuncName (mode, CtlType::button, 48), juce::String (bar ? "|<" : "1<"));
        EXPECT_EQ (Defa::getFuncName (mode, CtlType::button, 49), juce::String (bar ? ">|" : ">1"));
    }
}

TEST (FunctionCatalogue, NuendoSharesCubaseTable)
{
    // Compares addresses: both modes point at one table, so an edit to a Cubase name changes
    // Nuendo too. The loop then confirms that the lookups follow.
    EXPECT_EQ (DAWs()[CtlMode::nuendo - 1], DAWs()[CtlMode::cubase - 1]);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (Defa::getFuncName (CtlMode::nuendo, CtlType::button, note),
                   Defa::getFuncName (CtlMode::cubase, CtlType::button, note)) << "note " << note;
}

TEST (FunctionCatalogue, TableSlotsByMode)
{
    // The Pro Tools slot holds the HUI button names, which are indexed by function and not by
    // note. Code that walks all tables must not take its entries for Mackie notes.
    EXPECT_EQ (DAWs()[CtlMode::proTools - 1], &PtBtnFunc);
    EXPECT_EQ (DAWs()[CtlMode::cakewalk - 1], &sonarNotes());
    EXPECT_EQ (DAWs()[CtlMode::luna - 1], &lnFuncs());

    // Apart from nuendo's, every mode has a table of its own.
    std::set<const FuncNameTable*> distinct (DAWs().begin(), DAWs().end());
    // The set holds addresses, so the 18 modes collapse to 17 because Nuendo and Cubase share one.
    // Two tables with equal contents would still count as two.
    EXPECT_EQ (distinct.size(), 17u);
}

TEST (FunctionCatalogue, SameNameInAllMackieDawsExactlyForTheCommonNotes)
{
    const auto common = commonNoteNumbers();
    // Checks the list itself first, since the loop below trusts it in both directions.
    ASSERT_EQ (common.size(), 73u);

    for (int note = 0; note < 128; ++note)
    {
        // Bitwig serves only as the yardstick. If every mode agrees with one of them, they all
        // agree with each other.
        const auto first = Defa::getFuncName (CtlMode::bitwig, CtlType::button, note);
        bool allSame = true;
        for (int mode : mackieModes())
            allSame = allSame && Defa::getFuncName (mode, CtlType::button, note) == first;
        // Works both ways: a common note must match everywhere, and any other note must differ in
        // at least one DAW. Giving a note the same name in all tables therefore means adding it to
        // the common list.
        EXPECT_EQ (allSame, common.count (note) != 0) << "note " << note;
    }

    // Agreement alone would also hold if all tables had the same wrong name, so the text itself is
    // pinned for some notes. Notes 117 and 127 are common because they are empty in every table.
    const std::vector<std::pair<int, const char*>> samples {
        { 0, "REC 1" }, { 15, "SOLO8" }, { 16, "MUTE1" }, { 31, "SEL 8" }, { 39, "MON 8" }, { 46, "<<8" },
        { 47, "8>>" }, { 50, "Flip" }, { 92, "Fast Forward" }, { 94, "Play" }, { 100, "Zoom" },
        { 104, "Touch 1" }, { 112, "TouchM" }, { 117, "" }, { 127, "" },
    };
    for (const auto& [note, name] : samples)
        for (int mode : mackieModes())
            EXPECT_EQ (Defa::getFuncName (mode, CtlType::button, note), juce::String (name))
                << "mode " << mode << " note " << note;
}

TEST (FunctionCatalogue, MackieLookupsNameOnlyNotesInRange)
{
    EXPECT_EQ (Defa::getNamedFuncForMidi (CtlMode::bitwig, noteNibble, 94), "Play");
    // The same number that means Play as a note has no name as a control change.
    EXPECT_EQ (Defa::getNamedFuncForMidi (CtlMode::bitwig, ccNibble, 94), "");

    // Control kind ids are not message nibbles in Mackie modes.
    for (int nibble : std::initializer_list<int> { 0, 1, CtlType::knob, CtlType::fader, CtlType::button, 8, 10, 12, 14, 15 })
        EXPECT_EQ (Defa::getNamedFuncForMidi (CtlMode::cubase, nibble, 94), "") << "nibble " << nibble;

    // Each case breaks one bound while the other value stays valid: modes run from 1 to 18 and
    // notes from 0 to 127. Out of range yields an empty name, so callers need not check first.
    struct Case { int mode; int note; };
    for (const auto& c : { Case { 0, 94 }, Case { 19, 94 }, Case { -1, 94 }, Case { 1, -1 }, Case { 1, 128 },
                           Case { 2, 1000 } })
    {
        EXPECT_EQ (Defa::getNamedFuncForMidi (c.mode, noteNibble, c.note), "") << c.mode << "/" << c.note;
        EXPECT_EQ (Defa::getFuncName (c.mode, CtlType::button, c.note), "") << c.mode << "/" << c.note;
    }
}

TEST (FunctionCatalogue, MackieFuncNameIgnoresKindAndAgreesWithMidiLookup)
{
    // In a Mackie mode only the note decides, so even a kind of 42 gives the name of note 42.
    for (int kind : std::initializer_list<int> { CtlType::keyboard, CtlType::knob, CtlType::fader, CtlType::button, CtlType::other, 42 })
        EXPECT_EQ (Defa::getFuncName (CtlMode::logic, kind, 42), "Pan/ Surround") << "kind " << kind;

    // The MIDI lookup is held against the trimmed name, so spaces around a table entry make no
    // difference to this comparison.
    for (int mode : mackieModes())
        for (int note = 0; note < 128; ++note)
            EXPECT_EQ (Defa::getNamedFuncForMidi (mode, noteNibble, note),
                       Defa::getFuncName (mode, CtlType::knob, note).trim()) << "mode " << mode << " note " << note;
}

TEST (FunctionCatalogue, HuiLookupsByControlKind)
{
    struct Case { int kind; int number; const char* named; const char* funcName; };
    // In HUI mode the kind picks the table, so one number has several meanings: 8 is VolumeM for a
    // fader but nothing for a knob. Button 0 is the one case where the two lookups differ: the
    // function list shows "(blank)", the MIDI lookup returns nothing.
    const std::vector<Case> cases {
        { CtlType::button, 0, "", "(blank)" },
        { CtlType::button, 2, "Play", "Play" },
        { CtlType::button, 12, "Alt /CMD /Fine", "Alt /CMD /Fine" },
        { CtlType::button, 122, "(custom)", "(custom)" },
        { CtlType::button, 123, "", "" },
        { CtlType::button, 128, "", "" },
        { CtlType::fader, 0, "Volume 1", "Volume 1" },
        { CtlType::fader, 8, "VolumeM", "VolumeM" },
        { CtlType::fader, 9, "", "" },   // not PtBtnFunc[9] "Option"
        { CtlType::fader, 12, "", "" },
        { CtlType::fader, -1, "", "" },
        { CtlType::knob, 0, "Pan 1", "Pan 1" },
        { CtlType::knob, 7, "Pan 8", "Pan 8" },
        { CtlType::knob, 8, "", "" },    // not PtFadFunc[8] "VolumeM"
        { CtlType::knob, 9, "", "" },
        { CtlType::keyboard, 2, "", "" },
        { CtlType::pedal, 2, "", "" },
        { noteNibble, 2, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("kind " + std::to_string (c.kind) + " number " + std::to_string (c.number));
        // In this mode the second argument is a control kind and not a message nibble, which is
        // why the note nibble finds nothing.
        EXPECT_EQ (Defa::getNamedFuncForMidi (CtlMode::proTools, c.kind, c.number), juce::String (c.named));
        EXPECT_EQ (Defa::getFuncName (CtlMode::proTools, c.kind, c.number), juce::String (c.funcName));
    }

    // Covers each fader entry: indexes 0 to 7 are numbered from 1, and the last one is the master.
    for (int i = 0; i < numHuiFaderFuncs; ++i)
        EXPECT_EQ (Defa::getFuncName (CtlMode::proTools, CtlType::fader, i),
                   i < 8 ? "Volume " + juce::String (i + 1) : juce::String ("VolumeM"));
    for (int i = 0; i < numHuiKnobFuncs; ++i)
        EXPECT_EQ (Defa::getFuncName (CtlMode::proTools, CtlType::knob, i), "Pan " + juce::String (i + 1));
}

TEST (FunctionCatalogue, NumberOfFunctions)
{
    // Only knobs, faders and buttons in mode 3 have a list to count. Any other combination here
    // gives 1 and not 0, even a button in a Mackie mode with its 128 notes.
    struct Case { int mode; int kind; int count; };
    for (const auto& c : { Case { 3, CtlType::knob, 8 }, Case { 3, CtlType::fader, 9 }, Case { 3, CtlType::button, 123 },
                           Case { 3, CtlType::pedal, 1 }, Case { 3, CtlType::keyboard, 1 }, Case { 1, CtlType::button, 1 },
                           Case { 2, CtlType::fader, 1 }, Case { 18, CtlType::knob, 1 } })
        EXPECT_EQ (Defa::getNumOfFuncs (c.mode, c.kind), c.count) << c.mode << "/" << c.kind;
}

TEST (FunctionCatalogue, HuiButtonsAndTheirPairs)
{
    struct Case { int index; const char* name; int zone; int port; };
    // A pair of -1 and -1 marks entries that send nothing fixed: the blank, the custom one and the
    // unused rest up to 127. Zero cannot serve for that, since 0 and 0x00 is the real pair of
    // TouchM.
    const std::vector<Case> cases {
        { 0, "(blank)", -1, -1 },     { 1, "Stop", 14, 0x43 },        { 6, "Loop", 15, 0x43 },
        { 19, "|<", 10, 0x40 },       { 31, "Plug-in*", 11, 0x48 },   { 46, "V-Select *", 0, 0x46 },
        { 67, "Esc / Cancel", 27, 0x47 }, { 71, "User A", 29, 0x00 }, { 72, "User B", 29, 0x01 },
        { 73, "TouchM", 0, 0x00 },    { 81, "Touch 8", 7, 0x40 },     { 105, "SOLO8", 7, 0x43 },
        { 113, "REC 8", 7, 0x47 },    { 121, "MON 8", 7, 0x44 },      { 122, "(custom)", -1, -1 },
        { 123, "", -1, -1 },          { 127, "", -1, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("index " + std::to_string (c.index));
        EXPECT_STREQ (PtBtnFunc[(size_t) c.index], c.name);
        EXPECT_EQ (PtBtnValuePair[(size_t) c.index].zone, c.zone);
        EXPECT_EQ (PtBtnValuePair[(size_t) c.index].port, c.port);
    }

    // Every real button function has a pair of its own, so a stored pair leads back to it.
    for (int i = 1; i < numHuiButtonFuncs - 1; ++i)
    {
        // The loop leaves out index 0 and the last one, 122, because both carry -1 and -1 and
        // could not be told apart by their pair.
        EXPECT_STRNE (PtBtnFunc[(size_t) i], "") << "index " << i;
        const auto& p = PtBtnValuePair[(size_t) i];
        // Looking each pair up again also proves that no two are equal: a shared pair would return
        // one index for both functions and fail for one of them.
        EXPECT_EQ (v1v2toFnIndex (p.zone, p.port), i) << "index " << i;
    }
}

TEST (FunctionCatalogue, StoredPairToFunctionIndex)
{
    // A first value of 0x20 or 0x7F means that the second is already the index and comes back
    // unchanged, even 130, which is beyond the tables. Otherwise the pair is searched: 14 and 0x44
    // give 2, Play. Two times -1 gives 0, the blank function, while a pair that is not found, or
    // only half set, gives -1.
    struct Case { int first; int second; int index; };
    for (const auto& c : { Case { 14, 0x44, 2 }, Case { 0x20, 5, 5 }, Case { 0x7F, 130, 130 }, Case { -1, -1, 0 },
                           Case { 29, 0x00, 71 }, Case { 0, 0x00, 73 }, Case { 0, 0x46, 46 }, Case { 14, 0x46, -1 },
                           Case { 31, 0x44, -1 }, Case { -1, 0x43, -1 }, Case { 0, -1, -1 } })
        EXPECT_EQ (v1v2toFnIndex (c.first, c.second), c.index) << c.first << "/" << c.second;
}

TEST (FunctionCatalogue, UserDefinedHuiButtonName)
{
    // The name is # followed by zone and port as two capital hex digits each: 14 becomes 0E and
    // 0x43 becomes 43. The leading zeros keep the width fixed, so different pairs cannot run into
    // the same text.
    EXPECT_EQ (v1v2toPtDiyFnName (14, 0x43), "#0E43");
    EXPECT_EQ (v1v2toPtDiyFnName (0, 0), "#0000");
    EXPECT_EQ (v1v2toPtDiyFnName (29, 0x48), "#1D48");
    EXPECT_EQ (v1v2toPtDiyFnName (0x7F, 1), "#7F01");
}

TEST (FunctionCatalogue, HuiFixedLists)
{
    // These are the ports a pair can have: 0 and 1, then 64 to 72, which the pair table writes as
    // 0x40 to 0x48.
    EXPECT_EQ (PtBtnV2, (std::array<int, 11> { 0, 1, 64, 65, 66, 67, 68, 69, 70, 71, 72 }));
    EXPECT_STREQ (PtFadFunc[8], "VolumeM");
    EXPECT_STREQ (PtKnoFunc[0], "Pan 1");
}

TEST (FunctionCatalogue, EveryEntryFitsAFixedWidthSlot)
{
    auto check = [] (const char* name, const std::string& where)
    {
        // Must come before strlen, which may not be given a null pointer. ASSERT leaves only the
        // lambda, so the remaining entries are still checked.
        ASSERT_NE (name, nullptr) << where;
        // 39 characters and the closing zero make 40 bytes. A longer name fails here, with its
        // table and index in the message.
        EXPECT_LE (std::strlen (name), 39u) << where << " \"" << name << "\"";
    };

    for (size_t m = 0; m < DAWs().size(); ++m)
    {
        // The table pointer is dereferenced in the inner loop, so a null one has to end the test
        // here.
        ASSERT_NE (DAWs()[m], nullptr) << "mode " << m + 1;
        for (size_t n = 0; n < 128; ++n)
            check ((*DAWs()[m])[n], "mode " + std::to_string (m + 1) + " entry " + std::to_string (n));
    }
    // The HUI button names need no loop of their own, because they are one of the tables in
    // DAWs(). The fader and knob lists are not part of it.
    for (size_t i = 0; i < PtFadFunc.size(); ++i)
        check (PtFadFunc[i], "fader " + std::to_string (i));
    for (size_t i = 0; i < PtKnoFunc.size(); ++i)
        check (PtKnoFunc[i], "knob " + std::to_string (i));
}

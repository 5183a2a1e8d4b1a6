// Hotkey and MIDI naming: the key-name tables, the MIDI value names, the
// two-line display formatter and the label builders.

#include "model/CtlMode.h"
#include "model/HotkeyNaming.h"
#include "model/KeyNames.h"
#include "model/MidiNames.h"
#include "model/MsgType.h"
#include "model/TextFormat.h"

#include <gtest/gtest.h>

#include <set>

using namespace NsT4a;

namespace
{
/** Expects a 16-character display text made of the two given 8-character lines. */
void expectLines (const juce::String& actual, const char* line1, const char* line2)
{
    // These are EXPECT checks, so a wrong length doesn't hide which half is wrong. The second half
    // runs to the end of the text, so surplus characters show up there, and the brackets in the
    // message make outer blanks visible.
    EXPECT_EQ (actual.length(), 16) << "[" << actual << "]";
    EXPECT_EQ (actual.substring (0, 8).toStdString(), line1) << "[" << actual << "]";
    EXPECT_EQ (actual.substring (8).toStdString(), line2) << "[" << actual << "]";
}

// Must stay exactly eight blanks, since it is compared with half of a 16-character text.
const char* const blankLine = "        ";
} // namespace

//==============================================================================
TEST (KeyNames, SampleOfBothTables)
{
    struct Case { int code; const char* longName; const char* shortName; };
    // The rows sit at the edges of the letter, digit, function and numpad ranges. Most codes
    // without a name show "#" and the code in hexadecimal: 50 is 0x32 and reads "#32", 103 is 0x67
    // and reads "#67". Code 72 departs from this: its long name is "#3", its short one "Pause".
    const std::vector<Case> cases {
        { 0, "", "" },
        { 1, "#1", "#1" },
        { 3, "Error Undefined", "Error Undefined" },
        { 4, "A", "A" },
        { 29, "Z", "Z" },
        { 30, "1", "1" },
        { 39, "0", "0" },
        { 40, "return", "Enter" },
        { 41, "escape", "Esc" },
        { 42, "backspace", "Bksp" },
        { 43, "tab", "Tab" },
        { 44, "spacebar", "Spacebar" },
        { 45, "-", "-" },
        { 49, "\\", "\\" },
        { 50, "#32", "#32" },
        { 52, "'", "'" },
        { 53, "`", "`" },
        { 57, "#39", "#39" },
        { 58, "F1", "F1" },
        { 69, "F12", "F12" },
        { 71, "#47", "#47" },
        { 72, "#3", "Pause" },
        { 73, "insert", "Ins" },
        { 75, "page up", "PageUp" },
        { 76, "delete", "Del" },
        { 78, "page down", "PageDown" },
        { 79, "cursor right", "Right" },
        { 80, "cursor left", "Left" },
        { 81, "cursor down", "Down" },
        { 82, "cursor up", "Up" },
        { 83, "#53", "NumLock" },
        { 84, "#54", "#54" },
        { 85, "*", "*" },
        { 86, "numpad -", "Num-" },
        { 87, "+", "+" },
        { 88, "#58", "#58" },
        { 89, "numpad 1", "Num1" },
        { 98, "numpad 0", "Num0" },
        { 103, "#67", "#67" },
        { 104, "F13", "F13" },
        { 115, "F24", "F24" },
        { 116, "execute", "Execute" },
        { 122, "undo", "Undo" },
        { 127, "mute", "Mute" },
    };
    for (const auto& c : cases)
    {
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ (nameForUsbKeyCode[(size_t) c.code], c.longName) << "code " << c.code;
        EXPECT_STREQ (goodNameForUsbKeycode[(size_t) c.code], c.shortName) << "code " << c.code;
    }
}

// Pins down which keys have two names. The expected set holds 8 single codes and three ranges of
// 10, 10 and 12, so 40 keys in all. A key renamed in just one of the tables must be added here.
TEST (KeyNames, LongAndShortDifferExactlyForTheRenamedKeys)
{
    std::set<int> expected { 40, 41, 42, 43, 44, 72, 83, 86 };
    for (int code = 73; code <= 82; ++code) expected.insert (code);
    for (int code = 89; code <= 98; ++code) expected.insert (code);
    for (int code = 116; code <= 127; ++code) expected.insert (code);

    std::set<int> differing;
    // Both names are wrapped in juce::String so that their text is compared. Two equal literals
    // may lie at different addresses.
    for (int code = 0; code < numUsbKeyCodes; ++code)
        if (juce::String (nameForUsbKeyCode[(size_t) code]) != juce::String (goodNameForUsbKeycode[(size_t) code]))
            differing.insert (code);

    // Comparing whole sets catches both directions: a key that should differ but doesn't, and one
    // that differs unexpectedly.
    EXPECT_EQ (differing, expected);
}

// The way back works only while long names are unique: if two codes shared a name, the lookup
// could return just one of them and the other pass of the loop would fail. Code 72 can own "#3"
// because code 3 reads "Error Undefined".
TEST (KeyNames, EveryLongNameLeadsBackToItsCode)
{
    for (int code = 0; code < numUsbKeyCodes; ++code)
        EXPECT_EQ (usbKeyCodeForName (nameForUsbKeyCode[(size_t) code]), code) << nameForUsbKeyCode[(size_t) code];
}

TEST (KeyNames, CodeForName)
{
    // The lookup wants the exact long name: case counts, blanks are not trimmed and short names
    // such as "Enter" are refused with -1. Empty text is no failure, since it is the name of code
    // 0. Callers therefore have to tell 0 from -1.
    const std::vector<std::pair<const char*, int>> cases {
        { "numpad -", 86 }, { "+", 87 },       { ".", 55 },       { "`", 53 },        { "cursor left", 80 },
        { "", 0 },          { "nonsense", -1 }, { "#3", 72 },      { "A", 4 },         { "return", 40 },
        { "Return", -1 },   { "Enter", -1 },    { "a", -1 },       { "numpad-", -1 },  { " A", -1 },
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ (usbKeyCodeForName (name), code) << "[" << name << "]";
}

//==============================================================================
TEST (MidiNames, NoteNames)
{
    // The octave is note / 12 - 1 and the remainder picks the letter: 60 / 12 - 1 gives 4 with
    // remainder 0, hence " C4"; 127 gives octave 9 with remainder 7, hence " G9". Natural notes
    // start with a blank where sharps use two characters, so names within an octave are equally
    // long.
    const std::vector<std::pair<int, const char*>> cases {
        { 0, " C-1" }, { 1, "C#-1" }, { 11, " B-1" }, { 12, " C0" }, { 13, "C#0" }, { 60, " C4" },
        { 64, " E4" }, { 69, " A4" }, { 70, "A#4" },  { 119, " B8" }, { 120, " C9" }, { 127, " G9" },
    };
    for (const auto& [note, name] : cases)
        EXPECT_STREQ (NOTE[(size_t) note], name) << "note " << note;
}

TEST (MidiNames, ControllerNames)
{
    // Names are compared character for character, including brackets, asterisks and case, so a
    // change of wording in the table has to be made here too.
    const std::vector<std::pair<int, const char*>> cases {
        { 0, "Bank MSB*(GS)" },     { 1, "Modulation(GM)" },      { 2, "Breath" },
        { 4, "Foot Pedal" },        { 7, "Volume*(GM)" },         { 11, "Expression*(GM)" },
        { 16, "Gp Control #1" },    { 38, "Data Entry LSB" },     { 64, "Hold Pedal #1*(GM)" },
        { 65, "Portamento(Gs)" },   { 79, "Sound Control #10" },  { 80, "GP Control #5" },
        { 84, "Portamento Control(GS)" },                         { 91, "Reverb Level(GS)" },
        { 98, "Non-RPN*Param LSB(GS)" },                          { 101, "RPN*Parameter MSB(GM)" },
        { 121, "Reset All Contorllers(GM)" },                     { 122, "Local On/Off" },
        { 127, "Poly Mode On" },
        // numbers without a name
        { 3, "--" }, { 9, "--" }, { 12, "--" }, { 15, "--" }, { 20, "--" }, { 37, "--" }, { 39, "--" },
        { 63, "--" }, { 85, "--" }, { 90, "--" }, { 102, "--" }, { 119, "--" },
    };
    for (const auto& [number, name] : cases)
        EXPECT_STREQ (CC[(size_t) number], name) << "controller " << number;

    // The rows above list only 19 of the named controllers. Counting the entries other than "--"
    // also guards the rest, as a name added at or dropped from an unlisted number changes the
    // total.
    int named = 0;
    for (const auto* name : CC)
        named += juce::String (name) != "--" ? 1 : 0;
    EXPECT_EQ (named, 55);
}

TEST (MidiNames, PlaceholdersAndTableByMessageKind)
{
    // Every entry holds the same placeholder, so any index into this table gives "---" instead of
    // a name.
    for (size_t i = 0; i < PITCH.size(); ++i)
        EXPECT_STREQ (PITCH[i], "---") << i;

    // The addresses are compared, not the contents: each message kind must point at the shared
    // table itself. Program, pitch and null all lead to the placeholder table, so a lookup by kind
    // needs no null check for these five kinds.
    EXPECT_EQ (NCPP[MsgType::note], &NOTE);
    EXPECT_EQ (NCPP[MsgType::cc], &CC);
    EXPECT_EQ (NCPP[MsgType::program], &PITCH);
    EXPECT_EQ (NCPP[MsgType::pitch], &PITCH);
    EXPECT_EQ (NCPP[MsgType::null], &PITCH);
    // The lookup takes two steps: the kind selects a pointer to a table, then the dereferenced
    // table is indexed by the value.
    EXPECT_EQ (juce::String ((*NCPP[MsgType::note])[60]), " C4");
}

//==============================================================================
TEST (TextFormat, FormattedText)
{
    struct Case { const char* text; const char* line1; const char* line2; };
    // Text of up to 8 characters is centred on the first line with its inner blanks kept. Longer
    // text goes on two lines only if it is two words of at most 8 characters each; then each word
    // is centred and the blanks between them are dropped. Other text stays as it is, filled on the
    // right to 16 characters or cut there. An odd blank goes to the right: "Smart" leaves 3, one
    // before and two after.
    const std::vector<Case> cases {
        { "", blankLine, blankLine },
        { "S", "   S    ", blankLine },
        { "Save As", "Save As ", blankLine },
        { "Spacebar", "Spacebar", blankLine },
        { "Dupli- cate", " Dupli- ", "  cate  " },
        { "Time Select", "  Time  ", " Select " },
        { "Memory Location", " Memory ", "Location" },
        { "Smart Control", " Smart  ", "Control " },
        { "  Ab   Cd", "   Ab   ", "   Cd   " },
        { "Open Mixer View", "Open Mix", "er View " },     // three words: kept as they are
        { "New FromTemplate", "New From", "Template" },    // a word longer than 8: kept
        { "Automatio", "Automati", "o       " },           // one word longer than 8: kept
        { "ABCDEFGHIJKLMNOP", "ABCDEFGH", "IJKLMNOP" },
        { "ABCDEFGHIJKLMNOPQ", "ABCDEFGH", "IJKLMNOP" },
        { "Memory Locations1", "Memory L", "ocations" },   // cut, not laid out again
    };
    for (const auto& c : cases)
    {
        // expectLines reports failures at its own lines, so the trace is what names the text that
        // failed.
        SCOPED_TRACE (c.text);
        expectLines (getFormattedText (c.text), c.line1, c.line2);
    }
}

TEST (TextFormat, FormattedTextUsesTheFillCharacter)
{
    // The fill character makes the padding countable: 7 characters and 9 dots make 16. In the next
    // check the dots replace the blank between the words, because each word is centred by itself.
    // In the last one the inner blanks stay, since only the end is filled.
    EXPECT_EQ (getFormattedText ("Save As", 8, 2, '.'), "Save As.........");
    EXPECT_EQ (getFormattedText ("Time Select", 8, 2, '.'), "..Time...Select.");
    EXPECT_EQ (getFormattedText ("Open Mixer View", 8, 2, '.'), "Open Mixer View.");
}

TEST (TextFormat, CentringAndFilling)
{
    // The left side gets half of the missing characters, rounded down: 8 - 3 = 5 gives 2 left and
    // 3 right. Text longer than the width is cut at its end, and empty text becomes pure fill.
    EXPECT_EQ (leftFillJstr ("abc", 8, '.'), "..abc...");
    EXPECT_EQ (leftFillJstr ("abcd", 8, '*'), "**abcd**");
    EXPECT_EQ (leftFillJstr ("ab", 5, '-'), "-ab--");
    EXPECT_EQ (leftFillJstr ("abcdefgh", 8, '.'), "abcdefgh");
    EXPECT_EQ (leftFillJstr ("abcdefghij", 8, '.'), "abcdefgh");
    EXPECT_EQ (leftFillJstr ("", 4, '.'), "....");

    // Unlike leftFillJstr this fills at the end only, up to the product of the two numbers: 2
    // times 3 is 6, so "ab" gets four dots.
    EXPECT_EQ (fillJstrLines ("ab", 2, 3, '.'), "ab....");
    // One operand has to be a juce::String, because two C strings can't be added.
    EXPECT_EQ (fillJstrLines ("", 2, 8, ' '), juce::String (blankLine) + blankLine);
}

TEST (TextFormat, DivideStringBy)
{
    struct Case { const char* text; juce::juce_wchar separator; std::vector<std::string> words; };
    // Separators at either end or in a row give no empty words, so text made of separators alone
    // gives an empty list, just like empty text. A caller can't recover the position of a missing
    // field: "a,b,,c," yields three words. Blanks are ordinary characters when the separator is a
    // comma.
    const std::vector<Case> cases {
        { "  a  bb c ", ' ', { "a", "bb", "c" } },
        { "a,b,,c,", ',', { "a", "b", "c" } },
        { "a b", ',', { "a b" } },
        { "", ' ', {} },
        { ",,,", ',', {} },
    };
    for (const auto& c : cases)
    {
        // The words are copied into std::string so that the vectors can be compared directly with
        // the expected ones.
        std::vector<std::string> words;
        for (const auto& word : divideStringBy (c.text, c.separator))
            words.push_back (word.toStdString());
        EXPECT_EQ (words, c.words) << "[" << c.text << "]";
    }
}

TEST (TextFormat, WheelStringToValue)
{
    EXPECT_STREQ (StrWheelUp, "Wheel Up");
    EXPECT_STREQ (StrWheelDown, "Wheel Down");

    // Case and blanks are ignored wherever they stand, so "WheelUp" and " Wheel  Up " both count
    // as up.
    for (const auto* up : { "Wheel Up", "wheel up", "WHEEL UP", "WheelUp", "wHeElUp", " Wheel  Up " })
        EXPECT_EQ (wheelString2value (up), 1) << up;
    // Everything that isn't up gives 2, even empty text. A result of 2 therefore doesn't prove
    // that the text named a wheel direction.
    for (const auto* other : { "Wheel Down", "", "Wheel", "Wheel Up 2", "Wheel-Up" })
        EXPECT_EQ (wheelString2value (other), 2) << other;
}

TEST (TextFormat, NonAsciiDetection)
{
    EXPECT_FALSE (isJstrWithNonAscii (""));
    // Ties the two rules together: every character the restriction string allows must pass the
    // check.
    EXPECT_FALSE (isJstrWithNonAscii (MyConf::StrRestrictions));
    // 127 is the edge: it belongs to 7-bit ASCII but isn't printable, and the check counts it as
    // non-ASCII.
    EXPECT_TRUE (isJstrWithNonAscii (juce::String::charToString (127)));
    EXPECT_TRUE (isJstrWithNonAscii ("abc" + juce::String::charToString (0xe9)));
    // The two UTF-8 bytes decode to the single character 0xe9, the same one the check above
    // appends directly.
    EXPECT_TRUE (isJstrWithNonAscii (juce::String::fromUTF8 ("Caf\xc3\xa9")));
}

TEST (TextFormat, RestrictionsArePrintableAscii)
{
    const std::string chars (MyConf::StrRestrictions);
    // From 0x20 to 0x7e there are 126 - 32 + 1 = 95 characters. This is an ASSERT because front()
    // and back() need a string that isn't empty.
    ASSERT_EQ (chars.size(), 95u);
    EXPECT_EQ (chars.front(), ' ');
    EXPECT_EQ (chars.back(), '~');
    for (size_t i = 0; i < chars.size(); ++i)
        EXPECT_EQ ((int) chars[i], 0x20 + (int) i) << i;
}

//==============================================================================
TEST (HotkeyNaming, WinCtrlToMacCmd)
{
    struct Case { int cid; bool ctrl, cmd, mac; int mode; bool expected; };
    // The refused rows each change one condition of an accepted one: the mode, ctrl missing, cmd
    // already held, or mac off. The first two rows are the ends of the accepted cid range, 17 and
    // 80.
    const std::vector<Case> cases {
        { 17, true,  false, true,  CtlMode::cubase,   true },
        { 80, true,  false, true,  CtlMode::cubase,   true },
        { 40, true,  false, true,  CtlMode::proTools, true },
        { 40, true,  false, true,  CtlMode::luna,     true },
        { 40, true,  false, true,  CtlMode::logic,    false },
        { 40, false, false, true,  CtlMode::cubase,   false },
        { 40, true,  true,  true,  CtlMode::cubase,   false },
        { 40, true,  false, false, CtlMode::cubase,   false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (winCtrl2macCmdQ (c.cid, c.ctrl, c.cmd, c.mac, c.mode), c.expected)
            << "cid " << c.cid << " mode " << c.mode << " ctrl " << c.ctrl << " cmd " << c.cmd << " mac " << c.mac;

    // The cids 16 and 81 lie just outside that range. Bit 0 of the counter is ctrl and bit 1 is
    // cmd, so 0 to 3 runs through the four combinations, including ctrl alone, which is accepted
    // for cid 17.
    for (const int cid : { 1, 16, 81, 124 })
        for (int bits = 0; bits < 4; ++bits)
            EXPECT_FALSE (winCtrl2macCmdQ (cid, (bits & 1) != 0, (bits & 2) != 0, true, CtlMode::cubase)) << cid;
}

TEST (HotkeyNaming, SpelledOutStrokes)
{
    struct Case { bool ctrl, shift, alt, cmd; const char* key; int blankFlag; const char* hlp; const char* compact; };
    // The output order is cmd, ctrl, shift, alt, although the arguments start with ctrl and end
    // with cmd. Flag 1 removes blanks from the key in the spaced form, while 0 and 3 keep them.
    // The compact form drops them under each flag used here: "page up" with flag 0 gives "pageup".
    const std::vector<Case> cases {
        { false, true,  false, true,  "S",       0, "cmd + shift + S",              "cmd+shift+S" },
        { true,  true,  true,  true,  "A",       0, "cmd + ctrl + shift + alt + A", "cmd+ctrl+shift+alt+A" },
        { false, false, true,  false, "F1",      0, "alt + F1",                     "alt+F1" },
        { false, false, false, false, "page up", 0, "page up",                      "pageup" },
        { false, false, false, false, "page up", 1, "pageup",                       "pageup" },
        { true,  false, false, false, "page up", 3, "ctrl + page up",               "ctrl+pageup" },
        { true,  false, false, false, "page up", 1, "ctrl + pageup",                "ctrl+pageup" },
        { false, false, false, false, "",        1, "",                             "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Defa::getHotkeyHlp (c.ctrl, c.shift, c.alt, c.cmd, c.key, c.blankFlag), c.hlp) << c.hlp;
        EXPECT_EQ (Defa::getHotkey (c.ctrl, c.shift, c.alt, c.cmd, c.key, c.blankFlag), c.compact) << c.hlp;
    }
}

TEST (HotkeyNaming, ButtonLabelOfOneStroke)
{
    struct Case { bool ctrl, shift, alt, cmd; const char* key; const char* name; int blankFlag; const char* expected; };
    // Modifiers are joined by "+" but the key follows a blank, which keeps a "+" key readable
    // after them. A given name replaces the whole label and is returned untouched: flag 1 strips
    // neither the blank in "My Save" nor the outer ones in " x y ".
    const std::vector<Case> cases {
        { false, true,  false, true,  "S",       "",        0, "cmd+shift S" },
        { true,  false, true,  false, "page up", "",        3, "ctrl+alt page up" },
        { true,  false, true,  false, "page up", "",        1, "ctrl+alt pageup" },
        { true,  true,  true,  true,  "+",       "",        3, "cmd+ctrl+shift+alt +" },
        { false, false, false, false, "F1",      "",        3, "F1" },
        { false, false, false, false, "page up", "",        1, "pageup" },
        { false, false, false, false, "page up", "",        3, "page up" },
        { true,  false, false, false, "S",       "My Save", 1, "My Save" },
        { false, false, false, false, "",        " x y ",   1, " x y " },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Defa::getHotkeyName (c.ctrl, c.shift, c.alt, c.cmd, c.key, c.name, c.blankFlag), c.expected) << c.expected;
}

TEST (HotkeyNaming, DisplayLabel)
{
    struct Stroke { bool ctrl, shift, alt, cmd; const char* key; };
    struct Case { Stroke s1, s2, s3; const char* name; int blankFlag; const char* line1; const char* line2; };
    // A stroke without modifiers and key counts as absent; with all three absent the label is
    // blank.
    const Stroke none { false, false, false, false, "" };
    // The more modifiers, the shorter their names, so that they fit 8 characters: "Ctrl" alone,
    // "Ctl+Alt" for two, "Ct+Sf+Al" for three, and "CmCtSfAl" without "+" for four. The result is
    // laid out like other display text: "Cmd numpad1" is two words and gets two lines, while "Alt
    // cursor left" is three words and is just cut after the eighth character.
    const std::vector<Case> cases {
        // one stroke, by number of modifiers
        { { false, false, false, false, "F1" }, none, none, "", 1, "   F1   ", blankLine },
        { { false, false, false, false, "page up" }, none, none, "", 3, "page up ", blankLine },
        { { false, false, false, false, "page up" }, none, none, "", 1, " pageup ", blankLine },
        { { true, false, false, false, "F1" }, none, none, "", 1, "Ctrl F1 ", blankLine },
        { { false, true, false, false, "S" }, none, none, "", 1, "Shift S ", blankLine },
        { { false, false, false, true, "numpad 1" }, none, none, "", 1, "  Cmd   ", "numpad1 " },
        { { false, false, true, false, "cursor left" }, none, none, "", 3, "Alt curs", "or left " },
        { { false, true, false, true, "S" }, none, none, "", 1, "Cmd+Sft ", "   S    " },
        { { true, false, true, false, "F1" }, none, none, "", 1, "Ctl+Alt ", "   F1   " },
        { { false, true, true, false, "X" }, none, none, "", 1, "Sft+Alt ", "   X    " },
        { { true, true, false, true, "S" }, none, none, "", 1, "Cm+Ct+Sf", "   S    " },
        { { true, true, true, false, "F12" }, none, none, "", 1, "Ct+Sf+Al", "  F12   " },
        { { true, true, true, false, "spacebar" }, none, none, "", 1, "Ct+Sf+Al", "spacebar" },
        { { false, true, true, true, "" }, none, none, "", 1, "Cm+Sf+Al", blankLine },
        { { true, true, true, true, "S" }, none, none, "", 1, "CmCtSfAl", "   S    " },
        { none, none, none, "", 1, blankLine, blankLine },
        // a name wins over the keys
        { { true, false, false, false, "S" }, none, none, "Save As", 1, "Save As ", blankLine },
        { { true, false, false, false, "S" }, { false, false, false, false, "X" }, none, "Memory Location", 1,
          " Memory ", "Location" },
        // several strokes: modifier letters and the key's first character
        { { false, false, false, true, "S" }, { false, false, false, false, "X" }, none, "", 1, " mS X   ", blankLine },
        { { false, false, false, true, "S" }, { false, false, false, false, "X" }, { true, false, false, false, "" }, "", 1,
          " mS X c ", blankLine },
        { { true, false, false, false, "a" }, { false, true, false, false, "b" }, { false, false, true, true, "c" }, "", 1,
          "cA sB ma", "C       " },
        { { false, false, false, false, "S" }, none, { false, false, false, false, "X" }, "", 1, "  S  X  ", blankLine },
        { { false, false, false, false, "page up" }, { false, false, false, false, "page down" }, none, "", 3,
          "  P P   ", blankLine },
    };
    // With several strokes the letters are m for cmd, c for ctrl, s for shift and a for alt,
    // followed by the key's first character in upper case. The strokes are joined by blanks even
    // if one is empty, which shifts the centring: cmd S, then X, gives "mS X " with 5 characters,
    // so one blank goes before it and two after.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.s1.key) + "|" + c.s2.key + "|" + c.s3.key + "|" + c.name);
        // Each stroke is passed as ctrl, shift, alt, cmd, key. Swapped bools would still compile,
        // so keep this order.
        expectLines (Defa::getHotkeyText (c.s1.ctrl, c.s1.shift, c.s1.alt, c.s1.cmd, c.s1.key,
                                          c.s2.ctrl, c.s2.shift, c.s2.alt, c.s2.cmd, c.s2.key,
                                          c.s3.ctrl, c.s3.shift, c.s3.alt, c.s3.cmd, c.s3.key,
                                          c.name, c.blankFlag),
                     c.line1, c.line2);
    }
}

TEST (HotkeyNaming, BlankFlagOneDecidesBetweenOneAndTwoStrokes)
{
    // With flag 1 a blank-only second key is no key at all, so the label is a one-stroke label.
    expectLines (Defa::getHotkeyText (false, false, false, true, "S", false, false, false, false, " ",
                                      false, false, false, false, "", "", 1),
                 " Cmd S  ", blankLine);
    // With flag 3 the blank counts as a key, so the several-stroke form is used: "mS", a joining
    // blank, the blank key and another joining blank make 5 characters, centred with one blank
    // before and two after.
    expectLines (Defa::getHotkeyText (false, false, false, true, "S", false, false, false, false, " ",
                                      false, false, false, false, "", "", 3),
                 " mS     ", blankLine);
}

TEST (HotkeyNaming, MidiLabel)
{
    struct Case { int nibble, channel, value; const char* name; const char* expected; };
    // Pitch bend shows the channel and ignores the value, whereas controller and program show the
    // value. Other nibbles except 0 fall back to "Note", as the row with 5 shows, and a value of
    // -1 leaves the number out. Nibble 0 gives empty text unless there is a name, which wins in
    // every case.
    const std::vector<Case> cases {
        { 14, 3, 0, "", "PB 3" },
        { 14, 16, 99, "", "PB 16" },
        { 11, 1, 7, "", "CC 7" },
        { 12, 2, 5, "", "PC 5" },
        { 9, 1, 60, "", "Note 60" },
        { 9, 1, -1, "", "Note" },
        { 5, 1, 5, "", "Note 5" },
        { 0, 1, 5, "", "" },
        { 11, 1, 7, "Mod Wheel", "Mod Wheel" },
        { 0, 1, 0, "Named", "Named" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Defa::getMidiName (c.nibble, c.channel, c.value, c.name), c.expected)
            << "nibble " << c.nibble << " value " << c.value;
}

/*
 * Keeps the long and short name of each key side by side in one compile-time table and splits it
 * into the two public arrays. Both arrays come from the same entries through column, so a usage
 * code means the same key in each. usbKeyCodeForName goes the other way and searches the long
 * names for a code. Nothing here changes at run time.
 */
#include "KeyNames.h"

namespace NsT4a
{
namespace
{
/** The long and short name of one usage code; one text when both agree. */
struct KeyName
{
    // Not explicit, because the table's entries are written as bare braces such as { "A" }, which
    // an explicit constructor would reject. There is no default constructor either, so a table
    // with an entry missing does not compile. An entry's position is its usage code; the numbers
    // beside the entries are only comments.
    constexpr KeyName (const char* both) noexcept : longName (both), shortName (both) {}
    constexpr KeyName (const char* longText, const char* shortText) noexcept : longName (longText), shortName (shortText) {}

    // Both pointers refer to string literals, which live as long as the program, so nothing owns
    // or frees them and copying the pointers into other arrays is fine.
    const char* longName;
    const char* shortName;
};

// Indexed by usage code. Unnamed codes read "#" and the code in hex, except 72,
// whose long name is "#3".
constexpr std::array<KeyName, numUsbKeyCodes> keyNames { {
    /*   0 */ { "" },
    /*   1 */ { "#1" },
    /*   2 */ { "#2" },
    /*   3 */ { "Error Undefined" },
    /*   4 */ { "A" },
    /*   5 */ { "B" },
    /*   6 */ { "C" },
    /*   7 */ { "D" },
    /*   8 */ { "E" },
    /*   9 */ { "F" },
    /*  10 */ { "G" },
    /*  11 */ { "H" },
    /*  12 */ { "I" },
    /*  13 */ { "J" },
    /*  14 */ { "K" },
    /*  15 */ { "L" },
    /*  16 */ { "M" },
    /*  17 */ { "N" },
    /*  18 */ { "O" },
    /*  19 */ { "P" },
    /*  20 */ { "Q" },
    /*  21 */ { "R" },
    /*  22 */ { "S" },
    /*  23 */ { "T" },
    /*  24 */ { "U" },
    /*  25 */ { "V" },
    /*  26 */ { "W" },
    /*  27 */ { "X" },
    /*  28 */ { "Y" },
    /*  29 */ { "Z" },
    /*  30 */ { "1" },
    /*  31 */ { "2" },
    /*  32 */ { "3" },
    /*  33 */ { "4" },
    /*  34 */ { "5" },
    /*  35 */ { "6" },
    /*  36 */ { "7" },
    /*  37 */ { "8" },
    /*  38 */ { "9" },
    /*  39 */ { "0" },
    /*  40 */ { "return", "Enter" },
    /*  41 */ { "escape", "Esc" },
    /*  42 */ { "backspace", "Bksp" },
    /*  43 */ { "tab", "Tab" },
    /*  44 */ { "spacebar", "Spacebar" },
    /*  45 */ { "-" },
    /*  46 */ { "=" },
    /*  47 */ { "[" },
    /*  48 */ { "]" },
    /*  49 */ { "\\" },
    /*  50 */ { "#32" },
    /*  51 */ { ";" },
    /*  52 */ { "'" },
    /*  53 */ { "`" },
    /*  54 */ { "," },
    /*  55 */ { "." },
    /*  56 */ { "/" },
    /*  57 */ { "#39" },
    /*  58 */ { "F1" },
    /*  59 */ { "F2" },
    /*  60 */ { "F3" },
    /*  61 */ { "F4" },
    /*  62 */ { "F5" },
    /*  63 */ { "F6" },
    /*  64 */ { "F7" },
    /*  65 */ { "F8" },
    /*  66 */ { "F9" },
    /*  67 */ { "F10" },
    /*  68 */ { "F11" },
    /*  69 */ { "F12" },
    /*  70 */ { "#46" },
    /*  71 */ { "#47" },
    /*  72 */ { "#3", "Pause" },
    /*  73 */ { "insert", "Ins" },
    /*  74 */ { "home", "Home" },
    /*  75 */ { "page up", "PageUp" },
    /*  76 */ { "delete", "Del" },
    /*  77 */ { "end", "End" },
    /*  78 */ { "page down", "PageDown" },
    /*  79 */ { "cursor right", "Right" },
    /*  80 */ { "cursor left", "Left" },
    /*  81 */ { "cursor down", "Down" },
    /*  82 */ { "cursor up", "Up" },
    /*  83 */ { "#53", "NumLock" },
    /*  84 */ { "#54" },
    /*  85 */ { "*" },
    /*  86 */ { "numpad -", "Num-" },
    /*  87 */ { "+" },
    /*  88 */ { "#58" },
    /*  89 */ { "numpad 1", "Num1" },
    /*  90 */ { "numpad 2", "Num2" },
    /*  91 */ { "numpad 3", "Num3" },
    /*  92 */ { "numpad 4", "Num4" },
    /*  93 */ { "numpad 5", "Num5" },
    /*  94 */ { "numpad 6", "Num6" },
    /*  95 */ { "numpad 7", "Num7" },
    /*  96 */ { "numpad 8", "Num8" },
    /*  97 */ { "numpad 9", "Num9" },
    /*  98 */ { "numpad 0", "Num0" },
    /*  99 */ { "#63" },
    /* 100 */ { "#64" },
    /* 101 */ { "#65" },
    /* 102 */ { "#66" },
    /* 103 */ { "#67" },
    /* 104 */ { "F13" },
    /* 105 */ { "F14" },
    /* 106 */ { "F15" },
    /* 107 */ { "F16" },
    /* 108 */ { "F17" },
    /* 109 */ { "F18" },
    /* 110 */ { "F19" },
    /* 111 */ { "F20" },
    /* 112 */ { "F21" },
    /* 113 */ { "F22" },
    /* 114 */ { "F23" },
    /* 115 */ { "F24" },
    /* 116 */ { "execute", "Execute" },
    /* 117 */ { "help", "Help" },
    /* 118 */ { "menu", "Menu" },
    /* 119 */ { "select", "Select" },
    /* 120 */ { "stop", "Stop" },
    /* 121 */ { "again", "Again" },
    /* 122 */ { "undo", "Undo" },
    /* 123 */ { "cut", "Cut" },
    /* 124 */ { "copy", "Copy" },
    /* 125 */ { "paste", "Paste" },
    /* 126 */ { "find", "Find" },
    /* 127 */ { "mute", "Mute" },
} };

// The member pointer chooses which name to copy, so one loop serves both arrays. For entry 42,
// longName yields "backspace" and shortName yields "Bksp".
constexpr std::array<const char*, numUsbKeyCodes> column (const char* KeyName::*field) noexcept
{
    // The empty braces matter: before C++20 a constexpr function may not declare a local variable
    // without initialising it.
    std::array<const char*, numUsbKeyCodes> texts {};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = keyNames[i].*field;
    return texts;
}
} // namespace

// Both are constant-initialised, so other translation units may use them during
// their own static initialisation.
constexpr std::array<const char*, numUsbKeyCodes> nameForUsbKeyCode = column (&KeyName::longName);
// A constexpr variable at namespace scope has internal linkage by default. The extern declarations
// in KeyNames.h come first and give both arrays external linkage, so that include must stay for
// other translation units to link.
constexpr std::array<const char*, numUsbKeyCodes> goodNameForUsbKeycode = column (&KeyName::shortName);

// Only long names are matched: "backspace" gives 42, but the short "Bksp" gives -1, and so does
// "a", since the entry is "A". Stored documents hold these long names, so changing one in the
// table means documents using the old text no longer find their code.
int usbKeyCodeForName (const juce::String& longName)
{
    // The search runs upwards and stops at the first match. No long name occurs twice at present,
    // so each code's long name leads back to that code; a duplicate would always resolve to the
    // lower one. Empty text matches entry 0 at once.
    for (int code = 0; code < numUsbKeyCodes; ++code)
        if (longName == nameForUsbKeyCode[(size_t) code])
            return code;
    // -1 is not a valid index, so callers need to test for it before using the result with either
    // name array.
    return -1;
}
} // namespace NsT4a

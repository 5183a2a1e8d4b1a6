/*
 * Builds display texts for hotkeys and MIDI actions, and decides when a default mapping swaps ctrl
 * for cmd. Each hotkey label turns its four flags into a Modifiers value, whose join picks the
 * matching texts from a table in one fixed order. getHotkeyHlp spells out one stroke; getHotkey
 * and getHotkeyName derive their shorter forms from its result, while getHotkeyText builds the
 * display label separately. The functions keep no state, so they can be called in any order.
 */
#include "HotkeyNaming.h"

#include "ControlIds.h"
#include "CtlMode.h"
#include "Indexes.h"
#include "MsgType.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>

namespace NsT4a
{
bool winCtrl2macCmdQ (int cid, bool ctrl, bool cmd, bool runningOnMac, int modeId)
{
    // Ids are 1-based and inRange includes both ends, so the number of LCD buttons also serves as
    // the last id accepted.
    constexpr int firstCmdLcdButton = 17;
    return runningOnMac && ctrl && ! cmd && modeId != CtlMode::logic
           && inRange (cid, firstCmdLcdButton, numLcdButtons);
}

namespace Defa
{
namespace
{
/** The modifiers of one stroke, in the order every label lists them. */
struct Modifiers
{
    std::array<bool, 4> set; // cmd, ctrl, shift, alt

    // The parameters follow the public functions (ctrl, shift, alt, cmd), but cmd is stored first.
    // All four are bools, so swapped arguments would compile and only show up as wrong labels.
    Modifiers (bool ctrl, bool shift, bool alt, bool cmd) noexcept : set { { cmd, ctrl, shift, alt } } {}

    int count() const noexcept { return (int) std::count (set.begin(), set.end(), true); }

    /** The texts of the set modifiers out of a table in cmd, ctrl, shift, alt order. */
    juce::String join (const std::array<const char*, 4>& texts) const
    {
        juce::String joined;
        for (size_t i = 0; i < set.size(); ++i)
            if (set[i])
                joined += texts[i];
        return joined;
    }
};

juce::String keyText (const juce::String& key, int blankFlag)
{
    // With the flag at 1, "page up" becomes "pageup"; other values leave it as it is.
    return blankFlag == removeKeyBlanks ? key.removeCharacters (" ") : key;
}

/** A stroke of a multi-stroke label: modifier letters and the key's first character. */
juce::String strokeLetters (const Modifiers& mods, const juce::String& key)
{
    // Cmd and shift with key "s" give "msS". An empty key leaves just the modifier letters.
    return mods.join ({ "m", "c", "s", "a" }) + key.substring (0, 1).toUpperCase();
}

/** The first-stroke label, by the number of modifiers. */
juce::String singleStrokeText (const Modifiers& mods, const juce::String& key)
{
    switch (mods.count())
    {
        case 1:
            return getFormattedText (mods.join ({ "Cmd ", "Ctrl ", "Shift ", "Alt " }) + key);
        case 2:
            // Cmd and shift with "S" give "Cmd+Sft S"; the dropped character is the plus sign
            // after the last modifier.
            return getFormattedText (mods.join ({ "Cmd+", "Ctl+", "Sft+", "Alt+" }).dropLastCharacters (1) + " " + key);
        case 3:
            // The modifiers fill the first line; cutting to 16 leaves the centred key on the second.
            return getFormattedText (mods.join ({ "Cm+", "Ct+", "Sf+", "Al+" }).dropLastCharacters (1) + getFormattedText (key));
        case 4:
            // With all four modifiers set there is nothing to select, so the text is fixed. Its
            // eight characters match the width of three joined ones, such as "Ct+Sf+Al".
            return getFormattedText (juce::String ("CmCtSfAl") + getFormattedText (key));
        default:
            return getFormattedText (key);
    }
}
} // namespace

juce::String getHotkeyHlp (bool ctrl, bool shift, bool alt, bool cmd, const juce::String& key, int blankFlag)
{
    return Modifiers (ctrl, shift, alt, cmd).join ({ "cmd + ", "ctrl + ", "shift + ", "alt + " }) + keyText (key, blankFlag);
}

juce::String getHotkey (bool ctrl, bool shift, bool alt, bool cmd, const juce::String& key, int blankFlag)
{
    // Blanks inside the key text go too, so the result is the same for either blankFlag.
    return getHotkeyHlp (ctrl, shift, alt, cmd, key, blankFlag).removeCharacters (" ");
}

juce::String getHotkeyName (bool ctrl, bool shift, bool alt, bool cmd, const juce::String& key,
                            const juce::String& name, int blankFlag)
{
    if (name.isNotEmpty())
        return name;

    const auto text = keyText (key, blankFlag);
    // Without a modifier the stroke holds no " + " to cut at, so the key text is returned here.
    if (Modifiers (ctrl, shift, alt, cmd).count() == 0)
        return text;

    const auto stroke = getHotkeyHlp (ctrl, shift, alt, cmd, key, blankFlag);
    // Cutting at the last " + " removes the key: "cmd + shift + S" leaves "cmd + shift". A "+" key
    // also works, because in "cmd + +" no blank follows the final plus sign.
    const auto modifiers = stroke.substring (0, stroke.lastIndexOf (" + "));
    return modifiers.removeCharacters (" ").toLowerCase() + " " + text;
}

juce::String getHotkeyText (bool ctrl1, bool shift1, bool alt1, bool cmd1, const juce::String& key1,
                            bool ctrl2, bool shift2, bool alt2, bool cmd2, const juce::String& key2,
                            bool ctrl3, bool shift3, bool alt3, bool cmd3, const juce::String& key3,
                            const juce::String& name, int blankFlag)
{
    const std::array<juce::String, 3> keys { keyText (key1, blankFlag), keyText (key2, blankFlag), keyText (key3, blankFlag) };
    const std::array<Modifiers, 3> mods { Modifiers (ctrl1, shift1, alt1, cmd1),
                                          Modifiers (ctrl2, shift2, alt2, cmd2),
                                          Modifiers (ctrl3, shift3, alt3, cmd3) };

    if (name.isNotEmpty())
        return getFormattedText (name);

    // Only keys are counted, so a later stroke with modifiers but no key does not make the label a
    // multi-stroke one.
    const auto numKeys = std::count_if (keys.begin(), keys.end(), [] (const juce::String& k) { return k.isNotEmpty(); });
    if (numKeys > 1)
    {
        // Every stroke takes part, a trailing one without a key as an empty text.
        juce::StringArray strokes;
        for (size_t i = 0; i < keys.size(); ++i)
            strokes.add (strokeLetters (mods[i], keys[i]));
        return getFormattedText (strokes.joinIntoString (" "));
    }

    // At most one key is set here, and only the first stroke is read.
    return singleStrokeText (mods[0], keys[0]);
}

juce::String getMidiName (int statusNibble, int channel, int value, const juce::String& name)
{
    if (name.isNotEmpty())
        return name;

    // The cases compare MsgType indexes, so the raw status nibble has to be converted first.
    switch (tyva2index (statusNibble))
    {
        case MsgType::null:    return {};
        case MsgType::cc:      return "CC " + juce::String (value);
        case MsgType::program: return "PC " + juce::String (value);
        case MsgType::pitch:   return "PB " + juce::String (channel);
        default:               return value < 0 ? juce::String ("Note") : "Note " + juce::String (value);
    }
}
} // namespace Defa
} // namespace NsT4a

#pragma once
// The modal window in which the user presses up to three key combinations for a hotkey.
// Every key is recorded (Return and Escape too); only its two buttons close it.

#include "model/CtlValueType.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** What the last key entry closed with "OK" held: "hotkey" when a key was pressed, else "func". */
extern NsT4a::CtlValueType g_lastHotkeyType;
/** The key presses of the last accepted entry (empty ones unused). */
extern std::array<juce::KeyPress, 3> g_lastKeyMap;
/** How many key presses the last accepted entry held. */
extern int g_lastHotkeyNumber;

/** Back to the start: no entry accepted yet. */
void resetKeyEntryResults();

namespace NsT4a
{
class KeyEntryWindow : public juce::AlertWindow, public juce::Button::Listener
{
public:
    static constexpr int maxKeys = 3;

    KeyEntryWindow();
    ~KeyEntryWindow() override;

    bool keyPressed (const juce::KeyPress&) override;
    void buttonClicked (juce::Button*) override;

    juce::Button& getOkButton() const;
    juce::Button& getCancelButton() const;
    int getCount() const noexcept { return count; }
    const juce::KeyPress& getKey (int i) const { return keys[(size_t) i]; }
    /** The message as it reads after the last key press, e.g. "SHIFT + A, F5". */
    const juce::String& getShownKeys() const noexcept { return shownKeys; }

private:
    CtlValueType entryType { CtlValueType::func };
    const juce::String okText, cancelText;
    int count = 0;
    std::array<juce::String, maxKeys> descriptions;
    std::array<juce::KeyPress, maxKeys> keys;
    juce::String shownKeys;

    juce::Button& findButton (const juce::String& buttonText) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyEntryWindow)
};
} // namespace NsT4a

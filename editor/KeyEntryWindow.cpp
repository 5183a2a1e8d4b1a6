/*
 * Records up to three key presses and hands them over in global variables. keyPressed fills the
 * window's own arrays and rewrites its message; buttonClicked copies them to the globals on OK, so
 * a cancelled entry leaves the earlier result in place. A caller that must tell a new result from
 * an old one calls resetKeyEntryResults before it shows the window.
 */
#include "KeyEntryWindow.h"

NsT4a::CtlValueType g_lastHotkeyType { NsT4a::CtlValueType::func };
std::array<juce::KeyPress, 3> g_lastKeyMap;
int g_lastHotkeyNumber = 0;

void resetKeyEntryResults()
{
    g_lastHotkeyType = NsT4a::CtlValueType::func;
    g_lastKeyMap = {};
    g_lastHotkeyNumber = 0;
}

namespace NsT4a
{
KeyEntryWindow::KeyEntryWindow()
    : juce::AlertWindow (TRANS ("New hotkey"), TRANS ("Please press your key combinations now..."),
                         juce::MessageBoxIconType::NoIcon, nullptr),
      okText (TRANS ("OK")),
      cancelText (TRANS ("Cancel"))
{
    addButton (okText, 1, juce::KeyPress(), juce::KeyPress());
    addButton (cancelText, 0, juce::KeyPress(), juce::KeyPress());
    getOkButton().addListener (this);

    // The window itself takes every key press; its buttons must not.
    for (auto* child : getChildren())
        child->setWantsKeyboardFocus (false);
    setWantsKeyboardFocus (true);
    grabKeyboardFocus();
}

KeyEntryWindow::~KeyEntryWindow()
{
    getOkButton().removeListener (this);
}

// AlertWindow creates the buttons itself, so they are looked up by caption; the translations of OK
// and Cancel must therefore differ.
juce::Button& KeyEntryWindow::findButton (const juce::String& buttonText) const
{
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == buttonText)
            return *button;
    jassertfalse; // both buttons are made by the constructor
    return *dynamic_cast<juce::Button*> (getChildComponent (0));
}

juce::Button& KeyEntryWindow::getOkButton() const
{
    return findButton (okText);
}

juce::Button& KeyEntryWindow::getCancelButton() const
{
    return findButton (cancelText);
}

bool KeyEntryWindow::keyPressed (const juce::KeyPress& key)
{
    const auto description = key.getTextDescription();
    // A press without a text description is consumed but not counted, so it takes none of the
    // three places.
    if (description.isEmpty())
        return true;

    if (count < maxKeys)
    {
        ++count;
    }
    else
    {
        // A fourth key starts a new entry.
        count = 1;
        // With three keys stored, pressing F5 sets count to 1 and leaves F5 in the first place
        // with the other two empty.
        descriptions = {};
        keys = {};
    }

    entryType = CtlValueType::hotkey;
    keys[(size_t) count - 1] = key;
    descriptions[(size_t) count - 1] = description;

    juce::StringArray shown;
    for (int i = 0; i < count; ++i)
        shown.add (descriptions[(size_t) i]);
    shownKeys = shown.joinIntoString (", ").toUpperCase();
    setMessage (shownKeys);
    return true;
}

void KeyEntryWindow::buttonClicked (juce::Button* button)
{
    if (button->getButtonText() != okText)
        return;
    g_lastHotkeyType = entryType;
    g_lastHotkeyNumber = count;
    g_lastKeyMap = keys;
}
} // namespace NsT4a

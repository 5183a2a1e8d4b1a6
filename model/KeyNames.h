#pragma once
// Names of the USB HID keyboard usage codes 0..127 (0 = no key) a hotkey can send:
// the long names the mapping document stores and the short names shown on labels.

#include <juce_core/juce_core.h>

#include <array>

namespace NsT4a
{
inline constexpr int numUsbKeyCodes = 128;

/** Long key names by usage code, as stored in a control's "keyName". */
extern const std::array<const char*, numUsbKeyCodes> nameForUsbKeyCode;
/** Short key names by usage code, as the hotkey page shows them. */
extern const std::array<const char*, numUsbKeyCodes> goodNameForUsbKeycode;

/** The usage code whose long name equals longName exactly (case-sensitive):
    0 for the empty text, -1 when no code has that name. */
int usbKeyCodeForName (const juce::String& longName);
} // namespace NsT4a

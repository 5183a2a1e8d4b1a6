#include "DisplayPreparation.h"

#include "firmware/platform/SleepMs.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <mutex>

#if defined(__linux__)
 #include <X11/Xlib.h>

void prepareDisplayForWindows()
{
    static Display* keptOpen = nullptr;
    if (keptOpen != nullptr)
        return;

    // A server resets itself when its last client leaves (one without a desktop does) and
    // turns new connections away meanwhile; the framework's own connection, a moment
    // later, would then find a server without those atoms. A display that is named is
    // tried again for a while.
    keptOpen = XOpenDisplay (nullptr);
    const auto* displayName = std::getenv ("DISPLAY");
    for (int tries = 0; keptOpen == nullptr && displayName != nullptr && *displayName != 0 && tries < 50; ++tries)
    {
        vexa::sleep_ms (10);
        keptOpen = XOpenDisplay (nullptr);
    }
    if (keptOpen == nullptr)
        return;

    const char* names[] = { "WM_PROTOCOLS",    "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",    "_NET_WM_PING",        "WM_CHANGE_STATE",
                            "WM_STATE",        "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" };
    for (const auto* name : names)
        XInternAtom (keptOpen, name, False);
    XSync (keptOpen, False);
}
#else
void prepareDisplayForWindows() {}
#endif

void findSystemFontsOnce()
{
   #if JUCE_LINUX || JUCE_BSD
    static std::once_flag found;
    std::call_once (found, [] { juce::Font::findAllTypefaceNames(); });
   #endif
}

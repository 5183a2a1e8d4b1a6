#include "DisplayPreparation.h"

#include <juce_graphics/juce_graphics.h>

#include <mutex>

#if defined(__linux__)
 #include <X11/Xlib.h>

void prepareDisplayForWindows()
{
    static Display* keptOpen = nullptr;
    if (keptOpen != nullptr)
        return;

    keptOpen = XOpenDisplay (nullptr);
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

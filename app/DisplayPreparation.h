#pragma once

/** Call first thing in main, before JUCE opens the display.

    JUCE's X11 windows assume atoms that a window manager normally creates
    (WM_STATE, WM_PROTOCOLS, ...); on an X server without one (Xvfb, a kiosk
    session) the first window then dies with BadAtom. This creates those atoms
    and keeps a connection open so the server does not reset and drop them.
    Does nothing on other platforms or without a display. */
void prepareDisplayForWindows();

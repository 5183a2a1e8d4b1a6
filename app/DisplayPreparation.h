#pragma once

/** Call first thing in main, before JUCE opens the display.

    JUCE's X11 windows assume atoms that a window manager normally creates
    (WM_STATE, WM_PROTOCOLS, ...); on an X server without one (Xvfb, a kiosk
    session) the first window then dies with BadAtom. This creates those atoms
    and keeps a connection open so the server does not reset and drop them.
    A named display that turns the connection away (while it resets) is tried
    again for up to half a second. Does nothing on other platforms or without a
    display. */
void prepareDisplayForWindows();

/** Finds the system's fonts, once per process, on whichever thread asks first; a thread
    that asks while another is finding them waits until they are found. The framework
    scans the font folders the first time any text is measured, which on Linux takes the
    message thread several milliseconds (more where many fonts are installed); found on a
    worker while the framework makes the window, they are ready when the views measure
    their text. The first text measured must come after a call on the thread that measures
    it, so that the framework's font list is never made by two threads at once. Does
    nothing on other platforms, where the system keeps that list. */
void findSystemFontsOnce();

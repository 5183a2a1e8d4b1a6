#pragma once
// Editor state shared across the views and the core (process-wide, message thread only).

/** Product id of the unit being edited; the master unit at start. */
extern int g_pid;
/** Current slot index (0..2). */
extern int g_iSlot;

/** What the core may ask of the editor view. */
struct EditorView
{
    virtual ~EditorView() = default;
    /** Pushes the editor's slot state into the document and the views. */
    virtual void stabilizeControls() = 0;
    /** Refreshes every view. */
    virtual void mainUpdate() = 0;
    /** Opens the editor's right-click menu. */
    virtual void showMenu() {}
};

/** The editor, while it exists (set by its constructor). */
extern EditorView* g_app;

/** The slot button must show its DAW's name again at the next refresh (a DAW was chosen). */
extern bool g_updDawText;

/** Forward to the editor; nothing happens while there is none. */
void stabilizeControls();
void mainUpdate();
void showMenu();

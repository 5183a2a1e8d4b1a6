#pragma once
// What the session asks of the editor view, without knowing it: the editor
// registers itself in g_app and the session calls through these functions
// (message thread only). Nothing happens while there is no editor.

#include <juce_core/juce_core.h>

/** The calls the editor answers. */
struct EditorView
{
    virtual ~EditorView() = default;
    /** Pushes the editor's slot state into the document and the views. */
    virtual void stabilizeControls() = 0;
    /** Refreshes every view. */
    virtual void mainUpdate() = 0;
    /** Opens the editor's right-click menu. */
    virtual void showMenu() {}
    /** Shows a short notice in the editor's status line. */
    virtual void showNotice (const juce::String& /*text*/) {}
    /** Enables or disables the function page's button of a function name. */
    virtual void setEnaForFuncBtn (const juce::String& /*funcName*/, bool /*enabled*/) {}
};

/** The editor, while it exists (set by its constructor). */
extern EditorView* g_app;

void stabilizeControls();
void mainUpdate();
void showMenu();
/** Asks the editor to enable or disable the function button of a name; nothing for an empty name. */
void setEnaForFuncBtn (const juce::String& funcName, bool enabled);

#pragma once
// Editor state shared across the views and the core (process-wide, message thread only).

#include <juce_core/juce_core.h>

namespace juce
{
class ComboBox;
}
namespace NsT4a
{
class MappableButton;
}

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
    /** Refills one of the MIDI page's boxes for a control. */
    virtual void updWith (NsT4a::MappableButton& /*control*/, juce::ComboBox& /*box*/) {}
    /** Enables or disables the function page's button of a function name. */
    virtual void setEnaForFuncBtn (const juce::String& /*funcName*/, bool /*enabled*/) {}
};

/** The editor, while it exists (set by its constructor). */
extern EditorView* g_app;

/** The slot button must show its DAW's name again at the next refresh (a DAW was chosen). */
extern bool g_updDawText;

/** Forward to the editor; nothing happens while there is none. */
void stabilizeControls();
void mainUpdate();
void showMenu();
/** Asks the editor to enable or disable the function button of a name; nothing for an empty name. */
void setEnaForFuncBtn (const juce::String& funcName, bool enabled);

#pragma once
// Every modal dialog and message box of the program goes through here, so that tests
// can answer them without a screen: one seam instead of a flag in every dialog.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace NsT4a::ModalDialogs
{
/** Runs a component (an alert window, or the content of a dialog window) modally and
    returns its result. */
int runModal (juce::Component& dialog);

/** Runs a component in a modal dialog window with a native title bar, closed by escape,
    not resizable, centred on another component. */
int runInDialogWindow (const juce::String& title, juce::Component& content, juce::Component* centreAround);

/** Shows a message box and waits for it to be closed. */
void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message);

/** Shows a message box and returns at once (the box closes itself when answered). */
void showMessageAsync (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message);

/** Asks for a file to save to (saving) or to open, with a title and a wildcard pattern,
    without blocking: onChosen gets the file, or a null file when the user cancelled.
    The platform's own chooser where there is one, else JUCE's. */
void chooseFileAsync (const juce::String& title, const juce::String& pattern, bool saving,
                      std::function<void (const juce::File&)> onChosen);

/** Asks for a file as chooseFileAsync does, but waits for the answer (a null file for
    cancel): for the moments when nothing may go on before it, as when the editor closes. */
juce::File chooseFile (const juce::String& title, const juce::String& pattern, bool saving);

/** Tests answer file choosers here: the function gets the chooser's title and returns the
    file the user would have chosen (a null file for cancel). An empty function restores
    the real choosers. */
void setFileAnswererForTesting (std::function<juce::File (const juce::String& title)> answerer);

/** Tests install an answerer: it gets the dialog (it may fill its fields) and returns
    the result the user would have given. A message box reaches it as nullptr with its
    text in lastMessage(). An empty function restores the real dialogs. */
using Answerer = std::function<int (juce::Component* dialog)>;
void setAnswererForTesting (Answerer answerer);

/** The title and text of the last message box shown, "title|text". */
juce::String lastMessage();
} // namespace NsT4a::ModalDialogs

/*
 * Runs the editor's dialogs and message boxes as blocking calls that return the user's answer. If
 * an answerer is set, it replies in place of the user and no window opens.
 */
#include "ModalDialogs.h"

namespace NsT4a::ModalDialogs
{
namespace
{
// A static inside the function is created on first use, so it is ready however early a caller
// needs it.
Answerer& answerer()
{
    static Answerer instance;
    return instance;
}

juce::String& lastMessageText()
{
    static juce::String text;
    return text;
}
} // namespace

int runModal (juce::Component& dialog)
{
    if (answerer())
        return answerer() (&dialog);

    if (auto* alert = dynamic_cast<juce::AlertWindow*> (&dialog))
        return alert->runModalLoop();

#if JUCE_MODAL_LOOPS_PERMITTED
    dialog.enterModalState (true);
    return dialog.runModalLoop();
#else
    // Where modal loops are not permitted nothing is shown, and the caller gets 0.
    return 0;
#endif
}

int runInDialogWindow (const juce::String& title, juce::Component& content, juce::Component* centreAround)
{
    if (answerer())
        return answerer() (&content);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    // The caller keeps ownership of the content, which must live until the call returns.
    options.content.setNonOwned (&content);
    options.componentToCentreAround = centreAround;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
#if JUCE_MODAL_LOOPS_PERMITTED
    return options.runModal();
#else
    return 0;
#endif
}

void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    // Stored first, so the answerer can already read it through lastMessage().
    lastMessageText() = title + "|" + message;
    if (answerer())
    {
        // A message has no component, so an answerer must accept null. Its result is dropped.
        answerer() (nullptr);
        return;
    }
#if JUCE_MODAL_LOOPS_PERMITTED
    juce::AlertWindow::showMessageBox (icon, title, message);
#endif
}

void setAnswererForTesting (Answerer newAnswerer) { answerer() = std::move (newAnswerer); }

juce::String lastMessage() { return lastMessageText(); }
} // namespace NsT4a::ModalDialogs

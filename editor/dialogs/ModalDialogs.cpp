/*
 * Runs dialogs, message boxes and file choosers, or lets a stored function answer in their place.
 * Two functions in static storage decide this, one for dialogs and messages, one for file
 * choosers; an entry point that would open a window tests its own first and skips the window when
 * it is set. Message texts are recorded on both paths.
 */
#include "editor/dialogs/ModalDialogs.h"

namespace NsT4a::ModalDialogs
{
namespace
{
// Returned by reference so that the setter and the callers share one object, built at first use.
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
    // The argument lets the dialog take the keyboard focus as it becomes modal.
    dialog.enterModalState (true);
    return dialog.runModalLoop();
#else
    return 0;
#endif
}

int runInDialogWindow (const juce::String& title, juce::Component& content, juce::Component* centreAround)
{
    if (answerer())
        return answerer() (&content);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    // Not owned: the content stays with the caller, who can still read its fields after the window
    // has closed.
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
    // Recorded before the answerer runs, so lastMessage() called inside it gives this message.
    lastMessageText() = title + "|" + message;
    if (answerer())
    {
        answerer() (nullptr);
        return;
    }
#if JUCE_MODAL_LOOPS_PERMITTED
    juce::AlertWindow::showMessageBox (icon, title, message);
#endif
}

void showMessageAsync (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    lastMessageText() = title + "|" + message;
    if (answerer())
    {
        answerer() (nullptr);
        return;
    }
    juce::AlertWindow::showMessageBoxAsync (icon, title, message);
}

namespace
{
std::function<juce::File (const juce::String&)>& fileAnswerer()
{
    static std::function<juce::File (const juce::String&)> instance;
    return instance;
}
} // namespace

void chooseFileAsync (const juce::String& title, const juce::String& pattern, bool saving,
                      std::function<void (const juce::File&)> onChosen)
{
    if (fileAnswerer())
    {
        // Here onChosen runs before this function returns, while the real chooser calls it later:
        // callers must cope with both orders.
        onChosen (fileAnswerer() (title));
        return;
    }

    // The chooser lives until its answer has been handled.
    auto chooser = std::make_shared<juce::FileChooser> (title, juce::File(), pattern, true);
    const auto flags = juce::FileBrowserComponent::canSelectFiles
                     | (saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                               : juce::FileBrowserComponent::openMode);
    // The lambda's copy of the shared pointer is what keeps the chooser alive after this function
    // returns.
    chooser->launchAsync (flags, [chooser, onChosen = std::move (onChosen)] (const juce::FileChooser& fc)
    {
        onChosen (fc.getResult());
    });
}

juce::File chooseFile (const juce::String& title, const juce::String& pattern, bool saving)
{
    if (fileAnswerer())
        return fileAnswerer() (title);

#if JUCE_MODAL_LOOPS_PERMITTED
    juce::FileChooser chooser (title, juce::File(), pattern, true);
    // Saving asks before overwriting; a cancel in either mode falls through to the null file.
    if (saving ? chooser.browseForFileToSave (true) : chooser.browseForFileToOpen())
        return chooser.getResult();
#else
    juce::ignoreUnused (title, pattern, saving);
#endif
    return {};
}

void setFileAnswererForTesting (std::function<juce::File (const juce::String&)> newAnswerer)
{
    fileAnswerer() = std::move (newAnswerer);
}

void setAnswererForTesting (Answerer newAnswerer) { answerer() = std::move (newAnswerer); }

juce::String lastMessage() { return lastMessageText(); }
} // namespace NsT4a::ModalDialogs

#include "link/ui/SysExConsoleWindow.h"

#include "link/SysExConsole.h"
#include "editor/dialogs/ModalDialogs.h"

namespace NsT4a
{
void openSysExConsole (int pid)
{
    const auto name = SysExConsole::choosePort (pid);
    if (name.isEmpty())
        return;

    auto port = SysExConsole::openPort (name);
    if (port == nullptr)
    {
        ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, {}, SysExConsole::StrOutputFailed);
        return;
    }

    juce::AlertWindow window (SysExConsole::StrTitle, SysExConsole::StrMessage, juce::MessageBoxIconType::QuestionIcon);
    window.addTextEditor (SysExConsole::StrEditorName, SysExConsole::StrPreset, {});
    window.addButton (SysExConsole::StrOk, 0);
    window.addButton (SysExConsole::StrCancel, 1);

    if (ModalDialogs::runModal (window) == 0)
    {
        const auto result = SysExConsole::sendText (*port, window.getTextEditorContents (SysExConsole::StrEditorName));
        if (result.failed())
            ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, {}, result.getErrorMessage());
    }
    // The port closes here, after OK and after Cancel alike.
}
} // namespace NsT4a

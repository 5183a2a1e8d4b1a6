#include "link/ui/SysExConsoleWindow.h"

#include "link/SysExConsole.h"
#include "editor/dialogs/ModalDialogs.h"

namespace NsT4a
{
namespace
{
/** Wide enough that the field (four fifths of the window) holds 16 bytes in hex. */
constexpr int hintWidth = 520;
} // namespace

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
    // The hint's width makes the window wide enough for a whole 16-byte message in the field.
    juce::Label hint ({}, SysExConsole::StrHint);
    hint.setFont (juce::Font (13.0f));
    hint.setSize (hintWidth, 24);
    window.addCustomComponent (&hint);
    if (auto* field = window.getTextEditor (SysExConsole::StrEditorName))
        field->setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 15.0f, juce::Font::plain));
    window.addButton (SysExConsole::StrOk, 0);
    window.addButton (SysExConsole::StrCancel, 1);

    if (ModalDialogs::runModal (window) == 0)
    {
        const auto text = window.getTextEditorContents (SysExConsole::StrEditorName);
        juce::StringArray answers;
        const auto result = SysExConsole::sendAndListen (*port, name, text, answers);
        if (result.failed())
            ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, {}, result.getErrorMessage());
        else if (text.removeCharacters (" \t\r\n").isNotEmpty())
            ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, SysExConsole::StrTitle, SysExConsole::reportOfSend (text, answers));
    }
    // The port closes here, after OK and after Cancel alike.
}
} // namespace NsT4a

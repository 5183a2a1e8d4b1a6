/*
 * Tries the settings file first and, if that fails, loops between a question and a file chooser
 * until a mapping file is written or the user gives up.
 */
#include "DocumentAtExit.h"

#include "EditorTexts.h"
#include "editor/dialogs/ModalDialogs.h"
#include "link/Host.h"
#include "link/MappingFile.h"

namespace NsT4a
{
bool keepDocumentAtExit()
{
    auto* host = Host::getInstance();
    if (host->saveSettings())
        return true;

    for (;;)
    {
        juce::AlertWindow question (StrSettingsNotSavedTitle, StrSettingsNotSaved, juce::MessageBoxIconType::WarningIcon);
        question.addButton (StrSaveMappingFirst, 1, juce::KeyPress (juce::KeyPress::returnKey));
        question.addButton (StrCloseWithoutSaving, 0, juce::KeyPress (juce::KeyPress::escapeKey));
        // Any result but 1 counts as closing without saving; the Escape key gives 0.
        if (ModalDialogs::runModal (question) != 1)
            return false;

        const auto file = ModalDialogs::chooseFile (StrSaveMapping, mappingPattern, true);
        if (file == juce::File())
            continue; // cancelled: ask again rather than lose the document unasked

        const auto result = host->saveCurrentMapping (file);
        if (result.wasOk())
            return true;
        // After the message the loop starts over, so the user can choose another place.
        ModalDialogs::showMessage (juce::MessageBoxIconType::WarningIcon, {}, "Error: " + result.getErrorMessage());
    }
}
} // namespace NsT4a

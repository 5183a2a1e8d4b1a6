/*
 * Opens the About box when the logo is clicked: mouseDown calls showAboutBox, which passes the
 * text built by aboutText from the project's name and version to the message dialog.
 */
#include "Logos.h"

#include "editor/dialogs/ModalDialogs.h"
#include "model/ProjectInfo.h"

namespace NsT4a
{
void VexaLogo::mouseDown (const juce::MouseEvent&)
{
    showAboutBox();
}

juce::String aboutText()
{
    return juce::String (ProjectInfo::projectName) + " " + ProjectInfo::versionString
         + "\n\nThe editor of the T4 family of DAW control surfaces:\n"
           "the T4-A master unit and its T4-B extenders.\n\n"
           "(c) VexaLabs";
}

void showAboutBox()
{
    ModalDialogs::showMessage (juce::MessageBoxIconType::InfoIcon, "About", aboutText());
}
} // namespace NsT4a

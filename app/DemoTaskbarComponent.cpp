/*
 * Puts an icon in the system tray; a click starts a short timer, whose callback opens the menu,
 * and choosing "Quit" goes through the application's normal quit request.
 */
#include "DemoTaskbarComponent.h"

#include "editor/Assets.h"

DemoTaskbarComponent::DemoTaskbarComponent()
{
    setIconImage (getImageFromAssets ("Vexa-big256.png"), getImageFromAssets ("Vexa-big256-template.png"));
    setIconTooltip ("Rivo");
}

void DemoTaskbarComponent::mouseDown (const juce::MouseEvent&)
{
    juce::Process::makeForegroundProcess();
    startTimer (menuDelayMs);
}

juce::PopupMenu DemoTaskbarComponent::createMenu()
{
    juce::PopupMenu menu;
    menu.addItem (quitItemId, "Quit", true, false);
    return menu;
}

void DemoTaskbarComponent::timerCallback()
{
    // Timers repeat; without this the menu would open again every 50 ms.
    stopTimer();
    createMenu().showMenuAsync (juce::PopupMenu::Options(),
                                juce::ModalCallbackFunction::forComponent (menuInvocationCallback, this));
}

// The component pointer is null if the icon was deleted while the menu was open, so it is left
// unused.
void DemoTaskbarComponent::menuInvocationCallback (int chosenItemID, DemoTaskbarComponent*)
{
    if (chosenItemID == quitItemId)
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
}

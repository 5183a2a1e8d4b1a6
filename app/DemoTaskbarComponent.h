#pragma once
// The menu-bar (system tray) item with its one-item "Quit" menu.

#include <juce_gui_extra/juce_gui_extra.h>

class DemoTaskbarComponent final : public juce::SystemTrayIconComponent, private juce::Timer
{
public:
    /** Menu item id of "Quit". */
    static constexpr int quitItemId = 1;
    /** Delay between the click and the menu. */
    static constexpr int menuDelayMs = 50;

    DemoTaskbarComponent();

    void mouseDown (const juce::MouseEvent&) override;

    /** Answers the menu: "Quit" asks the application to quit; a dismissed menu does nothing. */
    static void menuInvocationCallback (int chosenItemID, DemoTaskbarComponent*);

    /** The menu the item shows. */
    static juce::PopupMenu createMenu();

private:
    void timerCallback() override;
};

// The CONNECT dialog and the SysEx console window, answered through the modal seam.

#include "editor/dialogs/ModalDialogs.h"
#include "link/ui/DeviceSelectComponent.h"
#include "link/Host.h"
#include "link/sim/SimulatedUnit.h"
#include "link/SysExConsole.h"
#include "link/ui/SysExConsoleWindow.h"
#include "support/ProcessState.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
// Each test feeds the real dialog code a scripted answer. ModalDialogs hands the component it
// would show to the answerer, a function that works the controls and returns the result code, so
// no window waits for a person. Port names and simulated units decide what the dialogs find, and
// the checks read the host's output port or the messages the unit received. The answerer and the
// process state outlive a test, so both are reset; some answerers capture locals by reference and
// must not survive their test.
class LinkDialogs : public ::testing::Test
{
protected:
    void SetUp() override { t4atest::resetProcessWideState(); }
    void TearDown() override
    {
        ModalDialogs::setAnswererForTesting ({});
        t4atest::resetProcessWideState();
    }
};
} // namespace

TEST_F (LinkDialogs, PortListShowsValidNamesOnceAndSelectsTheCurrentPort)
{
    // Six names go in and three come out: "Synth" and the blank name are dropped, and the second
    // "T4-A 2" is a duplicate.
    const t4atest::ScopedPortNames ports (juce::StringArray { "Synth", "T4-A 2", "  ", "T4-A 2", "VEXA Midi 1", "T4-A 4" });

    DeviceSelectComponent dialog ("T4-A 4");
    EXPECT_EQ (dialog.getName(), "DeviceSelectComponent");
    EXPECT_EQ (dialog.getWidth(), 300);
    EXPECT_EQ (dialog.getHeight(), 200);
    auto& list = dialog.getPortList();
    ASSERT_EQ (list.getNumItems(), 3);
    EXPECT_EQ (list.getItemText (0), "T4-A 2");
    EXPECT_EQ (list.getItemText (1), "VEXA Midi 1");
    EXPECT_EQ (list.getText(), "T4-A 4");
    EXPECT_EQ (dialog.getLastSelectedDevice(), "T4-A 4");

    // The current port is gone: the first listed name.
    EXPECT_EQ (DeviceSelectComponent ("T4-B3 4").getPortList().getText(), "T4-A 2");

    // Layout: the list in the middle, the buttons 10 pixels in from the bottom right.
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (8, 76, 284, 24));
    // The dialog is 300 by 200, so x is 300 - 10 - 100 = 190 and y is 200 - 10 - 30 = 160. Select
    // ends where Cancel starts, at 90 + 100 = 190.
    EXPECT_EQ (dialog.getCancelButton().getBounds(), juce::Rectangle<int> (190, 160, 100, 30));
    EXPECT_EQ (dialog.getSelectButton().getBounds(), juce::Rectangle<int> (90, 160, 100, 30));
}

TEST_F (LinkDialogs, SelectSetsTheHostsOutputPortCancelDoesNot)
{
    NsT4a::Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
    const t4atest::ScopedPortNames ports (juce::StringArray { "T4-A 3", "T4-A 4" });
    auto* owner = Host::getInstance();
    owner->setCurrentOutputDevice ("T4-A 3");

    // The synchronous notification lets the dialog see the new choice before the click.
    // triggerClick only posts a message, so the loop has to run for a moment before getResult can
    // hold the answer.
    ModalDialogs::setAnswererForTesting ([] (juce::Component* c) {
        auto* dialog = dynamic_cast<DeviceSelectComponent*> (c);
        dialog->getPortList().setSelectedItemIndex (1, juce::sendNotificationSync);
        dialog->getSelectButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return dialog->getResult();
    });
    EXPECT_TRUE (DeviceSelectComponent::chooseOutputPort (nullptr));
    EXPECT_EQ (owner->getCurrentOutputDevice(), "T4-A 4");

    // Index 0 is "T4-A 3", not the current port, so a Cancel that still applied the selection
    // would show in the check below.
    ModalDialogs::setAnswererForTesting ([] (juce::Component* c) {
        auto* dialog = dynamic_cast<DeviceSelectComponent*> (c);
        dialog->getPortList().setSelectedItemIndex (0, juce::sendNotificationSync);
        dialog->getCancelButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return dialog->getResult();
    });
    EXPECT_FALSE (DeviceSelectComponent::chooseOutputPort (nullptr));
    EXPECT_EQ (owner->getCurrentOutputDevice(), "T4-A 4");
}

TEST_F (LinkDialogs, SelectDoesNothingWithoutAValidName)
{
    const t4atest::ScopedPortNames ports (juce::StringArray { "Synth" });
    DeviceSelectComponent dialog ("");
    EXPECT_EQ (dialog.getPortList().getNumItems(), 0);
    // With an empty list the click leaves the result at -1, where it would otherwise have ended
    // the dialog.
    dialog.getSelectButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (dialog.getResult(), -1);
}

TEST_F (LinkDialogs, ConsoleSendsWhatIsTypedOrSaysWhatIsWrong)
{
    SimulatedUnit unit (0x807);
    // The answerer holds this string by reference, so each assignment below scripts the next
    // console without installing a new answerer.
    juce::String typed;
    // A null component stands for a message box. For the console window, 0 sends the text in the
    // editor and 1 cancels.
    ModalDialogs::setAnswererForTesting ([&typed] (juce::Component* c) {
        if (c == nullptr)
            return 0; // a message box
        auto* window = dynamic_cast<juce::AlertWindow*> (c);
        EXPECT_EQ (window->getName(), SysExConsole::StrTitle);
        EXPECT_EQ (window->getTextEditorContents (SysExConsole::StrEditorName), SysExConsole::StrPreset);
        if (typed == "cancel")
            return 1;
        // Empty text leaves the editor alone, so the preset is what gets sent.
        if (typed.isNotEmpty())
            window->getTextEditor (SysExConsole::StrEditorName)->setText (typed);
        return 0;
    });

    typed = {};               // the preset text
    openSysExConsole (0x807);
    typed = "f0 7e 7f 06 01 f7";
    openSysExConsole (0x807);
    // The last byte has one digit, five in all, so this opening ends in a message and sends
    // nothing.
    typed = "F0 7E 7";
    openSysExConsole (0x807);
    EXPECT_EQ (ModalDialogs::lastMessage(), "|Wrong length!");
    typed = "cancel";
    openSysExConsole (0x807);

    // Four openings must give exactly two messages. Waiting for two and then 50 ms more gives an
    // unwanted third time to arrive before the exact count.
    ASSERT_TRUE (t4atest::waitUntil ([&unit] { return unit.getReceived().size() >= 2; }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    const auto received = unit.getReceived();
    ASSERT_EQ (received.size(), 2u);
    EXPECT_EQ (t4atest::bytesOf (received[0].message), (std::vector<int> { 0xF0, 0x22, 0x15, 0x10, 0x09, 0x00, 0x04, 0x26, 0xF7 }));
    EXPECT_EQ (t4atest::bytesOf (received[1].message), (std::vector<int> { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }));
}

TEST_F (LinkDialogs, ConsoleWithoutAPortOfTheUnitDoesNothing)
{
    // No simulated unit exists here, so 0x807 has no port. Message boxes also reach the answerer,
    // so a count of 0 means that neither the window nor an error was shown.
    int asked = 0;
    ModalDialogs::setAnswererForTesting ([&asked] (juce::Component*) { ++asked; return 1; });
    openSysExConsole (0x807);
    EXPECT_EQ (asked, 0);
}

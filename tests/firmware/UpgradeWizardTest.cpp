// The upgrade wizard, headless: its window content driven by clicks and keys, the
// dialogs and boxes answered through the dialog seam, against simulated units, the
// fake bootloader tool and a local firmware server.

#include "editor/dialogs/ModalDialogs.h"
#include "firmware/Bootloader.h"
#include "firmware/DeviceHelpers.h"
#include "firmware/ui/DeviceSelectComponent.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/ui/FirmwareSelectComponent.h"
#include "firmware/ui/FirmwareUpgradeComponent.h"
#include "firmware/platform/SleepMs.h"
#include "firmware/product/UpgraderSwitches.h"
#include "link/platform/MidiPorts.h"
#include "link/sim/SimulatedUnit.h"
#include "link/sim/SimulationSession.h"
#include "support/FakeBlhost.h"
#include "support/LocalHttpServer.h"
#include "support/ProcessState.h"
#include "support/SimulatedBootloader.h"
#include "support/TempFolder.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using namespace vexa;
using NsT4a::SimulatedUnit;
namespace Dialogs = NsT4a::ModalDialogs;

namespace
{
// Product id 2055, the T4-A, which is written through the bootloader tool and not over MIDI.
constexpr int master = 0x807;
constexpr double waitScale = 0.02; // the program's fixed waits, shortened

// The first byte equals the seed, and each value occurs once in any 256 bytes. Different seeds
// give different images, so data left from another write is not mistaken for the right one.
juce::MemoryBlock testImage (size_t size, int seed)
{
    juce::MemoryBlock image (size);
    for (size_t i = 0; i < size; ++i)
        static_cast<unsigned char*> (image.getData())[i] = (unsigned char) ((i * 131 + (size_t) seed) & 0xFF);
    return image;
}

// Searches depth first and starts with the component itself, so a dialog that already is a T is
// returned at once. Gives nullptr when nothing fits.
template <typename T>
T* findChild (juce::Component* c)
{
    if (c == nullptr)
        return nullptr;
    if (auto* found = dynamic_cast<T*> (c))
        return found;
    for (auto* child : c->getChildren())
        if (auto* found = findChild<T> (child))
            return found;
    return nullptr;
}

/** How the test answers each dialog and what it saw. */
struct Answers
{
    int device = 1;                // DeviceSelectComponent: 1 = OK (0 = Cancel)
    int firmware = 1;              // FirmwareSelectComponent
    juce::File localFile;          // the file chooser: this file, or Cancel when none
    int question = 1;              // Yes / No
    juce::StringArray boxes;       // "title|text" of every message box
    juce::StringArray dialogs;     // component names of the dialogs run
    // Set when the version dialog came up, whatever answer it then got.
    bool firmwareChoiceWaited = false;
};

// Fixture that stands in for the user, the server and the tool. Dialogs are answered from the
// answers member, which a test fills in before clicking and reads afterwards.
class UpgradeWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        setWaitScaleForTesting (waitScale);
        // Downloads go into the temporary folder, so a test neither finds nor leaves files in the
        // real cache.
        setCacheRootForTesting (folder.file ("cache"));
        ASSERT_TRUE (server.isRunning());
        FirmwareServer::setRoot (server.getRoot());
        // The answerer runs inside the wizard's steps, in place of a modal loop that would wait
        // for a user.
        Dialogs::setAnswererForTesting ([this] (juce::Component* dialog) { return answer (dialog); });
        UpgradeWizard::setProcessorModelForTesting ("Test CPU");
        // The tool finds no device until a simulated bootloader or a test says otherwise.
        tool.setDevicePresent (false);
    }

    void TearDown() override
    {
        // Removed first, because it captures this fixture, which gtest destroys after TearDown.
        Dialogs::setAnswererForTesting ({});
        UpgradeWizard::setProcessorModelForTesting ({});
        FirmwareServer::setRoot ({});
        setCacheRootForTesting ({});
        setWaitScaleForTesting (1.0);
        t4atest::resetProcessWideState();
    }

    // Returns the result the dialog would have closed with. Dialogs are told apart by type, and
    // each is recorded before it is answered, so a test can also prove that none was opened.
    int answer (juce::Component* dialog)
    {
        // A null dialog stands for a message box, which is just recorded and confirmed.
        if (dialog == nullptr)
        {
            answers.boxes.add (Dialogs::lastMessage());
            return 1;
        }
        answers.dialogs.add (dialog->getName());
        if (dynamic_cast<DeviceSelectComponent*> (dialog) != nullptr)
            return answers.device;
        if (dynamic_cast<FirmwareSelectComponent*> (dialog) != nullptr)
        {
            answers.firmwareChoiceWaited = true;
            return answers.firmware;
        }
        // The file chooser is recognised by the browser inside it, not by the type of the dialog.
        if (auto* browser = findChild<juce::FileBrowserComponent> (dialog))
        {
            // No file set means that the user cancels.
            if (answers.localFile == juce::File())
                return 0;
            // Fills in the full path as if typed, so the wizard reads its choice from the browser
            // as usual.
            browser->setFileName (answers.localFile.getFullPathName());
            return 1;
        }
        if (dynamic_cast<juce::AlertWindow*> (dialog) != nullptr)
        {
            // Questions land in the same list as the boxes, with "question" as their title, so a
            // test that compares the whole list also notices an unexpected one.
            answers.boxes.add ("question|" + dialog->getName());
            return answers.question;
        }
        // Any other dialog is cancelled; its name has been recorded above.
        return 0;
    }

    // Replaces the catalogue at the server's root, so a test can serve a new one for each case.
    void serveCatalogue (const juce::String& xml) const
    {
        served.createDirectory();
        served.getChildFile ("firmware.xml").replaceWithText (xml);
    }

    // The path is relative to the server's root, the same text that goes into the fw attribute.
    // Returns the image for comparison with the flash later.
    juce::MemoryBlock serveImage (const juce::String& path, size_t size, int seed) const
    {
        const auto image = testImage (size, seed);
        served.getChildFile (path).getParentDirectory().createDirectory();
        served.getChildFile (path).replaceWithData (image.getData(), image.getSize());
        return image;
    }

    static juce::String entry (int pid, const char* version, const juce::String& fw)
    {
        return "<item pid=\"" + juce::String (pid) + "\" name=\"T4 firmware\" version=\"" + version + "\" fw=\"" + fw + "\"/>";
    }

    static juce::String catalogue (const juce::StringArray& entries) { return "<list>" + entries.joinIntoString ("") + "</list>"; }

    /** Clicks a step button and waits, the message loop running, until its step (and
        every step it chains to) has returned. */
    void click (FirmwareUpgradeComponent& wizard, int step)
    {
        // A fatal assertion in a helper returns from the helper only; the test itself goes on with
        // its own checks.
        ASSERT_TRUE (wizard.getStepButton (step).isEnabled()) << "step " << step + 1;
        struct Done : juce::Button::Listener
        {
            bool done = false;
            void buttonClicked (juce::Button*) override { done = true; }
        } done;
        wizard.getStepButton (step).addListener (&done); // called after the wizard's own listener
        // triggerClick only posts the click, so nothing happens until the wait below runs the
        // message loop.
        wizard.getStepButton (step).triggerClick();
        // A generous limit, since in auto mode one click can walk through the whole upgrade.
        EXPECT_TRUE (t4atest::waitUntil ([&] { return done.done; }, 60000));
        // The listener lives on this stack frame, so it must be taken off the button before the
        // function returns.
        wizard.getStepButton (step).removeListener (&done);
    }

    // Collects the states into one vector, so a mismatch shows the whole row of buttons.
    static std::vector<bool> enablement (FirmwareUpgradeComponent& wizard)
    {
        std::vector<bool> on;
        for (int i = 0; i < UpgradeHelpers::numSteps; ++i)
            on.push_back (wizard.getStepButton (i).isEnabled());
        return on;
    }

    /** A wizard for the product with the fake tool as its bootloader tool. */
    std::unique_ptr<FirmwareUpgradeComponent> makeWizard (int pid)
    {
        auto wizard = std::make_unique<FirmwareUpgradeComponent> (pid, true);
        // Set after construction, because the wizard looks for the tool itself when it is built
        // and would overwrite the path.
        g_blhost = tool.getPath();
        return wizard;
    }

    // The order of these members matters: they are built from top to bottom, and the server and
    // the tool take their paths from the folder.
    t4atest::TempFolder folder;
    juce::File served = folder.file ("www");
    t4atest::LocalHttpServer server { served };
    t4atest::FakeBlhost tool { folder.file ("tool") };
    Answers answers;
};
} // namespace

TEST (UpgradeSteps, ButtonNamesDescriptionsAndEnablementRule)
{
    // Steps are counted from 0. Only the text of step 3 differs with the flag here, and an index
    // outside the range gives a fixed text and not a failure.
    EXPECT_EQ (UpgradeHelpers::buttonNameForStep (3, true), "Select Version");
    EXPECT_EQ (UpgradeHelpers::buttonNameForStep (3, false), "Load File");
    EXPECT_EQ (UpgradeHelpers::buttonNameForStep (5, true), "Invalid Step");
    EXPECT_EQ (UpgradeHelpers::descriptionForStep (0, true), "Please connect your Vexa device and click \"Start\" button \nto create the connection");
    EXPECT_EQ (UpgradeHelpers::descriptionForStep (-1, true), "");

    t4atest::resetProcessWideState();
    // This test has no fixture, so it resets the process-wide state itself before and after.
    FirmwareUpgradeComponent wizard (0x808, true);
    // Completing step n enables the buttons up to n + 1: after step 1 these are buttons 0 to 2.
    // After step 3 there is no further button to add, so step 4 looks the same.
    const std::vector<std::pair<int, std::vector<bool>>> table {
        { -1, { true, false, false, false, false } }, { 0, { true, true, false, false, false } },
        { 1, { true, true, true, false, false } },    { 2, { true, true, true, true, false } },
        { 3, { true, true, true, true, true } },      { 4, { true, true, true, true, true } },
    };
    for (const auto& [step, expected] : table)
    {
        wizard.updateProgress (step);
        for (int i = 0; i < UpgradeHelpers::numSteps; ++i)
            EXPECT_EQ (wizard.getStepButton (i).isEnabled(), expected[(size_t) i]) << "after step " << step << ", button " << i;
    }
    // Protection turns every button off, whatever the step reached before.
    wizard.protectUI (true);
    for (int i = 0; i < UpgradeHelpers::numSteps; ++i)
        EXPECT_FALSE (wizard.getStepButton (i).isEnabled());
    t4atest::resetProcessWideState();
}

TEST (UpgradeSteps, KeysTitleAndClosing)
{
    t4atest::resetProcessWideState();
    juce::DialogWindow window ("x", juce::Colours::grey, false, false);
    // Allocated with new because setContentOwned hands it over; the window deletes it.
    auto* wizard = new FirmwareUpgradeComponent (master, true);
    window.setContentOwned (wizard, true);
    EXPECT_TRUE (bAuto); // a product written through the bootloader
    EXPECT_EQ (wizard->getWindowName(), "Firmware Upgrade");

    for (const auto key : { 'S', 'M', 'T' })
        wizard->keyPressed (juce::KeyPress (key));
    EXPECT_EQ (wizard->getWindowName(), "Firmware Upgrade. [M][0/20]");
    // The title is also passed on to the dialog window around the wizard.
    EXPECT_EQ (window.getName(), "Firmware Upgrade. [M][0/20]");
    EXPECT_EQ (wizard->getStepButton (3).getButtonText(), "Select Version"); // M keeps the text

    // Between steps a close request ends the wizard, in auto mode too, and so does Esc.
    window.enterModalState (false);
    wizard->userTriedToCloseWindow();
    EXPECT_FALSE (window.isCurrentlyModal());
    window.enterModalState (false);
    wizard->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (window.isCurrentlyModal());
    EXPECT_TRUE (bEsc);
    EXPECT_FALSE (bSerial);
    t4atest::resetProcessWideState();
}

TEST_F (UpgradeWizardTest, OneClickOnStartWalksAllFiveStepsIntoTheUnitsFlash)
{
    const auto image = serveImage ("files/t4_a_v1.10.bin", 9000, 3);
    // The catalogue also lists another product. Exactly one entry fits the T4-A, so there is
    // nothing to ask the user.
    serveCatalogue (catalogue ({ entry (master, "1.10", "files/t4_a_v1.10.bin"), entry (0x808, "1.20", "files/t4_b_v1.20.bin") }));

    SimulatedUnit unit (master);
    unit.setEntersBootloader (true);
    // Joins the unit to the fake tool. It is declared after the unit and so is destroyed before
    // it.
    t4atest::SimulatedBootloader bootloader (unit, tool);
    auto wizard = makeWizard (master);

    // When each step was first completed, sampled while the steps run the message loop.
    std::array<double, 5> reached {};
    const auto start = juce::Time::getMillisecondCounterHiRes();
    struct Sampler : juce::Timer
    {
        std::function<void()> tick;
        void timerCallback() override { tick(); }
    } sampler;
    sampler.tick = [&]
    {
        const auto step = wizard->getWizard().getCurrentStep();
        // Leaves out -1, the state before the first step and after a finished upgrade, which would
        // index outside the array.
        if (juce::isPositiveAndBelow (step, 5) && reached[(size_t) step] == 0)
            reached[(size_t) step] = juce::Time::getMillisecondCounterHiRes() - start;
    };
    // The timer fires during the click because the steps keep the message loop running while they
    // wait.
    sampler.startTimer (5);

    click (*wizard, 0);
    sampler.stopTimer();

    // Compares the whole list, so a warning shown before the success would fail as well.
    ASSERT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade Succeeded|Your firmware has been upgraded!"));
    EXPECT_TRUE (answers.dialogs.isEmpty()) << answers.dialogs.joinIntoString (","); // the unit and the firmware were chosen without the user
    EXPECT_EQ (tool.flashContents (image.getSize()), image);
    // Exactly one reset: a second one would mean that the closing code still believed the unit to
    // be waiting.
    EXPECT_EQ (bootloader.getResetCount(), 1);
    EXPECT_FALSE (unit.isInBootloader());
    EXPECT_EQ (cntPureTargets (master), 1); // the unit is back on its ports
    EXPECT_FALSE (folder.file ("cache/t4_a_v1.10.bin").exists()); // the download is removed after the write
    EXPECT_EQ (wizard->getWizard().getCurrentStep(), -1);
    EXPECT_EQ (enablement (*wizard), (std::vector<bool> { true, false, false, false, false }));
    // Nothing is left to reset when the wizard closes.
    EXPECT_FALSE (bToReset);
    EXPECT_EQ (_num_UpgradeSuccess, 1);

    // Printed for information; no check depends on the timing.
    std::cout << "[ time ] step completed at (ms, waits x" << waitScale << "):";
    for (int i = 0; i < 5; ++i)
        std::cout << " " << i + 1 << ": " << juce::roundToInt (reached[(size_t) i]);
    std::cout << ", whole run " << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << std::endl;
}

TEST_F (UpgradeWizardTest, EveryFailureShowsItsTextAndLeavesTheStepRepeatable)
{
    const auto image = serveImage ("files/t4_a_v1.10.bin", 4000, 5);
    const auto newer = entry (master, "1.10", "files/t4_a_v1.10.bin");
    // Two files that differ in the product their names stand for: t4_a fits the connected unit,
    // t4_b does not.
    const auto local = folder.file ("local/t4_a_v2.00.bin");
    const auto otherProduct = folder.file ("local/t4_b_v2.00.bin");
    for (const auto& f : { local, otherProduct })
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithData (testImage (3000, 9).getData(), 3000);
    }

    using Faults = SimulatedUnit::UpgradeFaults;
    struct Case
    {
        const char* what;
        bool unit;                 // a T4-A is connected
        bool inBootloader;         // ... and sits in its bootloader at the start
        Faults faults;
        juce::String root;         // the server
        juce::String xml;          // the catalogue served
        juce::File localFile;      // the file chooser's answer
        juce::StringArray toolFaults;
        // Only the last box is compared, since some cases show an earlier one first, such as the
        // notice that the server is unavailable.
        juce::String lastBox;
        std::vector<bool> enabled; // the step buttons afterwards
    };
    // A failed write also ends here: the walk has to begin again with Start.
    const std::vector<bool> startOnly { true, false, false, false, false };
    const std::vector<bool> afterStep1 { true, true, false, false, false };
    // The unit already waits in its bootloader, so the steps that found it are closed, while
    // choosing the firmware can be repeated.
    const std::vector<bool> atStep4 { false, false, true, true, false };
    const std::vector<bool> afterDownload { true, true, true, true, false }; // the step ends with updateProgress (2)
    const auto notFound = jstrTarDevcNotFound (master);
    Faults ignores;
    ignores.ignoreRequest = true;
    Faults neverBack;
    neverBack.neverReturns = true;
    // The closed root is an address where nothing answers, unlike a running server that lacks the
    // file.
    const auto root = server.getRoot(), closed = t4atest::LocalHttpServer::closedRoot();
    const auto ok = catalogue ({ newer });

    // Ordered roughly along the walk, from finding the unit to writing it. The two server faults
    // in the middle differ: an unreadable catalogue leads to the file chooser, while a failed
    // download ends the step. The last case is a success and shows that the way through a local
    // file works to the end.
    const std::vector<Case> cases {
        { "no unit connected", false, false, {}, root, ok, {}, {}, "Firmware Upgrade|" + notFound, startOnly },
        { "unit never enters upgrade mode", true, false, ignores, root, ok, {}, {},
          "Firmware Upgrade|Device cannot enter Firmeware Upgrade mode!", afterStep1 },
        { "unit never comes back from its bootloader", true, true, neverBack, root, ok, {}, {},
          juce::String ("Firmware Upgrade|") + WizardText::unitDidNotReturn, startOnly },
        { "server closed, no local file", true, false, {}, closed, ok, {}, {},
          "Firmware Upgrade|The firmware server is currently unavailable.\n" + closed + "/firmware.xml: no answer\n"
              + CatalogueText::chooseLocalInstead, atStep4 },
        { "firmware file missing (404)", true, false, {}, root, catalogue ({ entry (master, "1.10", "files/none.bin") }), {}, {},
          "Firmware Upgrade|Could not download firmware file", afterDownload },
        { "truncated download", true, false, {}, root, catalogue ({ entry (master, "1.10", "truncated/files/t4_a_v1.10.bin") }), {}, {},
          "Firmware Upgrade|Could not download firmware file", afterDownload },
        { "malformed catalogue", true, false, {}, root, "<list><item pid=", {}, {}, "Firmware Upgrade|Error connecting to server", atStep4 },
        { "no entry for the product", true, false, {}, root, catalogue ({ entry (0x808, "1.10", "files/t4_b.bin") }), {}, {},
          "Firmware Upgrade|No firmware matches in the server, please try again manually!", atStep4 },
        { "local file of another product", true, false, {}, closed, ok, otherProduct, {}, "Firmware Upgrade|Not the matching firmware!", atStep4 },
        { "the tool cannot erase", true, false, {}, root, ok, {}, { "erase-fails" }, "Firmware Upgrade Failed|Erase failed!", startOnly },
        { "the tool writes the wrong data", true, false, {}, root, ok, {}, { "read-corrupt" }, "Firmware Upgrade Failed|Wrote wrong data!", startOnly },
        { "server closed, a fitting local file", true, false, {}, closed, ok, local, {},
          "Firmware Upgrade Succeeded|Your firmware has been upgraded!", startOnly },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The cases share one fixture, so flags, answers, server and tool are set again for each
        // of them.
        t4atest::resetProcessWideState();
        answers = {};
        // Cancels the device dialog, should one open, so a case without a unit comes to an end.
        answers.device = 0;
        answers.localFile = c.localFile;
        serveCatalogue (c.xml);
        FirmwareServer::setRoot (c.root);
        tool.setFaults (c.toolFaults);

        // Held by pointer because one case has no unit at all.
        std::unique_ptr<SimulatedUnit> unit;
        std::unique_ptr<t4atest::SimulatedBootloader> bootloader;
        if (c.unit)
        {
            unit = std::make_unique<SimulatedUnit> (master);
            unit->setEntersBootloader (true);
            unit->setUpgradeFaults (c.faults);
            if (c.inBootloader)
                unit->enterBootloader();
            bootloader = std::make_unique<t4atest::SimulatedBootloader> (*unit, tool);
        }
        else
        {
            // The tool is shared by the cases, so the absence of a device is stated and not
            // assumed.
            tool.setDevicePresent (false);
        }

        auto wizard = makeWizard (master);
        click (*wizard, 0);
        ASSERT_FALSE (answers.boxes.isEmpty());
        EXPECT_EQ (answers.boxes[answers.boxes.size() - 1], c.lastBox);
        EXPECT_EQ (enablement (*wizard), c.enabled);
        // The protection must be lifted on failure too, otherwise no button would react any more.
        EXPECT_FALSE (protectUiQ);
        if (c.localFile == local)
        {
            EXPECT_EQ (tool.flashContents (3000), testImage (3000, 9));
        }
        // Released by hand to put the bootloader before the wizard; at the end of the scope the
        // wizard, declared last, would go first. The unit outlasts both.
        bootloader.reset();
        wizard.reset();
    }
    juce::ignoreUnused (image);
}

TEST_F (UpgradeWizardTest, SeveralEntriesWaitForTheUsersChoiceEvenInAutoMode)
{
    // Just the newer file is served; the choice is cancelled before any download.
    serveImage ("files/t4_a_v1.20.bin", 2000, 1);
    serveCatalogue (catalogue ({ entry (master, "1.00", "files/t4_a_v1.00.bin"), entry (master, "1.20", "files/t4_a_v1.20.bin") }));
    // The unit already runs 1.05: newer than the first entry, older than the second.
    SimulatedUnit unit (master, juce::StringArray { "T4-A V1.05 1", "T4-A V1.05 2" });
    unit.setEntersBootloader (true);
    t4atest::SimulatedBootloader bootloader (unit, tool);
    // Set after SetUp and before the click, as the answer is read when the dialog opens.
    answers.firmware = 0; // the user cancels the choice

    auto wizard = makeWizard (master);
    click (*wizard, 0);
    EXPECT_TRUE (answers.firmwareChoiceWaited);
    EXPECT_TRUE (g_manualSelectQ);
    EXPECT_TRUE (answers.boxes.isEmpty()) << answers.boxes.joinIntoString ("\n"); // Cancel ends the step without a message
    // The third step is complete, counted from 0; the cancelled fourth one leaves it there.
    EXPECT_EQ (wizard->getWizard().getCurrentStep(), 2);
    EXPECT_EQ (enablement (*wizard), (std::vector<bool> { false, false, true, true, false }));
    EXPECT_TRUE (bToReset); // the unit waits in its bootloader; closing the wizard resets it
    // The simulated bootloader must still exist here, since it carries the reset from the tool to
    // the unit.
    wizard.reset();
    // The unit leaves its bootloader some time after the reset, so this is polled for up to five
    // seconds.
    EXPECT_TRUE (t4atest::waitUntil ([&] { return ! unit.isInBootloader(); }, 5000));
}

namespace
{
constexpr int midiProduct = 300; // a product of another line, written over MIDI

/** Catalogues the MIDI product (this build knows only the T4 family) while it lives. */
struct OtherLineProduct
{
    OtherLineProduct() { Product::addOtherLineForTesting (midiProduct, "Vexa Pad", "vexa pad *"); }
    // Removes the added products altogether, not just this one, so two such objects must not
    // overlap. Tests declare it first, so that it outlives unit and wizard.
    ~OtherLineProduct() { Product::removeOtherLinesForTesting(); }
};

/** The upgrade requests a unit received on its own ports. */
int upgradeRequestsReceived (const SimulatedUnit& unit)
{
    int n = 0;
    // Counts any SysEx message outside the upgrade port, without looking at its content.
    for (const auto& r : unit.getReceived())
        n += r.portNumber != SimulatedUnit::upgradePortNumber && r.message.isSysEx() ? 1 : 0;
    return n;
}

/** Presses Esc on the wizard the first time its window's title starts with a text. */
struct EscOnTitle : juce::ComponentListener
{
    EscOnTitle (juce::Component& windowToWatch, FirmwareUpgradeComponent& wizardToKey, juce::String titleStart)
        : window (windowToWatch), wizard (wizardToKey), start (std::move (titleStart))
    {
        // The wizard passes its title on to the window, so a change of the window's name marks the
        // start of a wait.
        window.addComponentListener (this);
    }
    // The window outlives this object and would otherwise keep calling it.
    ~EscOnTitle() override { window.removeComponentListener (this); }

    void componentNameChanged (juce::Component& c) override
    {
        // Recorded after the key press as well, so a test can check which titles did not come any
        // more.
        titles.add (c.getName());
        if (! pressed && c.getName().startsWith (start))
        {
            // Set before the key is sent, because Esc may itself change the title and call this
            // function again.
            pressed = true;
            wizard.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        }
    }

    juce::Component& window;
    FirmwareUpgradeComponent& wizard;
    const juce::String start;
    bool pressed = false;
    juce::StringArray titles;
};
} // namespace

TEST_F (UpgradeWizardTest, AMidiProductWalksAllFiveStepsOverMidi)
{
    const OtherLineProduct product;
    // 1636 bytes: three full blocks and 100 bytes in a fourth.
    const auto image = serveImage ("files/vexa_pad_v1.30.bin", 3 * 512 + 100, 7);
    serveCatalogue (catalogue ({ entry (master, "1.10", "files/t4_a_v1.10.bin"), entry (midiProduct, "1.30", "files/vexa_pad_v1.30.bin") }));
    SimulatedUnit unit (midiProduct, juce::StringArray { "Vexa Pad 1", "Vexa Pad 2" });

    auto wizard = makeWizard (midiProduct);
    EXPECT_FALSE (bAuto); // only products of the bootloader tool switch auto mode on
    // Auto mode lets one click on Start run on through the other steps; this product does not
    // switch it on by itself.
    wizard->keyPressed (juce::KeyPress ('A'));
    ASSERT_TRUE (bAuto);
    click (*wizard, 0);

    ASSERT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade Succeeded|Your firmware has been upgraded!")) << answers.boxes.joinIntoString ("\n");
    EXPECT_TRUE (answers.dialogs.isEmpty()) << answers.dialogs.joinIntoString (","); // the unit, its upgrade port and the firmware chosen at once

    // The request on the unit's first port names the product: 300 = 02 2C in 7-bit halves.
    const auto received = unit.getReceived();
    // The first SysEx in the record is the request. The record is a local copy, so the iterator
    // stays valid while the unit goes on.
    const auto request = std::find_if (received.begin(), received.end(), [] (const auto& r) { return r.message.isSysEx(); });
    // Fatal, since the iterator is dereferenced next.
    ASSERT_NE (request, received.end());
    EXPECT_EQ (request->portNumber, 1);
    EXPECT_EQ (t4atest::bytesOf (request->message), (std::vector<int> { 0xF0, 0x1D, 0x03, 0x02, 0x2C, 0x00, 0x7F, 0x7F, 0xF7 }));

    // Four blocks, the last one partly filled; the served bytes arrive unchanged.
    const auto flashed = unit.getReceivedImage();
    ASSERT_EQ (flashed.size(), (size_t) 4 * 512);
    // Compares the 1636 bytes served; the remaining 412 of the 2048 are fill.
    EXPECT_EQ (juce::MemoryBlock (flashed.data(), image.getSize()), image);
    EXPECT_EQ (unit.getRefusedPacketCount(), 0);
    EXPECT_FALSE (unit.isInUpgradeMode()); // reset into normal operation
    EXPECT_EQ (DeviceHelpers::getIapDeviceNames (true, true), juce::StringArray ({ "Vexa Pad 1", "Vexa Pad 2" }));

    EXPECT_EQ (wizard->getWizard().getCurrentStep(), -1);
    EXPECT_EQ (enablement (*wizard), (std::vector<bool> { true, false, false, false, false }));
    EXPECT_EQ (_num_UpgradeSuccess, 1);
    EXPECT_FALSE (protectUiQ);
}

TEST_F (UpgradeWizardTest, MidiProductFailuresShowTheirTextAndLeaveTheStepRepeatable)
{
    const OtherLineProduct product;
    // Two full blocks, so that the second one, number 1, exists and can go unacknowledged.
    serveImage ("files/vexa_pad_v1.30.bin", 2 * 512, 8);
    serveCatalogue (catalogue ({ entry (midiProduct, "1.30", "files/vexa_pad_v1.30.bin") }));

    using Faults = SimulatedUnit::UpgradeFaults;
    struct Case
    {
        const char* what;
        Faults faults;
        juce::String lastBox;
        std::vector<bool> enabled;
    };
    // Builds a set of faults with one switch changed, so each case can state its fault in place.
    const auto with = [] (auto change)
    {
        Faults f;
        change (f);
        return f;
    };
    const std::vector<bool> startOnly { true, false, false, false, false };
    // A refused reset counts as a successful write: the box says so and asks the user to turn the
    // unit off and on, because it is still in upgrade mode.
    const std::vector<Case> cases {
        { "never enters upgrade mode", with ([] (Faults& f) { f.ignoreRequest = true; }),
          "Firmware Upgrade|Device cannot enter Firmware Upgrade mode!", { true, true, false, false, false } },
        { "no connect reply", with ([] (Faults& f) { f.noConnect = true; }), "Firmware Upgrade Failed|Could not connect to hardware", startOnly },
        { "second block unacknowledged", with ([] (Faults& f) { f.unacknowledgedBlock = 1; }),
          "Firmware Upgrade Failed|Could not write new firmware", startOnly },
        { "reset refused", with ([] (Faults& f) { f.refuseReset = true; }),
          "Firmware Upgrade Succeeded|Your firmware has been upgraded! Power off your unit and wait for 5 seconds, then turn back on for changes to take effect",
          startOnly },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        t4atest::resetProcessWideState();
        answers = {};
        SimulatedUnit unit (midiProduct, juce::StringArray { "Vexa Pad 1" });
        unit.setUpgradeFaults (c.faults);

        auto wizard = makeWizard (midiProduct);
        // Each case resets the flags and builds a new wizard, so auto mode has to be switched on
        // again.
        wizard->keyPressed (juce::KeyPress ('A'));
        click (*wizard, 0);
        ASSERT_FALSE (answers.boxes.isEmpty());
        EXPECT_EQ (answers.boxes[answers.boxes.size() - 1], c.lastBox);
        EXPECT_EQ (enablement (*wizard), c.enabled);
        EXPECT_FALSE (protectUiQ);
        // This holds for the refused reset as well, although its box reports success: the counter
        // does not go up without the reset.
        EXPECT_EQ (_num_UpgradeSuccess, 0);
        // The wizard goes while the unit is still connected, so its closing can still reach it.
        wizard.reset();
    }
}

TEST_F (UpgradeWizardTest, EscDuringABootloaderWaitEndsTheStepWithItsTextAndThenTheWizard)
{
    const auto image = serveImage ("files/t4_a_v1.10.bin", 5000, 4);
    serveCatalogue (catalogue ({ entry (master, "1.10", "files/t4_a_v1.10.bin") }));
    const auto notFound = "Firmware Upgrade|" + jstrTarDevcNotFound (master);

    struct Case
    {
        const char* what;
        bool unit;            // a T4-A that ignores the upgrade request is connected
        const char* waitTitle; // Esc is pressed when this wait begins
        const char* laterTitle; // a title the wait would have shown without Esc
        juce::String lastBox;
        std::vector<bool> enabled;
    };
    // Without a unit the first wait is met, with one that ignores the request the second, so Esc
    // is tried in both.
    const std::vector<Case> cases {
        { "step 1, waiting for the unit", false, "Firmware Upgrade: Waiting for the target MIDI device...1",
          "Firmware Upgrade: Waiting for the target MIDI device...2", notFound, { true, false, false, false, false } },
        // Cancelled probing keeps the plain text; five failed probes would give "Firmeware".
        { "step 2, waiting for the bootloader", true, "Firmware Upgrade: Waiting to enter Firmware Upgrade mode...1",
          "Firmware Upgrade: Waiting to enter Firmware Upgrade mode...2", "Firmware Upgrade|Device cannot enter Firmware Upgrade mode!",
          { true, true, false, false, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        t4atest::resetProcessWideState();
        answers = {};
        answers.device = 0;
        tool.setDevicePresent (false);

        SimulatedUnit::UpgradeFaults ignores;
        ignores.ignoreRequest = true;
        // Empty in the first case; a unit is connected later, for the second run.
        std::unique_ptr<SimulatedUnit> unit;
        std::unique_ptr<t4atest::SimulatedBootloader> bootloader;
        if (c.unit)
        {
            unit = std::make_unique<SimulatedUnit> (master);
            unit->setEntersBootloader (true);
            unit->setUpgradeFaults (ignores);
            bootloader = std::make_unique<t4atest::SimulatedBootloader> (*unit, tool);
        }

        auto wizard = makeWizard (master);
        // The titles can only be followed through a window around the wizard.
        juce::DialogWindow window ("x", juce::Colours::grey, false, false);
        // Not owned, because the unique_ptr keeps the wizard and replaces it later.
        window.setContentNonOwned (wizard.get(), true);
        EscOnTitle esc (window, *wizard, c.waitTitle);

        click (*wizard, 0);
        EXPECT_TRUE (esc.pressed) << esc.titles.joinIntoString ("\n");
        // The second count never appeared, so the wait broke off at once and did not run down
        // first.
        EXPECT_FALSE (esc.titles.contains (c.laterTitle)) << esc.titles.joinIntoString ("\n");
        ASSERT_FALSE (answers.boxes.isEmpty());
        EXPECT_EQ (answers.boxes[answers.boxes.size() - 1], c.lastBox);
        EXPECT_EQ (enablement (*wizard), c.enabled);
        EXPECT_FALSE (protectUiQ);

        // Esc also ended the wizard: no step starts any more, and once it is gone no unit
        // is left in its bootloader.
        EXPECT_TRUE (wizard->getWizard().isEndRequested());
        window.setContentNonOwned (nullptr, false);
        // The new wizard is built before the assignment destroys the old one. It is not put into
        // the window, so the Esc listener has no part in the second run.
        wizard = makeWizard (master);
        if (unit != nullptr)
        {
            EXPECT_FALSE (unit->isInBootloader());
        }

        // Started again with the unit behaving, the steps complete.
        answers.boxes.clear();
        // The first case had no unit; it is connected now so that both cases can finish.
        if (unit == nullptr)
        {
            unit = std::make_unique<SimulatedUnit> (master);
            unit->setEntersBootloader (true);
            bootloader = std::make_unique<t4atest::SimulatedBootloader> (*unit, tool);
        }
        // From here the unit obeys the request it ignored before.
        unit->setUpgradeFaults ({});
        click (*wizard, 0);
        EXPECT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade Succeeded|Your firmware has been upgraded!")) << answers.boxes.joinIntoString ("\n");
        EXPECT_EQ (tool.flashContents (image.getSize()), image);

        bootloader.reset();
        window.setContentNonOwned (nullptr, false);
        wizard.reset();
        tool.setFaults ({});
    }
}

TEST_F (UpgradeWizardTest, EscWhileAMidiUnitIsAwaitedInUpgradeModeEndsTheStepAndThenTheWizard)
{
    const OtherLineProduct product;
    // 700 bytes take two blocks, which the last check relies on.
    const auto image = serveImage ("files/vexa_pad_v1.30.bin", 700, 2);
    serveCatalogue (catalogue ({ entry (midiProduct, "1.30", "files/vexa_pad_v1.30.bin") }));
    SimulatedUnit unit (midiProduct, juce::StringArray { "Vexa Pad 1" });
    SimulatedUnit::UpgradeFaults ignores;
    ignores.ignoreRequest = true;
    unit.setUpgradeFaults (ignores);

    auto wizard = makeWizard (midiProduct);
    wizard->keyPressed (juce::KeyPress ('A'));

    // Esc once the first request has reached the unit; until then the waits run at
    // their full length, so the three passes of requests cannot all be over before.
    setWaitScaleForTesting (1.0);
    // Watches for the request from the message loop, which the waiting step keeps running.
    struct EscOnRequest : juce::Timer
    {
        std::function<bool()> requested;
        FirmwareUpgradeComponent* wizard = nullptr;
        bool pressed = false;
        void timerCallback() override
        {
            // The timer goes on ticking every 5 ms, so later ticks must do nothing.
            if (pressed || ! requested())
                return;
            pressed = true;
            // The request has arrived, so the waits that remain may be short again.
            setWaitScaleForTesting (waitScale);
            wizard->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        }
    } esc;
    esc.requested = [&unit] { return upgradeRequestsReceived (unit) > 0; };
    esc.wizard = wizard.get();
    esc.startTimer (5);

    click (*wizard, 0);
    esc.stopTimer();
    // Repeated for the case that Esc was never pressed and the scale is still at full length.
    setWaitScaleForTesting (waitScale);
    EXPECT_TRUE (esc.pressed);
    EXPECT_EQ (upgradeRequestsReceived (unit), 1); // the step's wait ended: no second pass
    EXPECT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade|Device cannot enter Firmware Upgrade mode!")) << answers.boxes.joinIntoString ("\n");
    EXPECT_EQ (enablement (*wizard), (std::vector<bool> { true, true, false, false, false }));

    // Esc ended the wizard too; once it is gone the unit is out of upgrade mode. Started
    // again, the unit now obeying, the whole upgrade runs.
    EXPECT_TRUE (wizard->getWizard().isEndRequested());
    wizard = nullptr;
    EXPECT_FALSE (unit.isInUpgradeMode());
    // Auto mode is process-wide and still on from the first wizard, so A is not pressed again; a
    // second press is not needed for the single click to walk through.
    wizard = makeWizard (midiProduct);
    answers.boxes.clear();
    unit.setUpgradeFaults ({});
    click (*wizard, 0);
    EXPECT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade Succeeded|Your firmware has been upgraded!")) << answers.boxes.joinIntoString ("\n");
    const auto flashed = unit.getReceivedImage();
    ASSERT_EQ (flashed.size(), (size_t) 2 * 512);
    EXPECT_EQ (juce::MemoryBlock (flashed.data(), image.getSize()), image);
}

TEST_F (UpgradeWizardTest, WithoutTheToolNoUnitIsAskedAndTheBoxSaysWhereItWasLookedFor)
{
    SimulatedUnit unit (master);
    unit.setEntersBootloader (true);
    auto wizard = makeWizard (master);
    // Comes after makeWizard, which has just set the path of the fake tool.
    g_blhost = folder.file ("nowhere/blhost").getFullPathName();

    click (*wizard, 0);
    // Exactly one box: the lack of the tool is reported once, and nothing else follows.
    ASSERT_EQ (answers.boxes.size(), 1) << answers.boxes.joinIntoString ("\n");
    EXPECT_TRUE (answers.boxes[0].startsWith (juce::String ("Firmware Upgrade|") + WizardText::lackedTool + "\n"
                                              + WizardText::toolLookedFor))
        << answers.boxes[0];
    // The box must list each place searched, so the user can see where the tool is expected.
    for (const auto& place : blhostPlaces())
        EXPECT_TRUE (answers.boxes[0].contains (place)) << place;
    EXPECT_TRUE (answers.dialogs.isEmpty()) << "no unit is chosen";
    // The tool is checked before the unit is touched; otherwise the unit would be left in a mode
    // from which nothing could write it.
    EXPECT_TRUE (unit.getReceived().empty()) << "no upgrade request went out";
    EXPECT_FALSE (unit.isInBootloader());
}

TEST_F (UpgradeWizardTest, AClosedWizardWaitsForTheWriteSaysWhyAndThenCloses)
{
    const auto image = serveImage ("files/t4_a_v1.10.bin", 9000, 6);
    serveCatalogue (catalogue ({ entry (master, "1.10", "files/t4_a_v1.10.bin") }));
    SimulatedUnit unit (master);
    unit.setEntersBootloader (true);
    t4atest::SimulatedBootloader bootloader (unit, tool);
    auto wizard = makeWizard (master);
    juce::DialogWindow window ("x", juce::Colours::grey, false, false);
    window.setContentNonOwned (wizard.get(), true);
    // Makes the end of the wizard visible as the end of the modal state.
    window.enterModalState (false);

    // A close request as soon as the write runs: refused with a word, then honoured.
    struct CloseWhileWriting : juce::Timer
    {
        FirmwareUpgradeComponent* wizard = nullptr;
        juce::String heading;
        void timerCallback() override
        {
            // The empty heading doubles as the mark that no request was made yet, so the window is
            // closed once only.
            if (heading.isEmpty() && wizard->getWizard().isWriting())
            {
                wizard->userTriedToCloseWindow();
                // Read at once, before the progress of the write can put another text in its
                // place.
                heading = wizard->getHeadingText();
            }
        }
    } closer;
    closer.wizard = wizard.get();
    // Ticks quickly, because with shortened waits the write does not last long.
    closer.startTimer (2);

    click (*wizard, 0);
    closer.stopTimer();
    EXPECT_EQ (closer.heading, WizardText::writingDoNotDisturb);
    EXPECT_EQ (tool.flashContents (image.getSize()), image) << "the write was not interrupted";
    EXPECT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade Succeeded|Your firmware has been upgraded!"));
    EXPECT_FALSE (window.isCurrentlyModal()) << "the wizard ended once the write was done";
    window.setContentNonOwned (nullptr, false);
}

TEST_F (UpgradeWizardTest, UnderSimulationTheT4AIsWrittenThroughItsSimulatedBootloader)
{
    const auto image = serveImage ("files/t4_a_v1.10.bin", 9000, 8);
    serveCatalogue (catalogue ({ entry (master, "1.10", "files/t4_a_v1.10.bin") }));
    const auto transcript = folder.file ("transcript.txt");
    // The session brings its own units and its own tool, so the fixture's fake tool is not used
    // here.
    auto session = std::make_unique<SimulationSession> (transcript);
    ASSERT_TRUE (session->isActive());
    // A reference into the session, valid until the session is reset below.
    auto& unit = *session->getUnits()->master;

    // The wizard finds the simulated tool itself, as the program does under --simulate.
    auto wizard = std::make_unique<FirmwareUpgradeComponent> (master, true);
    EXPECT_EQ (g_blhost, session->getBootloaderTool()->getPath());
    // The same single click as with the fake tool, so both ways of testing share one course.
    click (*wizard, 0);
    EXPECT_EQ (answers.boxes, juce::StringArray ("Firmware Upgrade Succeeded|Your firmware has been upgraded!")) << answers.boxes.joinIntoString ("\n");
    const auto flashed = session->getBootloaderTool()->flashContents (image.getSize());
    EXPECT_EQ (juce::MemoryBlock (flashed.data(), flashed.size()), image);
    EXPECT_FALSE (unit.isInBootloader());
    EXPECT_EQ (cntPureTargets (master), 1) << "the unit is back on its ports";
    EXPECT_TRUE (MidiPorts::getOutputNames().contains ("T4-A V1.10 4")) << "it shows the new version"
        << MidiPorts::getOutputNames().joinIntoString (", ");

    const auto calls = session->getBootloaderTool()->getCalls().joinIntoString ("\n");
    // Checks that each command was used, not in which order or how often.
    for (const auto* command : { "get-property", "flash-erase-region", "write-memory", "read-memory", "reset" })
        EXPECT_TRUE (calls.contains (command)) << command << "\n" << calls;

    // The wizard goes before the session it works with. The transcript is read after both are
    // gone, when its last lines have been written.
    wizard.reset();
    session.reset();
    const auto lines = transcript.loadFileAsString();
    EXPECT_TRUE (lines.contains ("F0 1D 03 10 07 00 7F 7F F7")) << "the upgrade request";
    EXPECT_TRUE (lines.contains (" tool -u -- write-memory 0x60010000 ")) << lines;
}

TEST_F (UpgradeWizardTest, ClosedWhileTheUnitSitsInItsBootloaderTheUnitIsSentBack)
{
    // The server cannot be read: step 4 says so while the unit waits in its bootloader,
    // and the user closes the wizard there.
    FirmwareServer::setRoot (t4atest::LocalHttpServer::closedRoot());
    SimulatedUnit unit (master);
    unit.setEntersBootloader (true);
    t4atest::SimulatedBootloader bootloader (unit, tool);
    auto wizard = makeWizard (master);
    juce::DialogWindow window ("x", juce::Colours::grey, false, false);
    window.setContentNonOwned (wizard.get(), true);
    window.enterModalState (false);

    bool sawBootloader = false;
    // Replaces the fixture's answerer but passes each dialog on to it. It captures locals by
    // reference, so no dialog may open once the test body has ended.
    Dialogs::setAnswererForTesting ([&] (juce::Component* dialog)
    {
        if (dialog == nullptr && Dialogs::lastMessage().contains (CatalogueText::unavailable))
        {
            // Noted while the box is up, as the unit has been sent back by the time the checks
            // run.
            sawBootloader = unit.isInBootloader();
            // The step is still running, so this only asks for the end; the wizard closes when the
            // step returns.
            wizard->userTriedToCloseWindow();
        }
        return answer (dialog);
    });

    click (*wizard, 0);
    EXPECT_TRUE (sawBootloader);
    EXPECT_TRUE (answers.dialogs.isEmpty()) << "no file chooser after the close: " << answers.dialogs.joinIntoString (",");
    EXPECT_FALSE (window.isCurrentlyModal()) << "the wizard ended when the step returned";
    window.setContentNonOwned (nullptr, false);
    // Destroying the wizard is what sends the reset, so the state of the unit is checked after
    // this line and not before.
    wizard = nullptr;
    EXPECT_FALSE (unit.isInBootloader()) << "sent back by the tool's reset";
    // One reset is enough; closing must not send a second one after the step has ended.
    EXPECT_EQ (bootloader.getResetCount(), 1);
}

TEST_F (UpgradeWizardTest, AMidiProductWithoutTheServerSaysSoBeforeTheFileChooserOpens)
{
    const OtherLineProduct product;
    const auto closed = t4atest::LocalHttpServer::closedRoot();
    FirmwareServer::setRoot (closed);
    SimulatedUnit unit (midiProduct, juce::StringArray { "Vexa Pad 1" });
    auto wizard = makeWizard (midiProduct);
    wizard->keyPressed (juce::KeyPress ('A'));

    // -1 means the notice never came; 0 means it came with no dialog opened before it.
    int dialogsWhenTold = -1;
    Dialogs::setAnswererForTesting ([&] (juce::Component* dialog)
    {
        if (dialog == nullptr && Dialogs::lastMessage().contains (CatalogueText::unavailable))
            dialogsWhenTold = answers.dialogs.size();
        // No local file is set, so the fixture cancels the chooser and the walk ends there.
        return answer (dialog);
    });
    click (*wizard, 0);
    EXPECT_TRUE (answers.boxes.contains ("Firmware Upgrade|The firmware server is currently unavailable.\n" + closed
                                         + "/firmware.xml: no answer\n" + CatalogueText::chooseLocalInstead))
        << answers.boxes.joinIntoString ("\n");
    EXPECT_EQ (dialogsWhenTold, 0) << "told before the file chooser";
    // The chooser did open in the end, and it was the only dialog.
    EXPECT_EQ (answers.dialogs, juce::StringArray ("Choose The Firmware File"));
    // Closing the wizard takes the unit out of upgrade mode, where the cancelled choice had left
    // it.
    wizard.reset();
    EXPECT_FALSE (unit.isInUpgradeMode());
}

// The real program with simulated units, driven by synthesized X events as a user
// drives it: choose a DAW and a function for LCD button 18, see it sent to the simulated
// T4-A in the transcript, close the window and find the mapping in the settings file.

#include "editor/MainComp.h"
#include "link/Host.h"
#include "link/MappingFile.h"
#include "link/MyConf.h"
#include "link/protocol/SysExLayout.h"
#include "model/DocumentXml.h"
#include "link/Settings.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
const juce::File xdotool ("/usr/bin/xdotool");

bool xdo (const juce::StringArray& args)
{
    juce::ChildProcess process;
    auto all = juce::StringArray { xdotool.getFullPathName() };
    all.addArray (args);
    return process.start (all) && process.waitForProcessToFinish (10000) && process.getExitCode() == 0;
}

/** Where a user clicks in the editor's window: worked out on an editor built here, which
    lays itself out exactly as the program's does. */
struct ClickPoints
{
    juce::Point<int> functionsTab, lcd18, dawBox, function;
    juce::String functionName;
};

ClickPoints clickPoints()
{
    t4atest::resetProcessWideState();
    ClickPoints points;
    {
        MainComp probe (0x807);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        auto centreOf = [&probe] (juce::Component& c) { return probe.getLocalPoint (&c, c.getLocalBounds().getCentre()); };

        auto& bar = probe.getSurfaceTabs().getTabbedButtonBar();
        points.functionsTab = centreOf (*bar.getTabButton (1));
        probe.getSurfaceTabs().setCurrentTabIndex (1);
        auto& lcd18 = probe.getFuncSection().getButtonSection().getLcdButton (17);
        points.lcd18 = centreOf (lcd18);
        probe.buttonClicked (&lcd18); // selecting it scrolls the function list
        points.dawBox = centreOf (probe.getFuncPage().getModeBox());

        // The first function that may be chosen and is in view.
        probe.getFuncPage().getModeBox().setSelectedId (CtlMode::cubase, juce::sendNotificationSync);
        auto& view = probe.getFuncPage().getViewport();
        const auto inView = probe.getLocalArea (&view, view.getLocalBounds());
        for (int i = 0; i < FuncLayer::numFuncButtons && points.functionName.isEmpty(); ++i)
            if (auto& b = probe.getFuncPage().getFuncLayer().getFuncButton (i);
                b.isVisible() && b.isEnabled() && inView.reduced (4).contains (centreOf (b)))
            {
                points.function = centreOf (b);
                points.functionName = b.getButtonText();
            }
    }
    t4atest::resetProcessWideState();
    if (auto* live = Host::getInstanceWithoutCreating())
        live->getImpl().document = t4atest::defaultDocumentCopy().getState();
    return points;
}

/** An X server of the test's own, so that no other test's window can take its clicks. */
class OwnDisplay
{
public:
    OwnDisplay()
    {
        // Xvfb writes its display number once it is ready.
        if (server.start ({ "/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp" }, false)
            && server.waitFor (10000, [] (const juce::String& text) { return text.containsChar ('\n'); }))
            if (const auto number = server.output().trim(); number.isNotEmpty() && number.containsOnly ("0123456789"))
                name = ":" + number;
    }

    juce::String name; // empty when the server did not start

private:
    t4atest::WatchedChild server; // killed when the display goes
};

/** The program on simulated units with a settings file and a transcript, its window found. */
struct RunningEditor
{
    juce::ChildProcess process;
    const t4atest::KilledOnExit ends { process };
    int pid = 0;
    juce::Point<int> origin;

    ::testing::AssertionResult start (const juce::File& settings, const juce::File& transcript, const juce::StringArray& more = {})
    {
        const auto program = t4atest::binDir().getChildFile ("T4-A Rivo");
        auto arguments = juce::StringArray { program.getFullPathName(), "--simulate", "--settings",
                                             settings.getFullPathName(), "--transcript", transcript.getFullPathName() };
        arguments.addArray (more);
        if (! process.start (arguments, 0))
            return ::testing::AssertionFailure() << "the program did not start";
        pid = t4atest::childProcessRunning (program);
        if (pid == 0)
            return ::testing::AssertionFailure() << "the program is not running";

        // The window of our own process, once the editor has laid it out.
        const auto title = MainComp::windowTitle();
        juce::StringArray geometry;
        const bool laidOut = t4atest::pollUntil ([&]
        {
            geometry = juce::StringArray::fromTokens (
                t4atest::runTool ("t4a_xwin", { "--pid", juce::String (pid), "wait", title, "1000" }).output.trim(), " ", "");
            return geometry.size() == 4 && geometry[2] == juce::String (MainComp::windowWidth)
                   && geometry[3] == juce::String (MainComp::windowHeight);
        }, 30000);
        if (! laidOut)
            return ::testing::AssertionFailure() << "no window: " << geometry.joinIntoString (" ");
        origin = { geometry[0].getIntValue(), geometry[1].getIntValue() };
        return ::testing::AssertionSuccess();
    }

    void close() { t4atest::runTool ("t4a_xwin", { "--pid", juce::String (pid), "close", MainComp::windowTitle() }); }
};

/** The data and text parts the transcript shows sent to the simulated T4-A. */
int partsSentToMaster (const juce::File& transcript)
{
    int parts = 0;
    for (const auto& line : juce::StringArray::fromLines (transcript.loadFileAsString()))
        if (line.contains ("> \"T4-A 4\" F0"))
            ++parts;
    return parts;
}

/** Waits until the transcript has not grown for a while: the transfer under way is over,
    so a close that follows does not wait for it. */
bool transferSettled (const juce::File& transcript)
{
    auto size = transcript.getSize();
    auto since = juce::Time::getMillisecondCounter();
    return t4atest::pollUntil ([&]
    {
        if (const auto now = transcript.getSize(); now != size)
        {
            size = now;
            since = juce::Time::getMillisecondCounter();
        }
        return juce::Time::getMillisecondCounter() - since >= 1500;
    }, 60000);
}

/** Writes a document into a settings file as the program stores it. */
bool storeDocument (const juce::File& settings, const juce::ValueTree& document)
{
    juce::PropertiesFile stored (settings, Settings::storageOptions());
    stored.setValue (Settings::stateKey.toString(), juce::String (documentToXml (document, XmlLayout::singleLine)));
    return stored.save();
}

/** The document the settings file holds (invalid when it holds none). */
juce::ValueTree storedDocument (const juce::File& settings)
{
    juce::PropertiesFile stored (settings, Settings::storageOptions());
    juce::ValueTree document;
    parseMappingDocument (stored.getValue (Settings::stateKey.toString()), document);
    return document;
}
} // namespace

// Per ending: the window closed, or the process killed once the edit has been saved
// behind the user's back, then started again.
TEST (EditorProcess, OneEditReachesTheSimulatedUnitAndOutlivesTheProgram)
{
    if (! t4atest::haveDisplay() || ! xdotool.existsAsFile())
        GTEST_SKIP() << "needs an X display and xdotool (scripts/setup.sh installs it)";
    juce::InterProcessLock lock ("juceAppLock_T4-A Rivo");
    if (! lock.enter (0))
        GTEST_SKIP() << "another T4-A Rivo is running on this display";
    lock.exit();

    const auto points = clickPoints();
    ASSERT_TRUE (points.functionName.isNotEmpty());

    const OwnDisplay display;
    ASSERT_TRUE (display.name.isNotEmpty()) << "Xvfb did not start";
    const t4atest::ScopedEnvironmentVariable useIt ("DISPLAY", display.name);

    for (const bool killed : { false, true })
    {
        SCOPED_TRACE (killed ? "killed" : "closed");
        const t4atest::TempFolder folder;
        const auto settings = folder.file ("T4A.conf"), transcript = folder.file ("transcript.txt");
        RunningEditor editor;
        ASSERT_TRUE (editor.start (settings, transcript));

        auto clickAt = [&editor] (juce::Point<int> p)
        {
            const auto at = editor.origin + p;
            EXPECT_TRUE (xdo ({ "mousemove", juce::String (at.x), juce::String (at.y), "click", "1" }));
            juce::Thread::sleep (t4atest::scaledMs (400));
        };
        clickAt (points.functionsTab);
        clickAt (points.lcd18);
        clickAt (points.dawBox);          // the DAW list opens
        xdo ({ "key", "Down", "Down", "Return" }); // its second entry: Cubase
        juce::Thread::sleep (t4atest::scaledMs (400));
        clickAt (points.function);

        // The slot goes to the simulated T4-A: nine data parts and eight text parts at least.
        EXPECT_TRUE (t4atest::pollUntil ([&] { return partsSentToMaster (transcript) >= 17; }, 15000)) << transcript.loadFileAsString();

        const auto holdsTheEdit = [&]
        {
            const CtlStore store (storedDocument (settings));
            return store.getState().isValid() && (int) store.getSlot (1, 1).getProperty (Tags::current) == (int) CtlMode::cubase
                   && store.getControlOfSlot (18, 1, 1).getProperty (Tags::name).toString() == points.functionName;
        };
        if (! killed)
        {
            // Closing the window stores the document in the settings file given.
            EXPECT_TRUE (transferSettled (transcript));
            editor.close();
            ASSERT_TRUE (editor.process.waitForProcessToFinish (t4atest::scaledMs (20000)));
            EXPECT_TRUE (transcript.loadFileAsString().contains ("unit \"T4-A\": digests"));
            EXPECT_TRUE (holdsTheEdit());
            continue;
        }

        // Written within moments of the edit, so a killed program loses nothing...
        EXPECT_TRUE (t4atest::pollUntil (holdsTheEdit, 20000));
        ASSERT_TRUE (editor.process.kill());
        ASSERT_TRUE (t4atest::pollUntil ([&] { return ! editor.process.isRunning(); }, 10000));

        // ... and the next start has it back and sends it to the units again.
        const auto again = folder.file ("again.txt");
        RunningEditor restarted;
        ASSERT_TRUE (restarted.start (settings, again));
        EXPECT_TRUE (t4atest::pollUntil ([&] { return partsSentToMaster (again) >= 17; }, 15000)) << again.loadFileAsString();
        EXPECT_TRUE (transferSettled (again));
        restarted.close();
        ASSERT_TRUE (restarted.process.waitForProcessToFinish (t4atest::scaledMs (20000)));
        EXPECT_TRUE (holdsTheEdit());
    }
}

// With --follow-daw, a window of class REAPER made the active one (as a window manager
// does, on the root window) switches the units to the slot that runs Reaper, and the
// editor shows that slot; a terminal window in front changes nothing.
TEST (EditorProcess, TheSlotFollowsTheDawInFront)
{
    if (! t4atest::haveDisplay())
        GTEST_SKIP() << "needs an X display";
    juce::InterProcessLock lock ("juceAppLock_T4-A Rivo");
    if (! lock.enter (0))
        GTEST_SKIP() << "another T4-A Rivo is running on this display";
    lock.exit();

    const OwnDisplay display;
    ASSERT_TRUE (display.name.isNotEmpty()) << "Xvfb did not start";
    const t4atest::ScopedEnvironmentVariable useIt ("DISPLAY", display.name);

    // Slot 1 runs Cubase, slot 2 Reaper, on every unit.
    const t4atest::TempFolder folder;
    const auto settings = folder.file ("T4A.conf"), transcript = folder.file ("transcript.txt");
    auto document = t4atest::defaultDocumentCopy();
    for (int unit = 1; unit <= MyConf::numModels; ++unit)
    {
        document.getSlot (1, unit).setProperty (Tags::current, (int) CtlMode::cubase, nullptr);
        document.getSlot (2, unit).setProperty (Tags::current, (int) CtlMode::reaper, nullptr);
    }
    ASSERT_TRUE (storeDocument (settings, document.getState()));

    RunningEditor editor;
    ASSERT_TRUE (editor.start (settings, transcript, { "--follow-daw" }));
    // The start's own transfer first: it ends with a slot select of its own, for the slot
    // current when it is sent.
    ASSERT_TRUE (t4atest::pollUntil ([&] { return partsSentToMaster (transcript) > 0; }, 15000)) << transcript.loadFileAsString();
    EXPECT_TRUE (transferSettled (transcript));
    const auto toReaperSlot = juce::String::formatted ("EC 22 %02X", SysExLayout::slotValue (1, CtlMode::reaper));
    const auto switchesSent = [&]
    {
        int n = 0;
        for (const auto& line : juce::StringArray::fromLines (transcript.loadFileAsString()))
            if (line.contains ("> \"T4-A 4\" " + toReaperSlot) || line.contains ("> \"T4-B1 4\" " + toReaperSlot))
                ++n;
        return n;
    };
    const auto inFront = [] (juce::ChildProcess& window, const char* windowClass, const char* title)
    {
        return window.start (juce::StringArray { t4atest::binDir().getChildFile ("t4a_xwin").getFullPathName(), "activate",
                                                 windowClass, title });
    };

    juce::ChildProcess terminal;
    const t4atest::KilledOnExit terminalEnds (terminal);
    ASSERT_TRUE (inFront (terminal, "xterm", "jo@studio: ~"));
    juce::Thread::sleep (2000);
    EXPECT_EQ (switchesSent(), 0) << transcript.loadFileAsString();
    terminal.kill();

    juce::ChildProcess reaper;
    const t4atest::KilledOnExit reaperEnds (reaper);
    ASSERT_TRUE (inFront (reaper, "REAPER", "song - REAPER v7.07"));
    EXPECT_TRUE (t4atest::pollUntil ([&] { return switchesSent() == 2; }, 10000)) << transcript.loadFileAsString().getLastCharacters (3000);
    juce::Thread::sleep (1000);
    EXPECT_EQ (switchesSent(), 2) << "once per change of focus";
    reaper.kill();

    editor.close();
    ASSERT_TRUE (editor.process.waitForProcessToFinish (20000));
    const CtlStore stored (storedDocument (settings));
    EXPECT_EQ ((int) stored.getState().getChild (0).getProperty (Tags::current, -1), 1) << "the editor shows slot 2";
}

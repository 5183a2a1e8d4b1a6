// The real program with simulated units, driven by synthesized X events as a user
// drives it: choose a DAW and a function for LCD button 18, see it sent to the simulated
// T4-A in the transcript, close the window and find the mapping in the settings file.

#include "editor/MainComp.h"
#include "link/Host.h"
#include "link/MappingFile.h"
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
        if (! server.start (juce::StringArray { "/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                                                "-nolisten", "tcp" }, juce::ChildProcess::wantStdOut))
            return;
        juce::String text;
        char buffer[64];
        for (int waited = 0; waited < 10000 && ! text.containsChar ('\n'); waited += 20)
        {
            const auto n = server.readProcessOutput (buffer, sizeof (buffer));
            if (n > 0)
                text += juce::String (buffer, (size_t) n);
            else
                juce::Thread::sleep (20);
        }
        if (text.trim().containsOnly ("0123456789") && text.trim().isNotEmpty())
            name = ":" + text.trim();
    }
    ~OwnDisplay() { server.kill(); }

    juce::String name; // empty when the server did not start

private:
    juce::ChildProcess server;
};

bool waitFor (const std::function<bool()>& condition, int maxMs)
{
    for (int waited = 0; waited < maxMs; waited += 100)
    {
        if (condition())
            return true;
        juce::Thread::sleep (100);
    }
    return condition();
}
} // namespace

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

    const t4atest::TempFolder folder;
    const auto settings = folder.file ("T4A.conf"), transcript = folder.file ("transcript.txt");
    const auto program = t4atest::binDir().getChildFile ("T4-A Rivo");
    juce::ChildProcess editor;
    ASSERT_TRUE (editor.start (juce::StringArray { program.getFullPathName(), "--simulate", "--settings",
                                                   settings.getFullPathName(), "--transcript", transcript.getFullPathName() },
                               0));
    const auto pid = t4atest::childProcessRunning (program);
    ASSERT_NE (pid, 0);

    // The window of our own process, once the editor has laid it out.
    const auto title = MainComp::windowTitle();
    const auto found = t4atest::runTool ("t4a_xwin", { "--pid", juce::String (pid), "wait", title, "20000" }, 30000);
    auto geometry = juce::StringArray::fromTokens (found.output.trim(), " ", "");
    ASSERT_EQ (geometry.size(), 4) << found.output;
    ASSERT_TRUE (waitFor ([&]
    {
        geometry = juce::StringArray::fromTokens (
            t4atest::runTool ("t4a_xwin", { "--pid", juce::String (pid), "wait", title, "1000" }).output.trim(), " ", "");
        return geometry.size() == 4 && geometry[2] == juce::String (MainComp::windowWidth)
               && geometry[3] == juce::String (MainComp::windowHeight);
    }, 10000));
    const juce::Point<int> origin (geometry[0].getIntValue(), geometry[1].getIntValue());

    auto clickAt = [&origin] (juce::Point<int> p)
    {
        const auto at = origin + p;
        EXPECT_TRUE (xdo ({ "mousemove", juce::String (at.x), juce::String (at.y), "click", "1" }));
        juce::Thread::sleep (400);
    };
    clickAt (points.functionsTab);
    clickAt (points.lcd18);
    clickAt (points.dawBox);          // the DAW list opens
    xdo ({ "key", "Down", "Down", "Return" }); // its second entry: Cubase
    juce::Thread::sleep (400);
    clickAt (points.function);

    // The slot goes to the simulated T4-A: nine data parts and eight text parts at least.
    const auto sentToMaster = [&transcript]
    {
        int parts = 0;
        for (const auto& line : juce::StringArray::fromLines (transcript.loadFileAsString()))
            if (line.contains ("> \"T4-A 4\" F0"))
                ++parts;
        return parts;
    };
    EXPECT_TRUE (waitFor ([&] { return sentToMaster() >= 17; }, 15000)) << transcript.loadFileAsString();

    // Closing the window stores the document in the settings file given.
    t4atest::runTool ("t4a_xwin", { "--pid", juce::String (pid), "close", title });
    ASSERT_TRUE (editor.waitForProcessToFinish (20000));
    EXPECT_TRUE (transcript.loadFileAsString().contains ("unit \"T4-A\": digests"));

    juce::PropertiesFile stored (settings, Settings::storageOptions());
    juce::ValueTree document;
    ASSERT_TRUE (parseMappingDocument (stored.getValue (Settings::stateKey.toString()), document).wasOk());
    const CtlStore store (document);
    EXPECT_EQ ((int) store.getSlot (1, 1).getProperty (Tags::current), (int) CtlMode::cubase);
    EXPECT_EQ (store.getControlOfSlot (18, 1, 1).getProperty (Tags::name).toString(), points.functionName);
}

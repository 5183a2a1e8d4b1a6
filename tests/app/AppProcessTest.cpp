// The built program as a user starts it: one window with the program's title,
// a second launch that hands over to it and ends at once, Escape that does nothing, and the close
// button that ends the program. Other tests put windows of the same title on the
// same display: this one looks only at the windows of the process it started.

#include "app/SingleInstance.h"
#include "editor/MainComp.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
const juce::String appName ("T4-A Rivo");
/** The editor names the window after the product, its version and the processor. */
const juce::String windowTitle = NsT4a::MainComp::windowTitle();

/** Runs t4a_xwin on the windows of one process. */
juce::String xwin (int pid, const juce::StringArray& args, int* exitCode = nullptr)
{
    auto all = juce::StringArray { "--pid", juce::String (pid) };
    all.addArray (args);
    const auto r = t4atest::runTool ("t4a_xwin", all, 30000);
    if (exitCode != nullptr)
        *exitCode = r.finished ? r.exitCode : -1;
    return r.output.trim();
}

bool waitForExit (juce::ChildProcess& process, int timeoutMs)
{
    return process.waitForProcessToFinish (timeoutMs);
}
} // namespace

TEST (AppProcess, OneWindowOneInstanceAndTheCloseButtonEndsIt)
{
    if (! t4atest::haveDisplay())
        GTEST_SKIP() << "no X display: run the tests under xvfb-run";

    // The single-instance lock is machine-wide: a running editor would answer for us.
    juce::InterProcessLock lock (SingleInstance::lockName);
    if (! lock.enter (0))
        GTEST_SKIP() << "another T4-A Rivo is running on this display";
    lock.exit();

    const auto program = t4atest::binDir().getChildFile (appName);
    const t4atest::TempFolder folder; // never the user's own settings
    juce::ChildProcess first;
    const t4atest::KilledOnExit firstEnds (first);
    ASSERT_TRUE (first.start (juce::StringArray { program.getFullPathName(), "--settings",
                                                  folder.file ("T4A.conf").getFullPathName() }, 0));
    const auto pid = t4atest::childProcessRunning (program);
    ASSERT_NE (pid, 0) << "the program did not start";

    int rc = -1;
    auto geometry = juce::StringArray::fromTokens (xwin (pid, { "wait", windowTitle, "20000" }, &rc), " ", "");
    ASSERT_EQ (rc, 0) << "no window titled " << windowTitle;
    ASSERT_EQ (geometry.size(), 4);

    // The window shows first at its first bounds; the editor view then sizes it and the
    // content centres it. Wait for it to settle (a loaded machine takes a moment).
    const auto screen = juce::StringArray::fromTokens (xwin (pid, { "screen", "-" }), " ", "");
    ASSERT_EQ (screen.size(), 2);
    constexpr int w = NsT4a::MainComp::windowWidth, h = NsT4a::MainComp::windowHeight;
    const auto expected = juce::StringArray { juce::String ((screen[0].getIntValue() - w) / 2),
                                              juce::String ((screen[1].getIntValue() - h) / 2), juce::String (w), juce::String (h) };
    for (int attempt = 0; attempt < 100 && geometry != expected; ++attempt)
    {
        juce::Thread::sleep (100);
        geometry = juce::StringArray::fromTokens (xwin (pid, { "wait", windowTitle, "1000" }), " ", "");
    }
    // Centred on the screen at the editor's size (a bare X server: no window frame).
    EXPECT_EQ (geometry.joinIntoString (" "), expected.joinIntoString (" "));

    // A second launch ends at once, without a window of its own, and says that the running
    // editor was brought to the front; given another settings file it names the one in use.
    const auto second = t4atest::runTool (appName, {}, 15000);
    EXPECT_TRUE (second.finished);
    EXPECT_EQ (second.exitCode, 0);
    EXPECT_TRUE (second.output.contains (InstanceTexts::broughtToFront)) << second.output;
    const auto third = t4atest::runTool (appName, { "--settings", folder.file ("other.conf").getFullPathName() }, 15000);
    EXPECT_TRUE (third.finished);
    EXPECT_EQ (third.exitCode, 1);
    EXPECT_TRUE (third.output.contains ("already running with the settings file " + folder.file ("T4A.conf").getFullPathName()))
        << third.output;
    EXPECT_FALSE (folder.file ("other.conf").exists());
    // Such a launch reads nothing of the settings file it was given (its start-up phases
    // show no read), even one that is there.
    const auto present = folder.file ("present.conf");
    ASSERT_TRUE (present.replaceWithText ("another editor's settings"));
    const auto fourth = t4atest::runTool (appName, { "--timings", "--settings", present.getFullPathName() }, 15000);
    EXPECT_EQ (fourth.exitCode, 1);
    EXPECT_TRUE (fourth.output.contains (")  JUCE initialised")) << fourth.output;
    EXPECT_FALSE (fourth.output.contains (")  settings read")) << fourth.output;
    EXPECT_EQ (xwin (pid, { "count", windowTitle }), "1");
    EXPECT_TRUE (first.isRunning());

    // Escape has no meaning of its own in the window.
    xwin (pid, { "key", windowTitle, "Escape" }, &rc);
    EXPECT_EQ (rc, 0);
    EXPECT_FALSE (waitForExit (first, 1000));

    // The close button ends the program.
    xwin (pid, { "close", windowTitle }, &rc);
    EXPECT_EQ (rc, 0);
    const bool ended = waitForExit (first, 15000);
    EXPECT_TRUE (ended);
    if (ended)
    {
        EXPECT_EQ (first.getExitCode(), 0u);
        // Closing stored the document in the settings file the command line named.
        EXPECT_TRUE (folder.file ("T4A.conf").existsAsFile());
    }
}

// Following the DAW in front: which window belongs to which DAW, and when a change of
// focus switches the units' slot (relayed by the next tick, as a slot report from the
// master unit is).

#include "link/DawFollower.h"
#include "link/DawWindows.h"
#include "link/EditorView.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "link/MyConf.h"
#include "link/MyTimer.h"
#include "link/Settings.h"
#include "link/protocol/SysExLayout.h"
#include "link/sim/SimulatedUnit.h"
#include "model/CtlMode.h"
#include "support/OwnSettingsTest.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
// The arguments follow the order of the struct's fields, since the braces fill them by position:
// swapping instance and class would still compile, but match other rows.
vexa::ActiveWindowInfo window (juce::uint64 id, const char* instance, const char* windowClass, const char* title)
{
    return { id, instance, windowClass, title };
}

TEST (DawWindows, RealWindowsAreTheirDawsAndNoOtherProgramIsOne)
{
    const auto table = DawWindowTable::builtIn();
    struct Case { vexa::ActiveWindowInfo window; int mode; };
    // The class can outweigh the title: "Cubase Pro Project - Mix 3" with an empty instance and
    // class counts as Cubase, while "Cubase Pro Project - Help - Mozilla Firefox" of class
    // "firefox" is no DAW. Ids just tell the rows apart here.
    const Case cases[] = {
        // Native Linux builds and programs under Wine, as X11 names them.
        { window (1, "REAPER", "REAPER", "untitled - REAPER v7.07 - Registered to Jo"), CtlMode::reaper },
        { window (2, "reaper.exe", "reaper.exe", "song.rpp - REAPER v6.80"), CtlMode::reaper },
        { window (3, "Bitwig Studio", "Bitwig Studio", "Bitwig Studio"), CtlMode::bitwig },
        { window (4, "cubase13.exe", "cubase13.exe", "Cubase Pro Project - Untitled1"), CtlMode::cubase },
        { window (5, "", "", "Cubase Pro Project - Mix 3"), CtlMode::cubase },
        { window (6, "nuendo13.exe", "nuendo13.exe", "Nuendo Project - Film"), CtlMode::nuendo },
        { window (7, "", "", "Nuendo Project - Film"), CtlMode::nuendo },
        { window (8, "ProTools.exe", "ProTools.exe", "Edit: Session 1"), CtlMode::proTools },
        { window (9, "Ableton Live 11 Suite.exe", "Ableton Live 11 Suite.exe", "Untitled - Ableton Live 11 Suite"), CtlMode::live },
        { window (10, "fl64.exe", "fl64.exe", "Track 1 - FL Studio 21"), CtlMode::flStudio },
        { window (11, "Studio One.exe", "Studio One.exe", "Studio One - Song 1"), CtlMode::studioOne },
        { window (12, "Mixbus9", "Mixbus9", "Session - Mixbus9"), CtlMode::harrison },
        { window (13, "Waveform 12", "Waveform 12", "Waveform 12 - Edit 1"), CtlMode::tracktion },
        { window (14, "cakewalk.exe", "Cakewalk.exe", "Cakewalk by BandLab - [Song]"), CtlMode::cakewalk },
        { window (15, "", "Logic Pro", "Untitled - Tracks"), CtlMode::logic },
        { window (16, "LUNA", "LUNA", "LUNA - Session"), CtlMode::luna },
        { window (17, "Adobe Audition.exe", "Adobe Audition.exe", "Adobe Audition"), CtlMode::audition },
        // Programs that are no DAW, some of them showing a DAW's name.
        { window (20, "xterm", "XTerm", "jo@studio: ~"), CtlMode::none },
        { window (21, "gnome-terminal-server", "Gnome-terminal", "reaper - jo@studio: ~/Music"), CtlMode::none },
        { window (22, "Navigator", "firefox", "Cubase Pro Project - Help - Mozilla Firefox"), CtlMode::none },
        { window (23, "chromium", "Chromium", "REAPER v7 review - Chromium"), CtlMode::none },
        { window (24, "code", "Code", "DawWindows.cpp - Studio One - Visual Studio Code"), CtlMode::none },
        { window (25, "T4-A Rivo", "T4-A Rivo", "T4-A Rivo"), CtlMode::none },
        { window (26, "org.gnome.Nautilus", "Org.gnome.Nautilus", "Music"), CtlMode::none },
        { window (27, "gedit", "Gedit", "Reason 12 notes.txt - gedit"), CtlMode::none },
        { window (28, "", "", ""), CtlMode::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ (table.dawOf (c.window), c.mode) << c.window.windowClass << " / " << c.window.title;
}

TEST (DawWindows, TheUsersRowsComeFirstAndBadLinesAreNamed)
{
    auto table = DawWindowTable::builtIn();
    const auto mine = window (1, "myreaper", "MyReaper", "song");
    const auto reaper = window (2, "REAPER", "REAPER", "song - REAPER v7");
    // The built-in table must not know this class; otherwise the Reaper result further down would
    // not show that the added row was used.
    ASSERT_EQ (table.dawOf (mine), CtlMode::none);

    const auto problems = table.addRows ("# my programs\n"
                                         "reaper  class  MyReaper   # a build of my own\n"
                                         "bitwig  title  song - REAPER v*\n"
                                         "frobnik class  x\n"
                                         "cubase  colour x\n"
                                         "cubase  class\n");
    EXPECT_EQ (table.dawOf (mine), CtlMode::reaper);
    EXPECT_EQ (table.dawOf (reaper), CtlMode::bitwig) << "the user's row is consulted first";
    // Stops the test on a wrong count, as the lines below index the list up to 2.
    ASSERT_EQ (problems.size(), 3) << problems.joinIntoString ("\n");
    EXPECT_TRUE (problems[0].startsWith ("line 4:") && problems[0].contains ("frobnik"));
    EXPECT_TRUE (problems[1].startsWith ("line 5:") && problems[1].contains ("colour"));
    EXPECT_TRUE (problems[2].startsWith ("line 6:"));

    // A program the user names as never a DAW stays none, whatever else matches it.
    table.addRows ("not-a-daw class MyReaper");
    // The table still holds the "reaper class MyReaper" row added above, and the not-a-daw row
    // wins over it although it was added later.
    EXPECT_EQ (table.dawOf (mine), CtlMode::none);
}

/** A window in front that the test chooses. */
struct FakeFocus final : vexa::FocusSource
{
    // Points at a variable of the fixture, so a test can change the window after the source has
    // moved into the follower. It must be set before the first activeWindow(), which dereferences
    // it unchecked.
    std::optional<vexa::ActiveWindowInfo>* front = nullptr;
    // Empty means the window in front can be told; with a text here, setEnabled (true) leaves the
    // follower off.
    juce::String why;
    std::optional<vexa::ActiveWindowInfo> activeWindow() override { return *front; }
    juce::String unavailableWhy() const override { return why; }
};

// Gives g_app an editor to point at without building a real one; both calls do nothing.
struct EditorSpy final : EditorView
{
    void stabilizeControls() override {}
    void mainUpdate() override {}
};

class FollowDaw : public t4atest::OwnSettingsTest
{
protected:
    void SetUp() override
    {
        // The base is set up before the Host is made and torn down after it is gone, so the Host
        // lives wholly within the settings the base provides.
        OwnSettingsTest::SetUp();
        theHost = std::make_unique<Host>();
        host = theHost.get();
        g_app = &editor;
        // Slot 1 runs Cubase, slot 2 Reaper, slot 3 nothing; slot 1 is current.
        g_daw_indexes[0] = CtlMode::cubase;
        // The array and g_iSlot count slots from 0, while recvSlotId counts from 1: Reaper at
        // index 1 is raised as slot 2, and g_iSlot becomes 1 once the tick has run.
        g_daw_indexes[1] = CtlMode::reaper;
        g_daw_indexes[2] = CtlMode::none;
        g_iSlot = 0;
        auto focus = std::make_unique<FakeFocus>();
        focus->front = &front;
        // The follower takes ownership in the next line, so this raw pointer is kept to reach the
        // fake later. It is valid for as long as the follower lives.
        fakeFocus = focus.get();
        follower = std::make_unique<DawFollower> (std::move (focus), DawWindowTable::builtIn());
    }

    void TearDown() override
    {
        // The follower goes first, then the global pointers are cleared, and the Host they led to
        // is destroyed last, so no global is left pointing at a dead object.
        follower = nullptr;
        host = nullptr;
        g_app = nullptr;
        theHost = nullptr;
        OwnSettingsTest::TearDown();
    }

    /** The slot switch the follower raised for the tick (0: none). */
    int raisedSlot() const { return MyConf::toSendCmdOfSwitchSlot.load() ? MyConf::recvSlotId.load() : 0; }

    std::optional<vexa::ActiveWindowInfo> front;
    FakeFocus* fakeFocus = nullptr;
    std::unique_ptr<Host> theHost;
    EditorSpy editor;
    std::unique_ptr<DawFollower> follower;
    const vexa::ActiveWindowInfo reaper = window (10, "REAPER", "REAPER", "song - REAPER v7.07");
    const vexa::ActiveWindowInfo cubase = window (11, "cubase13.exe", "cubase13.exe", "Cubase Pro Project - Mix");
    const vexa::ActiveWindowInfo terminal = window (12, "xterm", "XTerm", "jo@studio: ~");
};

TEST_F (FollowDaw, AReaperWindowInFrontSwitchesTheUnitsToItsSlotOnce)
{
    SimulatedUnit master (0x807), extender (0x808);
    follower->setEnabled (true);

    front = terminal;
    EXPECT_EQ (follower->poll(), DawFollower::Step::notADaw);
    EXPECT_EQ (raisedSlot(), 0);

    front = reaper;
    EXPECT_EQ (follower->poll(), DawFollower::Step::switched);
    EXPECT_EQ (raisedSlot(), 2);
    // poll() just raises the request; the tick is what moves g_iSlot and sends the command to the
    // units.
    MyTimer::tick();
    EXPECT_EQ (g_iSlot, 1);
    // Collects the values of the slot select commands a unit received on port 4, in order of
    // arrival, so that a repeated switch shows up as a second entry.
    const auto slotSelects = [] (const SimulatedUnit& unit)
    {
        std::vector<int> values;
        for (const auto& c : unit.getCommands())
            if (c.command == SysExLayout::cmdSlotSelect && c.portNumber == 4)
                values.push_back (c.value);
        return values;
    };
    for (auto* unit : { &master, &extender })
    {
        // The commands reach the simulated units some time after the tick, hence the wait.
        // Comparing with a one-element vector then also rules out a duplicate.
        ASSERT_TRUE (t4atest::waitUntil ([&] { return ! slotSelects (*unit).empty(); }));
        EXPECT_EQ (slotSelects (*unit), std::vector<int> { SysExLayout::slotValue (1, CtlMode::reaper) });
    }

    // The user picks slot 1 at the unit while REAPER stays in front: the follower leaves it.
    g_iSlot = 0;
    // REAPER is in slot 2 and slot 1 is now current, so a follower that looked just at the slot
    // would switch back. The unchanged window is what holds it; a new title on the same window,
    // below, changes nothing either.
    EXPECT_EQ (follower->poll(), DawFollower::Step::noNewFocus);
    front->title = "other song - REAPER v7.07";
    EXPECT_EQ (follower->poll(), DawFollower::Step::noNewFocus);
    // A closed window's id given to another program's window is a new focus.
    front = window (reaper.id, "xterm", "XTerm", "jo@studio: ~");
    // The id is still 10 but the class is now XTerm, so comparing ids alone would give noNewFocus
    // here.
    EXPECT_EQ (follower->poll(), DawFollower::Step::notADaw);
    EXPECT_EQ (raisedSlot(), 0);
    MyTimer::tick();
    // Gives a stray second command time to arrive before the count is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (slotSelects (master).size(), 1u);
}

TEST_F (FollowDaw, NothingSwitchesForADawInNoSlotTheCurrentSlotOrWhenOff)
{
    follower->setEnabled (true);
    // Bitwig is a known DAW, but none of the three slots runs it.
    front = window (1, "Bitwig Studio", "Bitwig Studio", "Bitwig Studio");
    EXPECT_EQ (follower->poll(), DawFollower::Step::dawInNoSlot);
    front = cubase;
    // Cubase is at index 0 and g_iSlot is 0, so there is nothing to switch.
    EXPECT_EQ (follower->poll(), DawFollower::Step::alreadyCurrent);
    front = std::nullopt;
    EXPECT_EQ (follower->poll(), DawFollower::Step::notADaw);
    EXPECT_EQ (raisedSlot(), 0);

    follower->setEnabled (false);
    // This window would cause a switch to slot 2 if the follower were on, so the result comes from
    // the setting alone.
    front = reaper;
    EXPECT_EQ (follower->poll(), DawFollower::Step::off);
    EXPECT_EQ (raisedSlot(), 0);

    // Where the system cannot tell the window in front, turning it on leaves it off.
    fakeFocus->why = "not here";
    follower->setEnabled (true);
    EXPECT_FALSE (follower->isEnabled());
    EXPECT_EQ (follower->poll(), DawFollower::Step::off);
}

TEST_F (FollowDaw, AFocusChangeDuringATransferOrAnUpgradeWaitsForItsEnd)
{
    follower->setEnabled (true);
    // The two flags have opposite senses: sendingQ is true while busy, willConn is false while
    // busy. The busy field holds the blocking value, and its negation ends the wait.
    struct Case { const char* what; bool* flag; bool busy; };
    for (const auto& c : { Case { "a transfer", &MyConf::sendingQ, true }, Case { "an upgrade", &MyConf::willConn, false } })
    {
        SCOPED_TRACE (c.what);
        // Puts another window in front between the passes; without it, REAPER would still be the
        // last focus seen in the second pass and poll() would return noNewFocus.
        front = terminal;
        follower->poll();
        g_iSlot = 0;

        *c.flag = c.busy;
        front = reaper;
        EXPECT_EQ (follower->poll(), DawFollower::Step::waiting);
        // A second poll still waits, so the first one did not use up the focus change; that is why
        // the same window can switch once the flag is released.
        EXPECT_EQ (follower->poll(), DawFollower::Step::waiting);
        EXPECT_EQ (raisedSlot(), 0);
        *c.flag = ! c.busy;
        EXPECT_EQ (follower->poll(), DawFollower::Step::switched);
        EXPECT_EQ (raisedSlot(), 2);
        // No tick runs in this test to take the request, so it is cleared by hand; left raised, it
        // would make raisedSlot() return 2 during the next pass's wait.
        MyConf::toSendCmdOfSwitchSlot = false;
    }
}

TEST_F (FollowDaw, TheChoiceIsKeptBesideTheSettings)
{
    auto& settings = theHost->getImpl();
    EXPECT_FALSE (settings.getPreference (DawFollower::preferenceKey, false));
    setFollowDaw (true);
    EXPECT_TRUE (settings.getPreference (DawFollower::preferenceKey, false));
    EXPECT_TRUE (settings.getPreferencesFile().existsAsFile());
    EXPECT_EQ (settings.getPreferencesFile().getParentDirectory(), settings.getSettingsFile().getParentDirectory());
    setFollowDaw (false);
    // A new Settings object reads the stored choice instead of asking the Host's own. The fallback
    // is true here, so a false result must come from a stored value and not from a missing one.
    EXPECT_FALSE (Settings().getPreference (DawFollower::preferenceKey, true));
}
} // namespace

// The application shell built in-process under the test display: window
// geometry, the content component, the registry, asset lookup, the intro
// screen and the quit paths.

#include "editor/Assets.h"
#include "app/DemoContentComponent.h"
#include "app/DemoRunnerApplication.h"
#include "app/IntroScreen.h"
#include "app/JUCEDemos.h"
#include "app/MainComponent.h"
#include "model/ProjectInfo.h"
#include "editor/EditorState.h"
#include "editor/MainComp.h"
#include "link/Host.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/TestProcess.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
// Runs the JUCE message loop on the calling thread for the given time. No other loop runs during
// an in-process test, so timers, posted callbacks and asynchronous updates are delivered while
// this call lasts.
void pumpMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Fixture for tests that build real windows in the test process. The centring count, the
// process-wide state and the host's document outlive a single window, so they are put back around
// each test.
class AppShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here returns from SetUp and bypasses the test body, but gtest still calls
        // TearDown, which therefore has to cope with nothing having been built.
        if (! t4atest::haveDisplay())
            GTEST_SKIP() << "no X display: run the tests under xvfb-run";
        // The centring count is shared by successive windows. Without this reset, layouts from an
        // earlier test would use up the five that centre.
        DemoContentComponent::resetWindowCentring();
        t4atest::resetProcessWideState();
    }
    void TearDown() override
    {
        // The editor the window made is gone: the next test starts from the defaults.
        t4atest::resetProcessWideState();
        // Asks for an existing host without making one, so a test that had no editor does not gain
        // a host just to have its document reset.
        if (auto* live = NsT4a::Host::getInstanceWithoutCreating())
            live->getImpl().document = t4atest::defaultDocumentCopy().getState();
    }
};

using Window = DemoRunnerApplication::MainAppWindow;
} // namespace

TEST (MainWindowBounds, FollowTheAreaThatHoldsIt)
{
    // Each row pairs an area with the expected bounds: position is a tenth of the area, fractions
    // dropped (1366 x 768 gives 136, 76), and size is half the width by 0.7 of the height, but at
    // least 850 x 600. For 1280 x 800 that would be 640 x 560, so both minimums apply. The last
    // row shows that the minimum holds even when the area is smaller than the window.
    const std::vector<std::pair<juce::Rectangle<int>, juce::Rectangle<int>>> cases {
        { { 0, 0, 1280, 800 }, { 128, 80, 850, 600 } },
        { { 0, 0, 2560, 1440 }, { 256, 144, 1280, 1008 } },
        { { 0, 0, 1920, 1080 }, { 192, 108, 960, 756 } }, // 1080 x 0.7 in single precision is 756
        { { 0, 0, 1366, 768 }, { 136, 76, 850, 600 } },
        { { 0, 0, 400, 300 }, { 40, 30, 850, 600 } },
    };
    for (const auto& [area, expected] : cases)
        EXPECT_EQ (Window::initialBoundsFor (area), expected) << area.toString();
}

TEST (Registry, HoldsTheOneControllerView)
{
    // The category list is process-wide, so entries left by another test would upset the exact
    // counts below.
    JUCEDemos::getCategories().clear();
    registerAllDemos();

    const auto& categories = JUCEDemos::getCategories();
    ASSERT_EQ (categories.size(), 1u);
    EXPECT_EQ (categories[0].name, "Controllers");
    ASSERT_EQ (categories[0].demos.size(), 1u);
    const auto& entry = categories[0].demos[0];
    // An entry's path carries both names: the last part is the demo and its parent folder is the
    // category.
    EXPECT_EQ (entry.demoFile.getFileName(), "T4A");
    EXPECT_EQ (entry.demoFile.getParentDirectory().getFileName(), "Controllers");
    EXPECT_FALSE (entry.isHeavyweight);

    // The entry stores a factory, not a view: the component is made here and owned by the test.
    auto view = entry.callback();
    auto* editor = dynamic_cast<NsT4a::MainComp*> (view.get());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (g_pid, 0x807);
    // The view is destroyed before the reset so that shared state does not change under a live
    // editor. This test does not use the fixture, so it has to do the clean-up itself.
    view.reset();
    t4atest::resetProcessWideState();
}

TEST (Registry, UnknownCategoryIsAddedEmpty)
{
    JUCEDemos::getCategories().clear();
    auto& added = JUCEDemos::getCategory ("Nothing here");
    EXPECT_EQ (added.name, "Nothing here");
    EXPECT_TRUE (added.demos.empty());
    EXPECT_EQ (JUCEDemos::getCategories().size(), 1u);
    // Compares addresses: a second lookup must give the stored entry itself, not a copy or a newly
    // added duplicate.
    EXPECT_EQ (&JUCEDemos::getCategory ("Nothing here"), &JUCEDemos::getCategories()[0]);
}

TEST (TrimPIP, DropsMetadataBlock)
{
    const juce::String plain ("line one\nline two\n");
    EXPECT_EQ (DemoContentComponent::trimPIP (plain), plain);

    // The cut goes beyond the marker's own line: the blank line and the closing comment line after
    // it go too, so the result starts exactly at "code 1". The text has no final newline and none
    // is added.
    const juce::String withMarker ("/*\n name: x\n END_JUCE_PIP_METADATA\n\n*/\ncode 1\ncode 2");
    EXPECT_EQ (DemoContentComponent::trimPIP (withMarker), "code 1\ncode 2");
}

TEST_F (AppShell, WindowShowsTheEditorViewWithoutTabBar)
{
    Window window (DemoRunnerApplication::mainWindowTitle());
    // Gives pending layout work time to run before the name and sizes are read.
    pumpMessages (100);

    ASSERT_TRUE (window.isUsable());
    // The editor names the window on its first layout.
    EXPECT_EQ (window.getName(), NsT4a::MainComp::windowTitle());
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_TRUE (window.isResizable());
    EXPECT_EQ (window.getConstrainer()->getMinimumWidth(), 400);
    EXPECT_EQ (window.getConstrainer()->getMinimumHeight(), 400);
    EXPECT_EQ (window.getConstrainer()->getMaximumWidth(), 5000);
    EXPECT_EQ (window.getConstrainer()->getMaximumHeight(), 5000);
    EXPECT_NE (window.getTaskbarComponent(), nullptr);

    // The maximise flag must be absent even though the window can be resized by its edges.
    const auto styles = window.getDesktopWindowStyleFlags();
    EXPECT_NE (styles & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE (styles & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (styles & juce::ComponentPeer::windowHasMaximiseButton, 0);

    auto* main = window.getMainComponent();
    ASSERT_NE (main, nullptr);
    auto& content = main->getContentComponent();
    EXPECT_EQ (content.getTabBarDepth(), 0);
    EXPECT_EQ (content.getNumTabs(), 1);
    ASSERT_NE (content.getCurrentView(), nullptr);
    EXPECT_NE (dynamic_cast<NsT4a::MainComp*> (content.getCurrentView()), nullptr);

    // The editor sizes the window; the view fills all of it.
    EXPECT_EQ (main->getWidth(), NsT4a::MainComp::windowWidth);
    EXPECT_EQ (main->getHeight(), NsT4a::MainComp::windowHeight);
    // Screen coordinates are compared because the two components have different parents, so their
    // local positions could not be matched directly.
    EXPECT_EQ (content.getCurrentView()->getScreenBounds(), main->getScreenBounds());

    // The side panel is hidden and stays so whatever the pointer does at the left edge.
    EXPECT_FALSE (main->getSidePanel().isPanelShowing());
    // The hit test is called directly in place of real pointer movement. Its result is ignored,
    // since what matters is whether it opens the panel as a side effect.
    for (int x : { 0, 5, 12, 13, 200 })
        main->hitTest (x, 300);
    pumpMessages (50);
    EXPECT_FALSE (main->getSidePanel().isPanelShowing());
}

TEST_F (AppShell, EscapeDoesNotCloseTheWindow)
{
    Window window (DemoRunnerApplication::mainWindowTitle());
    // False means the window did not consume the key. The pumping afterwards gives a close posted
    // for later the chance to show itself.
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    pumpMessages (50);
    EXPECT_TRUE (window.isOnDesktop());
    EXPECT_NE (window.getMainComponent(), nullptr);
}

TEST_F (AppShell, OnlyTheFirstFiveLayoutsCentreTheWindow)
{
    Window window (DemoRunnerApplication::mainWindowTitle());
    pumpMessages (100);
    auto& content = window.getMainComponent()->getContentComponent();

    // Building the window has already caused layouts, so the count restarts here to make the
    // explicit calls below number one to five.
    DemoContentComponent::resetWindowCentring();
    for (int i = 0; i < 4; ++i)
        content.resized();

    // An off-centre position makes the next centring visible. Moving without a size change causes
    // no resized() call in JUCE, so the count stays at four.
    window.setTopLeftPosition (3, 4);
    content.resized(); // the fifth centres
    EXPECT_NE (window.getPosition(), juce::Point<int> (3, 4));
    // The reference is the user area of the display holding the window, which can differ from the
    // full screen where panels take up space.
    EXPECT_EQ (window.getBounds().getCentre(),
               juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getBounds())->userArea.getCentre());

    window.setTopLeftPosition (3, 4);
    content.resized(); // the sixth leaves it where it is
    EXPECT_EQ (window.getPosition(), juce::Point<int> (3, 4));
}

TEST_F (AppShell, SetDemoWithTheCurrentEntryKeepsTheView)
{
    // Counts factory calls. The pointer comparison alone would not be enough, as a replacement
    // view could be allocated at the old view's address.
    int made = 0;
    JUCEDemos::getCategories().clear();
    JUCEDemos::registerDemo ([&made] { ++made; return std::make_unique<juce::Component>(); }, "Tests/One", "Tests", false);

    juce::Component parent;
    // The content gets a reference to the parent, so the parent is declared first and is destroyed
    // last.
    DemoContentComponent content (parent, [] (bool) {});
    content.setDemo ("Tests", 0);
    auto* first = content.getCurrentView();
    content.setDemo ("Tests", 0);

    EXPECT_EQ (made, 1);
    EXPECT_EQ (content.getCurrentView(), first);
    EXPECT_EQ (content.getCurrentCategory(), "Tests");
    EXPECT_EQ (content.getCurrentDemoIndex(), 0);
}

TEST_F (AppShell, HomeShowsTheIntroScreenWhichSizesAndNamesTheWindow)
{
    Window window (DemoRunnerApplication::mainWindowTitle());
    pumpMessages (50);
    auto* main = window.getMainComponent();
    main->homeButtonClicked();
    pumpMessages (100);

    auto& content = main->getContentComponent();
    EXPECT_TRUE (content.isShowingHomeScreen());
    EXPECT_EQ (content.getCurrentCategory(), "");
    // An index of -1 means that no registered entry is selected.
    EXPECT_EQ (content.getCurrentDemoIndex(), -1);
    EXPECT_EQ (main->getWidth(), 850);
    EXPECT_EQ (main->getHeight(), 600);
    EXPECT_EQ (window.getName(), ProjectInfo::projectName);
    EXPECT_TRUE (content.getCodeContent().getDocument().getAllContent().contains ("Select one of the Rivos"));

    // The wave keeps moving while the screen exists.
    auto* intro = content.getCurrentView();
    // The wave is found by type among the direct children of the intro screen.
    IntroScreen::LogoDrawComponent* wave = nullptr;
    for (auto* child : intro->getChildren())
        if (auto* w = dynamic_cast<IntroScreen::LogoDrawComponent*> (child))
            wave = w;
    ASSERT_NE (wave, nullptr);
    const auto phase = wave->getPhase();
    // The phase moves on while messages are dispatched, so without this pumping the two readings
    // could not differ.
    pumpMessages (300);
    EXPECT_GT (wave->getPhase(), phase);
}

TEST_F (AppShell, MissingAssetIsNullAndNotCached)
{
    // A random name keeps a file or cached image from another test or run from turning the
    // expected miss into a hit.
    const auto name = juce::String ("test-asset-") + juce::String (juce::Random::getSystemRandom().nextInt64()) + ".png";
    const auto file = getAssetsDirectory().getChildFile (name);
    ASSERT_FALSE (file.exists());

    EXPECT_TRUE (getImageFromAssets (name).isNull());
    EXPECT_EQ (createAssetInputStream (name), nullptr);

    // Once the file is there, the next call reads it: the miss was not cached.
    ASSERT_TRUE (getAssetsDirectory().getChildFile ("Vexa Logo.png").copyFileTo (file));
    // The order matters: the image is loaded while the file exists, then the file is deleted, so
    // the last lookup can succeed only from the cache. Deleting also keeps the real assets folder
    // as it was.
    const auto image = getImageFromAssets (name);
    file.deleteFile();
    EXPECT_TRUE (image.isValid());

    // A hit is cached: the file is gone but the image is still served.
    EXPECT_TRUE (getImageFromAssets (name).isValid());
}

TEST_F (AppShell, TheProgramsImagesAreThere)
{
    // The last name includes a subfolder, so lookup has to accept relative paths as well as plain
    // file names.
    for (const auto* name : { "Vexa Logo.png", "t4-a.png", "t4-b.png", "Vexa-big256.png", "Vexa-big256-template.png", "bkg/T4-A.jpg" })
        EXPECT_TRUE (getImageFromAssets (name).isValid()) << name;
}

TEST (AssetLookup, FallsBackToTheResourcesFolderFoundAboveTheApplication)
{
    // TemporaryFile supplies an unused path without creating anything there, and the test turns
    // that path into a folder. The folders below it are made step by step, so each check depends
    // on what exists at that point.
    juce::TemporaryFile tempRoot;
    const auto root = tempRoot.getFile();
    ASSERT_TRUE (root.createDirectory());

    const auto exe = root.getChildFile ("pkg/bin/app");
    ASSERT_TRUE (exe.create());

    // No "resources" anywhere: the climb stops after 15 steps.
    const auto deep = root.getChildFile ("a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/app");
    // The expected value is 15 parents up. The application lies 17 folders below the root, so the
    // first parent is q and the fifteenth is c: the climb gives up at a/b/c and returns that
    // folder.
    EXPECT_EQ (examplesDirectoryFor (deep), deep.getParentDirectory().getParentDirectory()
                                                .getParentDirectory().getParentDirectory()
                                                .getParentDirectory().getParentDirectory()
                                                .getParentDirectory().getParentDirectory()
                                                .getParentDirectory().getParentDirectory()
                                                .getParentDirectory().getParentDirectory()
                                                .getParentDirectory().getParentDirectory()
                                                .getParentDirectory());

    // "resources" above the application: found by climbing.
    const auto nested = root.getChildFile ("resources/x/y/app");
    // The climb goes from app through y and x to resources. That folder is not created on disk
    // here, so the match is made on the name in the path.
    EXPECT_EQ (examplesDirectoryFor (nested), root.getChildFile ("resources"));
    // The executable has no "Resources/Assets" beside its folder yet, so the second path decides
    // the answer.
    EXPECT_EQ (assetsDirectoryFor (exe, nested), root.getChildFile ("resources/Assets"));

    // "resources" beside the application wins.
    ASSERT_TRUE (root.getChildFile ("pkg/bin/resources").createDirectory());
    EXPECT_EQ (examplesDirectoryFor (exe), root.getChildFile ("pkg/bin/resources"));

    // "Resources/Assets" beside the executable's folder wins over everything.
    ASSERT_TRUE (root.getChildFile ("pkg/Resources/Assets").createDirectory());
    // The arguments are the same as in the earlier call. The answer changes just because the
    // folder now exists, which shows that it is checked first.
    EXPECT_EQ (assetsDirectoryFor (exe, nested), root.getChildFile ("pkg/Resources/Assets"));

    // The folder is no longer empty, so the temporary file's own clean-up, a plain delete, could
    // not remove it.
    root.deleteRecursively();
}

//==============================================================================
// Quitting stops the message loop for good, so these run in a child process
// (gtest death tests in the "threadsafe" style re-run this binary).

namespace
{
/** Builds the application as the program starts it, runs the check, exits 0 when it passed. */
template <typename Check>
void runApplicationThen (Check check)
{
    JUCEDemos::getCategories().clear();
    DemoRunnerApplication app;
    app.initialise ({});
    // Code 10 lies outside the numbers the checks return, so a failed start can be told apart from
    // a failed check.
    if (app.getMainWindow() == nullptr)
        std::exit (10);
    // std::exit does not destroy local objects, so the application's destructor does not run after
    // the check, whatever state the check left it in.
    std::exit (check (app));
}
} // namespace

TEST_F (AppShell, CloseButtonDestroysTheViewBeforeTheWindowAndQuits)
{
    EXPECT_EXIT (runApplicationThen ([] (DemoRunnerApplication& app) {
                     auto* window = app.getMainWindow();
                     // A SafePointer becomes null when its component is deleted, so the check can
                     // see the view's end without touching freed memory.
                     juce::Component::SafePointer<juce::Component> view (
                         window->getMainComponent()->getContentComponent().getCurrentView());
                     if (view == nullptr)
                         return 1;

                     window->closeButtonPressed();
                     // These hold straight after the click, with no messages dispatched in
                     // between. The raw window pointer may still be used because the application
                     // still has its window.
                     if (view != nullptr || app.getMainWindow() == nullptr || window->getContentComponent() != nullptr)
                         return 2; // the view goes first, while the window is still there
                     if (window->getTaskbarComponent() != nullptr)
                         return 3;
                     // The window itself goes later, so it is given up to two seconds. From here
                     // on the raw window pointer must not be used.
                     if (! t4atest::waitUntil ([&] { return app.getMainWindow() == nullptr; }, 2000))
                         return 4;
                     return juce::MessageManager::getInstance()->hasStopMessageBeenSent() ? 0 : 5;
                 }),
                 ::testing::ExitedWithCode (0), "");
}

TEST_F (AppShell, TrayMenuQuitEndsTheProgramAndDismissingDoesNothing)
{
    EXPECT_EXIT (runApplicationThen ([] (DemoRunnerApplication& app) {
                     auto* tray = app.getMainWindow()->getTaskbarComponent();
                     if (tray == nullptr)
                         return 1;

                     const auto menu = DemoTaskbarComponent::createMenu();
                     if (menu.getNumItems() != 1)
                         return 2;
                     juce::PopupMenu::MenuItemIterator items (menu);
                     // The iterator has no current item until next() succeeds, so that call has to
                     // come first in the condition.
                     if (! items.next() || items.getItem().itemID != 1 || items.getItem().text != "Quit"
                         || ! items.getItem().isEnabled || items.getItem().isTicked)
                         return 3;

                     // JUCE reports a menu closed without a choice as result 0. Messages are then
                     // pumped so that a quit posted for later would be noticed.
                     DemoTaskbarComponent::menuInvocationCallback (0, tray); // dismissed
                     pumpMessages (50);
                     if (app.getMainWindow() == nullptr || juce::MessageManager::getInstance()->hasStopMessageBeenSent())
                         return 4;

                     // Result 1 is the Quit item's ID. Here the window must be gone when the call
                     // returns, unlike the close button, which leaves it to be removed later.
                     DemoTaskbarComponent::menuInvocationCallback (1, tray);
                     if (app.getMainWindow() != nullptr)
                         return 5;
                     return juce::MessageManager::getInstance()->hasStopMessageBeenSent() ? 0 : 6;
                 }),
                 ::testing::ExitedWithCode (0), "");
}

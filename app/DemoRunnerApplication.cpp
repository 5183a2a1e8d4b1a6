/*
 * Starts and ends the editor. initialise reads the options, applies the settings file and firmware
 * server, then claims the single instance; a launch that fails to claim hands over to the running
 * editor and ends. Otherwise it sets up the optional simulation and the main window, and leaves
 * the device link and DAW following to a callback that waits for the restored document. shutdown
 * undoes this in reverse. Closing the window first drops its content and then asks for the quit
 * through the message queue, because the quit deletes the window.
 */
#include "DemoRunnerApplication.h"

#include "DemoContentComponent.h"
#include "DisplayPreparation.h"
#include "EditorOptions.h"
#include "firmware/FirmwareCatalogue.h"
#include "link/DawFollower.h"
#include "link/EditorView.h"
#include "link/Host.h"
#include "link/MyTimer.h"
#include "link/Settings.h"
#include "link/StoredDocumentPrefetch.h"
#include "model/StartupPhases.h"

#include <iostream>
#include "JUCEDemos.h"
#include "model/ProjectInfo.h"

DemoRunnerApplication::~DemoRunnerApplication() { mainWindow = nullptr; }

const juce::String DemoRunnerApplication::getApplicationName() { return ProjectInfo::projectName; }
const juce::String DemoRunnerApplication::getApplicationVersion() { return ProjectInfo::versionString; }

juce::String DemoRunnerApplication::mainWindowTitle()
{
    return juce::String (ProjectInfo::projectName) + " " + ProjectInfo::titleVersion;
}

void DemoRunnerApplication::initialise (const juce::String&)
{
    NsT4a::startupPhases().mark (NsT4a::StartupPhase::juceInitialised);
    const auto options = EditorOptions::parse (getCommandLineParameterArray());
    if (options.timings)
        NsT4a::startupPhases().printTo (std::cerr);
    if (options.help)
    {
        std::cout << EditorOptions::helpText() << std::flush;
        quit();
        return;
    }
    for (const auto& problem : options.problems)
        std::cerr << problem << std::endl;

    // Has to precede the claim: handOverToRunningEditor asks Settings for the file this launch
    // wants and compares it with the running editor's.
    if (options.settings != juce::File())
        NsT4a::Settings::setFileForThisRun (options.settings);
    if (options.firmwareServer.isNotEmpty())
        vexa::FirmwareServer::setRoot (options.firmwareServer);
    if (! instance.claim())
    {
        handOverToRunningEditor (options.settings);
        return;
    }
    instance.onLaunchHandedOver = [this] (const juce::File& asked) { return launchHandedOver (asked); };
    if (options.simulate)
    {
        simulation = std::make_unique<SimulationSession> (options.transcript);
        // A session that could not start is only reported; the editor still opens.
        if (! simulation->isActive())
            std::cerr << "--simulate: the MIDI ports were already in use; running without simulated units." << std::endl;
    }

    registerAllDemos();

    mainWindow = std::make_unique<MainAppWindow> (mainWindowTitle());
    // Without its views the window is dropped before anything is registered to run on restore.
    if (! mainWindow->isUsable())
    {
        mainWindow = nullptr;
        quit();
        return;
    }
    // The device link, and following the DAW in front when it is on, run while the editor
    // stands, from the moment its document is the whole restored one.
    NsT4a::Host::getInstance()->getImpl().whenRestored ([this, followDaw = options.followDaw]
    {
        // This may run after the window has gone, and after initialise has returned, which is why
        // followDaw is captured by value and the window checked again.
        if (mainWindow == nullptr)
            return;
        NsT4a::startDeviceLink();
        NsT4a::startDawFollowing (followDaw);
        if (simulation != nullptr)
        {
            simulationKeys = std::make_unique<SimulationKeys> (*simulation);
            // The window does not own the listener, so shutdown removes it before the keys object
            // is deleted.
            mainWindow->addKeyListener (simulationKeys.get());
        }
    });
}

void DemoRunnerApplication::handOverToRunningEditor (const juce::File& askedSettings)
{
    // Three outcomes: no answer ends with return value 1; an answer from an editor on another
    // settings file than the one asked for also gives 1 and names both files; anything else
    // reports success. A launch without --settings has an empty askedSettings and so never counts
    // as a mismatch.
    const auto answer = SingleInstance::handOver (askedSettings);
    const auto wanted = NsT4a::Settings().getSettingsFile();
    if (! answer.answered)
    {
        std::cerr << InstanceTexts::noAnswer << std::endl;
        setApplicationReturnValue (1);
    }
    else if (askedSettings != juce::File() && answer.runningSettings != wanted)
    {
        std::cerr << juce::String (InstanceTexts::otherSettings)
                         .replace ("%RUNNING%", answer.runningSettings.getFullPathName())
                         .replace ("%ASKED%", wanted.getFullPathName())
                  << std::endl;
        setApplicationReturnValue (1);
    }
    else
    {
        std::cerr << InstanceTexts::broughtToFront << std::endl;
    }
    quit();
}

juce::File DemoRunnerApplication::launchHandedOver (const juce::File& askedSettings)
{
    const auto running = NsT4a::Settings().getSettingsFile();
    if (mainWindow != nullptr)
    {
        // A minimised window is restored first, so that there is something to bring to the front.
        mainWindow->setMinimised (false);
        mainWindow->toFront (true);
    }
    if (g_app != nullptr)
        g_app->showNotice (askedSettings == juce::File() || askedSettings == running
                               ? juce::String (InstanceTexts::handedOver)
                               : juce::String (InstanceTexts::handedOverOtherSettings)
                                     .replace ("%ASKED%", askedSettings.getFullPathName())
                                     .replace ("%RUNNING%", running.getFullPathName()));
    return running;
}

void DemoRunnerApplication::shutdown()
{
    // The editor stores the document and lets go of its ports before the units go.
    if (mainWindow != nullptr && simulationKeys != nullptr)
        mainWindow->removeKeyListener (simulationKeys.get());
    // The reverse of the start: following was started after the link, so it stops before it.
    NsT4a::stopDawFollowing();
    NsT4a::stopDeviceLink();
    NsT4a::StoredDocumentPrefetch::discard(); // when no window took it
    mainWindow = nullptr;
    // Made from *simulation, so it goes first.
    simulationKeys = nullptr;
    simulation = nullptr;
}

void DemoRunnerApplication::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->setMinimised (true);
    // The framework calls shutdown again once the loop has ended; by then the pointers are null
    // and the key listener step is skipped.
    shutdown();
    quit();
}

bool DemoRunnerApplication::backButtonPressed()
{
    if (mainWindow != nullptr)
        if (auto* main = mainWindow->getMainComponent())
            main->getSidePanel().showOrHide (false);
    return true;
}

// Only asks the loop to stop. The caller carries on, hence the return after each early quit in
// initialise.
void DemoRunnerApplication::quit() { juce::MessageManager::getInstance()->stopDispatchLoop(); }

//==============================================================================
DemoRunnerApplication::MainAppWindow::MainAppWindow (const juce::String& title)
    : juce::DocumentWindow (title,
                            juce::Desktop::getInstance().getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons, false)
{
    // Before any text is measured (the views below): the read-ahead worker has usually
    // found the fonts while the framework started.
    findSystemFontsOnce();
    // The window goes on the desktop once its title bar and frame are settled: each
    // change of those re-makes a window that is already there.
    setUsingNativeTitleBar (true);
    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    setResizable (true, false);
    setResizeLimits (minSize, minSize, maxSize, maxSize);

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                          ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                          : juce::Rectangle<int> (1280, 800);
    setBounds (initialBoundsFor (area));
    addToDesktop();

    auto mainComponent = std::make_unique<MainComponent>();
    if (! mainComponent->isViewCreated())
    {
        // The window stays invisible and without content; initialise sees isUsable() false and
        // deletes it.
        usable = false;
        return;
    }
    NsT4a::startupPhases().mark (NsT4a::StartupPhase::viewsBuilt);

    // Ownership passes to the window; false keeps the window at the bounds set above instead of
    // fitting it to the content.
    setContentOwned (mainComponent.release(), false);
    setVisible (true);
    taskbarIcon = std::make_unique<DemoTaskbarComponent>();
    usable = true;
}

DemoRunnerApplication::MainAppWindow::~MainAppWindow() { taskbarIcon = nullptr; }

juce::Rectangle<int> DemoRunnerApplication::MainAppWindow::initialBoundsFor (juce::Rectangle<int> area)
{
    // Products in single precision, cut toward zero.
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();
    // An area of 1920 by 1040 gives position 192, 104 and size 960 by 728. For 1280 by 800 the
    // shares, 640 and 560, fall below the minimums, so the size is 850 by 600.
    return { (int) (w * 0.1f), (int) (h * 0.1f), juce::jmax (850, (int) (w * 0.5f)), juce::jmax (600, (int) (h * 0.7f)) };
}

void DemoRunnerApplication::MainAppWindow::closeButtonPressed()
{
    taskbarIcon = nullptr;

    if (auto* main = getMainComponent())
    {
        // The view goes while its parents still stand; clearContentComponent then deletes the main
        // component, and getMainComponent returns null from here on.
        main->getContentComponent().clearCurrentDemo();
        clearContentComponent();
    }

    // Quit once this callback has returned: quitting deletes this window.
    juce::MessageManager::callAsync ([] {
        // Looked up when the message runs, since the application may be gone by then.
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
}

bool DemoRunnerApplication::MainAppWindow::keyPressed (const juce::KeyPress& key)
{
    return juce::DocumentWindow::keyPressed (key);
}

MainComponent* DemoRunnerApplication::MainAppWindow::getMainComponent()
{
    // Null before the constructor has set the content and after closeButtonPressed has cleared it,
    // so callers must check.
    return dynamic_cast<MainComponent*> (getContentComponent());
}

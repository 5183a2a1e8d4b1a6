#pragma once
// The application object: one instance at a time, one main window.

#include "DemoTaskbarComponent.h"
#include "MainComponent.h"
#include "SimulationKeys.h"
#include "SingleInstance.h"
#include "link/sim/SimulationSession.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class DemoRunnerApplication final : public juce::JUCEApplication
{
public:
    DemoRunnerApplication() = default;
    ~DemoRunnerApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    /** One editor at a time is kept by SingleInstance, which also lets a later launch
        bring the running editor to the front (the framework's own check ends a later
        launch without a word on Linux). */
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    bool backButtonPressed() override;

    /** Stops the message loop. */
    void quit();

    /** The main window's title: the application name and the fixed version text. */
    static juce::String mainWindowTitle();

    class MainAppWindow final : public juce::DocumentWindow
    {
    public:
        explicit MainAppWindow (const juce::String& title);
        ~MainAppWindow() override;

        void closeButtonPressed() override;
        bool keyPressed (const juce::KeyPress& key) override;

        MainComponent* getMainComponent();
        DemoTaskbarComponent* getTaskbarComponent() noexcept { return taskbarIcon.get(); }
        bool isUsable() const noexcept { return usable; }

        /** First bounds of the window inside an area of the given size. */
        static juce::Rectangle<int> initialBoundsFor (juce::Rectangle<int> area);

        static constexpr int minSize = 400;
        static constexpr int maxSize = 5000;

    private:
        bool usable = false;
        std::unique_ptr<DemoTaskbarComponent> taskbarIcon;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainAppWindow)
    };

    MainAppWindow* getMainWindow() noexcept { return mainWindow.get(); }

private:
    SingleInstance instance;
    std::unique_ptr<SimulationSession> simulation;

    /** A later launch handed over: the window comes to the front and says so. */
    juce::File launchHandedOver (const juce::File& askedSettings);
    /** This launch found an editor running: hands over, says what happened, and ends. */
    void handOverToRunningEditor (const juce::File& askedSettings);
    std::unique_ptr<SimulationKeys> simulationKeys;
    std::unique_ptr<MainAppWindow> mainWindow;
};

#pragma once
// The main window's content: the content component with the current view,
// and the side panel that could list the registry (it is never shown).

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class DemoContentComponent;

class MainComponent final : public juce::Component
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void parentHierarchyChanged() override;

    juce::SidePanel& getSidePanel() noexcept { return demosPanel; }
    DemoContentComponent& getContentComponent() noexcept { return *contentComponent; }

    /** True when the default view was made and shown. */
    bool isViewCreated() const noexcept { return viewCreated; }

    void homeButtonClicked();
    void settingsButtonClicked();

    const juce::StringArray& getRenderingEngines() const noexcept { return renderingEngines; }
    int getCurrentRenderingEngine() const noexcept { return currentRenderingEngineIdx; }
    void setRenderingEngine (int renderingEngineIndex);
    void updateRenderingEngine (int renderingEngineIndex);

    /** Name of the last rendering-engine entry, which this build never selects. */
    static constexpr const char* openGLRendererName = "OpenGL Renderer";
    /** Width of the "Menu" button and of the default tab-bar indent. */
    static constexpr int menuButtonWidth = 150;
    /** Width of the strip at the left edge where the pointer does not hide the panel. */
    static constexpr int panelEdgeStrip = 12;

private:
    bool viewCreated = false;
    bool firstPaintDone = false;
    std::unique_ptr<DemoContentComponent> contentComponent;
    juce::SidePanel demosPanel { {}, 200, true };

    juce::StringArray renderingEngines;
    juce::ComponentPeer* peer = nullptr;
    int currentRenderingEngineIdx = -1;

    juce::TextButton showDemosButton { "Menu" };

    int panelIndent = 0;
    bool isShowingHeavyweightDemo = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};

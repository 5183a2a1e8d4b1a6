/*
 * Connects the content component, the side panel and the window's renderer choice. Panel callbacks
 * keep panelIndent up to date, and resized() turns it into space on the left when a heavyweight
 * view is showing; other views keep the full width. The renderer list is rebuilt whenever the
 * component lands on a different native window, carrying the earlier choice over by name.
 */
#include "MainComponent.h"

#include "DemoContentComponent.h"
#include "DemoList.h"
#include "JUCEDemos.h"
#include "SidePanelHeader.h"
#include "link/StoredDocumentPrefetch.h"
#include "model/StartupPhases.h"

MainComponent::MainComponent()
{
    // The callback reaches resized(), which dereferences contentComponent, so it must not run
    // until this assignment is complete.
    contentComponent = std::make_unique<DemoContentComponent> (*this, [this] (bool isHeavyweight) {
        demosPanel.showOrHide (false);
        if (isHeavyweight)
            setRenderingEngine (1);
        isShowingHeavyweightDemo = isHeavyweight;
        resized();
    });

    // The panel takes ownership of both raw pointers. It is declared after contentComponent and so
    // destroyed before it, which means the list goes before the component it was given.
    demosPanel.setContent (new DemoList (*contentComponent));
    demosPanel.setTitleBarComponent (new SidePanelHeader (*this), true);

    addAndMakeVisible (*contentComponent);
    addAndMakeVisible (showDemosButton);
    addAndMakeVisible (demosPanel);

    showDemosButton.onClick = [this] { demosPanel.showOrHide (false); };

    demosPanel.onPanelMove = [this] {
        // A panel 200 wide at x = -50 has its right edge at 150, so 150 pixels are covered; fully
        // off screen gives 0.
        panelIndent = juce::jmax (0, demosPanel.getRight());
        if (isShowingHeavyweightDemo)
            resized();
    };

    demosPanel.onPanelShowHide = [this] (bool isShowing) {
        if (! isShowing)
        {
            panelIndent = 0;
            // The new layout waits 250 ms so that the panel can slide out first. The window may
            // close in that time, hence the SafePointer.
            if (isShowingHeavyweightDemo)
                juce::Timer::callAfterDelay (250, [safe = juce::Component::SafePointer<MainComponent> (this)] {
                    if (safe != nullptr)
                        safe->resized();
                });
        }
        else
        {
            panelIndent = juce::jmax (0, demosPanel.getWidth());
            if (isShowingHeavyweightDemo)
                resized();
        }
    };

    auto view = createDefaultDemo();
    // Read before the move, which leaves view empty.
    viewCreated = view != nullptr;
    if (viewCreated)
        contentComponent->setContent (std::move (view));
}

MainComponent::~MainComponent()
{
    // Clears the view while the panel, the button and the other members still exist; they are
    // destroyed after this body ends.
    contentComponent->clearCurrentDemo();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

// Called once the window's content, children included, is drawn.
void MainComponent::paintOverChildren (juce::Graphics&)
{
    if (! firstPaintDone)
    {
        firstPaintDone = true;
        NsT4a::startupPhases().mark (NsT4a::StartupPhase::firstPaint);
        // The window stands: the rest of the stored document may take the processor now.
        NsT4a::StoredDocumentPrefetch::resume();
    }
}

void MainComponent::resized()
{
    auto bounds = getLocalBounds();

    showDemosButton.setBounds (0, 0, menuButtonWidth, contentComponent->getTabBarDepth());

    if (isShowingHeavyweightDemo)
    {
        bounds.removeFromLeft (panelIndent);
        // Keeps the tabs clear of the menu button while the panel slides. With 40 pixels covered,
        // the content starts at 40 and the tabs 110 further on, at 150; with 200 covered no indent
        // is left.
        contentComponent->setTabBarIndent (juce::jmax (0, menuButtonWidth - panelIndent));
    }
    else
    {
        contentComponent->setTabBarIndent (menuButtonWidth);
    }

    contentComponent->setBounds (bounds);
}

// Serves as a hook on the pointer position: the panel is handled on the way, and the result is
// still the base class's answer.
bool MainComponent::hitTest (int x, int y)
{
    // The panel is only ever hidden here: nothing in this program reveals it.
    if (showDemosButton.getBounds().contains (x, y))
    {
        if (! demosPanel.isPanelShowing())
            demosPanel.showOrHide (false);
    }
    else if (! demosPanel.getBounds().contains (x, y))
    {
        if (x > panelEdgeStrip && demosPanel.isPanelShowing())
            demosPanel.showOrHide (false);
        else if (x <= panelEdgeStrip && ! demosPanel.isPanelShowing())
            demosPanel.showOrHide (false);
    }

    return juce::Component::hitTest (x, y);
}

void MainComponent::parentHierarchyChanged()
{
    auto* newPeer = getPeer();
    if (peer == newPeer)
        return;

    peer = newPeer;
    if (peer == nullptr)
        return;

    // Must be read before the list is replaced. On the first call the index is -1, which yields an
    // empty string; that is not found in the new list, and the peer's own current engine is used.
    const auto previousEngine = renderingEngines[currentRenderingEngineIdx];

    renderingEngines = peer->getAvailableRenderingEngines();
    // Has to stay the last entry, since updateRenderingEngine recognises it by position: with two
    // platform engines it is index 2.
    renderingEngines.add (openGLRendererName);

    currentRenderingEngineIdx = renderingEngines.indexOf (previousEngine);
    if (currentRenderingEngineIdx < 0)
        currentRenderingEngineIdx = peer->getCurrentRenderingEngine();

    // Calls the update directly because setRenderingEngine would see an unchanged index and
    // return, and the new peer would not be told.
    updateRenderingEngine (currentRenderingEngineIdx);
}

void MainComponent::setRenderingEngine (int renderingEngineIndex)
{
    if (renderingEngineIndex != currentRenderingEngineIdx)
        updateRenderingEngine (renderingEngineIndex);
}

void MainComponent::updateRenderingEngine (int renderingEngineIndex)
{
    // This build has no OpenGL module: the OpenGL entry is listed but selecting
    // it keeps the platform renderer (nothing in the program selects it).
    if (renderingEngineIndex == renderingEngines.size() - 1)
    {
        if (isShowingHeavyweightDemo)
            return;
    }
    else if (peer != nullptr)
    {
        peer->setCurrentRenderingEngine (renderingEngineIndex);
    }

    currentRenderingEngineIdx = renderingEngineIndex;
}

void MainComponent::homeButtonClicked()
{
    if (auto* list = dynamic_cast<DemoList*> (demosPanel.getContent()))
        list->showCategory ({});

    if (! contentComponent->isShowingHomeScreen())
    {
        contentComponent->showHomeScreen();

        // Gives the content its full width back; for other views the layout did not depend on the
        // panel, so nothing needs to move.
        if (isShowingHeavyweightDemo)
        {
            isShowingHeavyweightDemo = false;
            resized();
        }
    }
}

void MainComponent::settingsButtonClicked()
{
    // The content component has a single tab: an index it lacks selects nothing.
    contentComponent->setCurrentTabIndex (2, true);
}

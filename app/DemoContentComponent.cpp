/*
 * Shows one view at a time inside a tabbed component whose single tab has no visible bar.
 * setContent, setDemo and showHomeScreen hand their view to DemoContent::setComponent, which owns
 * it and deletes the one before. The latter two also fill the code pane, tell demoChangedCallback
 * whether the view is heavyweight and record which entry is shown. Layout runs down from resized,
 * which also centres the top-level window for the first few layouts, counted across all instances
 * in initQ.
 */
#include "DemoContentComponent.h"

#include "IntroScreen.h"
#include "JUCEDemos.h"

// Layouts of the content component that centred the window; the first few
// keep it centred while the editor view settles its size.
static int initQ = 0;
static constexpr int numCentringLayouts = 5;

//==============================================================================
void DemoContent::setComponent (std::unique_ptr<juce::Component> newComponent)
{
    // The old view dies here and its destructor takes it off this component, so no explicit
    // removal is needed; null just leaves the holder empty.
    comp = std::move (newComponent);
    if (comp != nullptr)
    {
        addAndMakeVisible (*comp);
        // Swapping views does not change this component's size, so no layout would follow by
        // itself.
        resized();
    }
}

void DemoContent::showHomeScreen() { setComponent (createIntroDemo()); }

void DemoContent::resized()
{
    if (comp != nullptr)
        comp->setBounds (getLocalBounds());
}

//==============================================================================
CodeContent::CodeContent()
{
    addAndMakeVisible (codeEditor);
    codeEditor.setReadOnly (true);
    lookAndFeelChanged();
}

void CodeContent::setDefaultCodeContent()
{
    document.replaceAllContent ("\n/*" + juce::String::repeatedString ("*", 79) + "\n"
                                + juce::String::repeatedString (" ", 10)
                                + "Select one of the Rivos from the side panel on the left to see\n"
                                + juce::String::repeatedString (" ", 12)
                                + "its notes here and an instance running in the first tab!\n"
                                + juce::String::repeatedString ("*", 79) + "*/\n");
}

void CodeContent::lookAndFeelChanged()
{
    // Dark code colours unless the current look-and-feel uses the light scheme.
    auto* v4 = dynamic_cast<juce::LookAndFeel_V4*> (&getLookAndFeel());
    // The schemes are compared colour by colour, so a light scheme with one colour altered counts
    // as dark.
    const bool light = v4 != nullptr && v4->getCurrentColourScheme() == juce::LookAndFeel_V4::getLightColourScheme();
    codeEditor.setColour (juce::CodeEditorComponent::backgroundColourId, light ? juce::Colours::white : juce::Colour (0xFF1E1E1E));
    codeEditor.setColour (juce::CodeEditorComponent::defaultTextColourId, light ? juce::Colours::black : juce::Colours::white);
}

void CodeContent::resized() { codeEditor.setBounds (getLocalBounds()); }

//==============================================================================
DemoContentComponent::DemoContentComponent (juce::Component&, std::function<void (bool)> callback)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop),
      demoChangedCallback (std::move (callback)),
      demoContent (std::make_unique<DemoContent>())
{
    // False keeps ownership with demoContent; the tab must not delete it too.
    addTab (" ", juce::Colours::transparentBlack, demoContent.get(), false);
    codeContent = std::make_unique<CodeContent>();
    setTabBarDepth (0);
    setOutline (0); // no tab bar and no frame: the view fills the whole component
    setIndent (0);
    lookAndFeelChanged();
}

bool DemoContentComponent::setContent (std::unique_ptr<juce::Component> component)
{
    demoContent->setComponent (std::move (component));
    return true;
}

void DemoContentComponent::setDemo (const juce::String& category, int selectedDemoIndex)
{
    if (currentDemoCategory == category && currentDemoIndex == selectedDemoIndex)
        return;

    const auto& demos = JUCEDemos::getCategory (category).demos;
    // With three entries, 0 to 2 pass; -1 and 3 return with the present view and notes untouched.
    if (! juce::isPositiveAndBelow (selectedDemoIndex, (int) demos.size()))
        return;

    const auto demo = demos[(size_t) selectedDemoIndex];

    codeContent->getDocument().replaceAllContent (trimPIP (demo.demoFile.loadFileAsString()));
    codeContent->getEditor().scrollToLine (0);

    // The new view is built before setComponent deletes the old one, so both exist for a moment.
    demoContent->setComponent (demo.callback());

    demoChangedCallback (demo.isHeavyweight);
    ensureDemoIsShowing();

    currentDemoCategory = category;
    currentDemoIndex = selectedDemoIndex;
}

void DemoContentComponent::showHomeScreen()
{
    demoContent->showHomeScreen();
    codeContent->setDefaultCodeContent();
    demoChangedCallback (false);
    ensureDemoIsShowing();
    resized();
    // Back to the initial values, which match no valid entry, so the next setDemo is not taken for
    // a repeat.
    currentDemoCategory = {};
    currentDemoIndex = -1;
}

void DemoContentComponent::clearCurrentDemo()
{
    demoContent->setComponent (nullptr);
    demoChangedCallback (false);
}

void DemoContentComponent::ensureDemoIsShowing()
{
    // The last tab gives way to the first: with two tabs, index 1 becomes 0; with the single tab,
    // 0 stays 0.
    if (getCurrentTabIndex() == getNumTabs() - 1)
        setCurrentTabIndex (0);
}

bool DemoContentComponent::isShowingHomeScreen() const
{
    return isComponentIntroDemo (demoContent->getComponent()) && getCurrentTabIndex() == 0;
}

void DemoContentComponent::setTabBarIndent (int indent)
{
    tabBarIndent = indent;
    resized();
}

void DemoContentComponent::resized()
{
    // The base class must place the bar afresh first, or each layout would trim the indent again.
    // An indent of 40 turns a bar 300 wide at x 0 into one 260 wide at x 40.
    juce::TabbedComponent::resized();

    if (tabBarIndent > 0)
    {
        auto& bar = getTabbedButtonBar();
        bar.setBounds (bar.getBounds().withTrimmedLeft (tabBarIndent));
    }

    // Only layouts inside a window count: the ones while the content is still being
    // put together have no window to centre.
    auto* top = getTopLevelComponent();
    if (initQ < numCentringLayouts && top != this && top->isOnDesktop())
    {
        // Counts 0 to 4 centre and 5 stops. Counting before the move means that a layout set off
        // by it sees the new count.
        ++initQ;
        top->centreWithSize (top->getWidth(), top->getHeight());
    }
}

void DemoContentComponent::lookAndFeelChanged()
{
    const auto background = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    for (int i = 0; i < getNumTabs(); ++i)
        setTabBackgroundColour (i, background);
}

juce::String DemoContentComponent::trimPIP (const juce::String& fileContents)
{
    auto lines = juce::StringArray::fromLines (fileContents);

    const auto metadataEnd = lines.indexOf (" END_JUCE_PIP_METADATA");
    if (metadataEnd < 0)
        return fileContents;

    lines.removeRange (0, metadataEnd + 3);
    return lines.joinIntoString ("\n");
}

void DemoContentComponent::resetWindowCentring() noexcept { initQ = 0; }
int DemoContentComponent::getWindowCentringCount() noexcept { return initQ; }

#pragma once
// The component that shows the current view (one tab, no tab bar), and the
// pane for a view's notes that only the hidden side panel could reach.

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <memory>

/** Holds the current view; deletes the previous one when replaced. */
class DemoContent final : public juce::Component
{
public:
    void setComponent (std::unique_ptr<juce::Component> newComponent);
    juce::Component* getComponent() const noexcept { return comp.get(); }
    void showHomeScreen();
    void resized() override;

private:
    std::unique_ptr<juce::Component> comp;
};

/** A read-only code view for the notes of the current view. */
class CodeContent final : public juce::Component
{
public:
    CodeContent();
    void setDefaultCodeContent();
    juce::CodeDocument& getDocument() noexcept { return document; }
    juce::CodeEditorComponent& getEditor() noexcept { return codeEditor; }
    void lookAndFeelChanged() override;
    void resized() override;

private:
    juce::CodeDocument document;
    juce::CPlusPlusCodeTokeniser cppTokensiser;
    juce::CodeEditorComponent codeEditor { document, &cppTokensiser };
};

class DemoContentComponent final : public juce::TabbedComponent
{
public:
    DemoContentComponent (juce::Component& mainComponent, std::function<void (bool)> demoChangedCallback);

    /** Shows the component as the current view; returns true. */
    bool setContent (std::unique_ptr<juce::Component> component);

    void setDemo (const juce::String& category, int selectedDemoIndex);
    void showHomeScreen();
    void clearCurrentDemo();
    void ensureDemoIsShowing();
    bool isShowingHomeScreen() const;
    void setTabBarIndent (int indent);

    juce::Component* getCurrentView() const noexcept { return demoContent->getComponent(); }
    CodeContent& getCodeContent() noexcept { return *codeContent; }
    const juce::String& getCurrentCategory() const noexcept { return currentDemoCategory; }
    int getCurrentDemoIndex() const noexcept { return currentDemoIndex; }

    void resized() override;
    void lookAndFeelChanged() override;

    /** Drops everything but the code after a view file's metadata block. */
    static juce::String trimPIP (const juce::String& fileContents);

    /** Lets the next layouts centre the window again (the count is process-wide). */
    static void resetWindowCentring() noexcept;
    /** How many layouts have centred the window so far. */
    static int getWindowCentringCount() noexcept;

private:
    std::function<void (bool)> demoChangedCallback;
    std::unique_ptr<DemoContent> demoContent;
    std::unique_ptr<CodeContent> codeContent;
    juce::String currentDemoCategory;
    int currentDemoIndex = -1;
    int tabBarIndent = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DemoContentComponent)
};

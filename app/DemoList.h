#pragma once
// The side panel's list of the view registry: categories first, then the
// entries of the chosen category.

#include <juce_gui_basics/juce_gui_basics.h>

class DemoContentComponent;

class DemoList final : public juce::Component, public juce::ListBoxModel
{
public:
    explicit DemoList (DemoContentComponent& contentComponent);

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void resized() override;

    /** Lists the entries of a category; an empty name lists the categories. */
    void showCategory (const juce::String& categoryName) noexcept;
    const juce::String& getShownCategory() const noexcept { return selectedCategory; }

    /** The list's header while a category is shown: "<" goes back to the categories. */
    class Header final : public juce::Component
    {
    public:
        explicit Header (DemoList& list) : owner (list) { setSize (0, 30); }
        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent&) override { owner.showCategory ({}); }

    private:
        DemoList& owner;
    };

private:
    juce::String selectedCategory;
    DemoContentComponent& demoHolder;
    juce::ListBox demos;
};

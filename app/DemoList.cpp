/*
 * Drives one list box with two levels, told apart only by selectedCategory: empty lists the
 * categories, a name lists that category's entries. Selecting a row on the first level opens its
 * category; on the second it goes to the content component's setDemo. Row count, text and
 * selection read the registry at each call, so a row number only has meaning together with the
 * current level.
 */
#include "DemoList.h"

#include "DemoContentComponent.h"
#include "JUCEDemos.h"

DemoList::DemoList (DemoContentComponent& contentComponent) : demoHolder (contentComponent)
{
    demos.setModel (this);
    demos.setRowHeight (40);
    addAndMakeVisible (demos);
    showCategory ({});
}

int DemoList::getNumRows()
{
    if (selectedCategory.isEmpty())
        return (int) JUCEDemos::getCategories().size();
    return (int) JUCEDemos::getCategory (selectedCategory).demos.size();
}

void DemoList::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    auto& lf = getLookAndFeel();
    const auto lineColour = lf.findColour (juce::Label::textColourId).withAlpha (0.4f);

    g.setColour (lineColour);
    g.fillRect (7, height - 2, width - 14, 2);
    if (rowNumber == 0)
        g.fillRect (7, 0, width - 14, 2);

    // The list box also paints empty rows below the last one; they get their line but must not
    // index the registry.
    if (! juce::isPositiveAndBelow (rowNumber, getNumRows()))
        return;

    if (rowIsSelected)
    {
        g.setColour (lf.findColour (juce::TextEditor::highlightColourId).withAlpha (0.4f));
        g.fillRect (0, 0, width, height);
    }

    const auto text = selectedCategory.isEmpty()
                          ? JUCEDemos::getCategories()[(size_t) rowNumber].name
                          : JUCEDemos::getCategory (selectedCategory).demos[(size_t) rowNumber].demoFile.getFileName();

    g.setColour (rowIsSelected ? lf.findColour (juce::TextEditor::highlightedTextColourId)
                               : lf.findColour (juce::Label::textColourId));
    g.drawFittedText (text, 0, 0, width, height, juce::Justification::centred, 1);
}

void DemoList::selectedRowsChanged (int lastRowSelected)
{
    // Clearing the selection reports -1, as the deselectAllRows call in showCategory does.
    if (lastRowSelected < 0)
        return;

    if (selectedCategory.isEmpty())
        showCategory (JUCEDemos::getCategories()[(size_t) lastRowSelected].name);
    else
        demoHolder.setDemo (selectedCategory, lastRowSelected);
}

void DemoList::showCategory (const juce::String& categoryName) noexcept
{
    selectedCategory = categoryName;
    // A selected row number belongs to the old level; kept, it would highlight an unrelated row in
    // the new one.
    demos.deselectAllRows();
    demos.setHeaderComponent (categoryName.isEmpty() ? nullptr : std::make_unique<Header> (*this));
    demos.updateContent();
}

void DemoList::resized() { demos.setBounds (getLocalBounds()); }

void DemoList::Header::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Label::textColourId));
    g.drawFittedText ("<", getLocalBounds().reduced (20, 0), juce::Justification::centredLeft, 1);
}

// The function grid shows every row whole, scrolls only when its rows do not fit, starts
// a new DAW's list at its first row and says in words why it is empty.

#include "PagesFixture.h"
#include "editor/EditorTexts.h"

using namespace NsT4a;

namespace
{
class FunctionGrid : public t4atest::PagesTest
{
protected:
    juce::Viewport& viewport() { return funcPage.getViewport(); }
    FuncLayer& grid() { return funcPage.getFuncLayer(); }

    /** The button lies wholly in the part of the grid the viewport shows. */
    bool wholeInView (juce::Component& b) { return viewport().getViewArea().contains (b.getBounds()); }
};
} // namespace

TEST_F (FunctionGrid, TheGridShowsEveryRowAndScrollsOnlyWhenTheyDoNotFit)
{
    start (CtlMode::cubase, 18);
    struct Case { const char* filter; bool scrolls; };
    for (const auto c : { Case { "", true }, Case { "TouchM", false }, Case { "fader", false } })
    {
        SCOPED_TRACE (c.filter);
        funcPage.getSearchField().setText (c.filter);
        t4atest::runMessages (20);
        const auto shown = shownFunctions();
        ASSERT_FALSE (shown.empty());
        EXPECT_EQ (viewport().getVerticalScrollBar().isVisible(), c.scrolls);
        EXPECT_EQ (viewport().canScrollVertically(), c.scrolls);

        // The first row shows at the top, clear of the search field; scrolled to the end,
        // the last row shows whole.
        viewport().setViewPosition (0, 0);
        EXPECT_TRUE (wholeInView (*shown.front()));
        EXPECT_LE (funcPage.getSearchField().getBottom(),
                   funcPage.getLocalArea (&viewport(), viewport().getLocalBounds()).getY());
        viewport().setViewPosition (0, grid().getHeight());
        EXPECT_TRUE (wholeInView (*shown.back())) << shown.back()->getButtonText();
    }
}

TEST_F (FunctionGrid, ChoosingADawShowsItsListFromTheFirstRowOrTheSelectedFunction)
{
    // Nothing selected: the new list from its first row.
    start (CtlMode::cubase, 18);
    g_lastMappable = nullptr;
    viewport().setViewPosition (0, grid().getHeight());
    ASSERT_GT (viewport().getViewPositionY(), 0);
    chooseOnPage (CtlMode::live);
    EXPECT_EQ (viewport().getViewPositionY(), 0);
    EXPECT_TRUE (wholeInView (*shownFunctions().front()));

    // An LCD button with a function of the new DAW: its button and the row above show whole.
    select (18);
    viewport().setViewPosition (0, grid().getHeight());
    chooseOnPage (CtlMode::cubase);
    auto* selected = grid().getSelectedFuncButton();
    ASSERT_NE (selected, nullptr);
    ASSERT_TRUE (selected->getToggleState());
    EXPECT_TRUE (wholeInView (*selected)) << selected->getButtonText();
    const auto rowAbove = selected->getBounds().translated (0, -30);
    EXPECT_TRUE (viewport().getViewPositionY() == 0 || viewport().getViewArea().contains (rowAbove));
}

TEST_F (FunctionGrid, AnEmptyGridSaysWhyAndDoesNotScroll)
{
    // No DAW in the slot.
    select (18);
    stabilizeControls();
    EXPECT_EQ (grid().getEmptyReason(), StrGridNoDaw);
    EXPECT_FALSE (viewport().getVerticalScrollBar().isVisible());

    // A knob in a DAW: the grid lists button functions only.
    start (CtlMode::cubase, 116);
    grid().showFunctions (false);
    EXPECT_EQ (grid().getEmptyReason(), StrGridNoFunctionOfKind);
    EXPECT_FALSE (viewport().getVerticalScrollBar().isVisible());

    // A search that matches nothing.
    grid().showFunctions (true);
    EXPECT_TRUE (grid().getEmptyReason().isEmpty());
    funcPage.getSearchField().setText ("no such function");
    t4atest::runMessages (20);
    EXPECT_EQ (grid().getEmptyReason(), StrGridNoMatch);
    EXPECT_FALSE (viewport().getVerticalScrollBar().isVisible());

    // The reason is drawn: light text on the grid's dark ground.
    const auto image = grid().createComponentSnapshot (grid().getLocalBounds(), true, 1.0f);
    bool lightText = false;
    for (int y = 0; y < image.getHeight() && ! lightText; ++y)
        for (int x = 0; x < image.getWidth() && ! lightText; ++x)
            lightText = image.getPixelAt (x, y).getBrightness() > 0.8f;
    EXPECT_TRUE (lightText);
}

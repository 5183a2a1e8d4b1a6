#pragma once
// The three editing pages with a stand-in for the editor: it routes the pages' calls on
// the editor (refresh, box filling, function-button enabling) the way the editor does.

#include "SurfaceFixture.h"
#include "editor/EditorState.h"
#include "editor/FuncPage.h"
#include "editor/FuncSection.h"
#include "editor/HotkeyPage.h"
#include "editor/MidiPage.h"
#include "editor/dialogs/ModalDialogs.h"
#include "editor/SurfaceState.h"

namespace t4atest
{
class PagesTest : public SurfaceTest, public EditorView
{
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        // The members were built before the state was reset: register the LCD buttons again.
        for (int i = 0; i < NsT4a::numLcdButtons; ++i)
            g_LcdMappable[(size_t) i] = &lcdButtons.getButtonSection().getLcdButton (i);
        g_app = this;
        funcPage.setBounds (0, 0, 222, 597);
        hotkeyPage.setBounds (0, 0, 222, 597);
        midiPage.setBounds (0, 0, 222, 597);
        lcdButtons.setBounds (0, 0, 594, 595);
    }

    void TearDown() override
    {
        NsT4a::ModalDialogs::setAnswererForTesting ({});
        g_app = nullptr;
        SurfaceTest::TearDown();
    }

    // What the editor does for the pages.
    void stabilizeControls() override
    {
        funcPage.updDawBtnNames();
        NsT4a::Host::getInstance()->updGroupForUsedFuncs();
        funcPage.getFuncLayer().disableFuncBtns();
        midiPage.setCaptions (liveStore().getCtlMode().isMack());
        ++stabilized;
    }
    void mainUpdate() override
    {
        funcPage.getFuncLayer().update();
        hotkeyPage.update();
        midiPage.update();
        lcdButtons.update();
        ++updated;
    }
    void setEnaForFuncBtn (const juce::String& name, bool enabled) override { funcPage.setEnaForFuncBtn (name, enabled); }

    /** Gives the current slot a DAW as the function page does, and selects a control. */
    void start (int mode, int cid)
    {
        chooseDaw (0, mode);
        stabilizeControls();
        select (cid);
    }

    /** Selects a control on the surface, as clicking it does (an LCD button of the section). */
    void select (int cid)
    {
        if (NsT4a::controlIsLcdButton (cid))
        {
            g_lastMappable = &lcdButtons.getButtonSection().getLcdButton (cid - 1);
        }
        else
        {
            other = std::make_unique<NsT4a::MappableButton> ("control");
            other->setControlId (cid);
            g_lastMappable = other.get();
        }
        mainUpdate();
    }

    /** A visible function button by its text. */
    NsT4a::MappableButton* funcButton (const juce::String& name)
    {
        for (int i = 0; i < NsT4a::FuncLayer::numFuncButtons; ++i)
        {
            auto& b = funcPage.getFuncLayer().getFuncButton (i);
            if (b.isVisible() && b.getButtonText() == name)
                return &b;
        }
        return nullptr;
    }

    /** The text of the k-th function button that may still be chosen (visible, enabled). */
    juce::String freeFunction (int k = 0)
    {
        for (int i = 0; i < NsT4a::FuncLayer::numFuncButtons; ++i)
        {
            auto& b = funcPage.getFuncLayer().getFuncButton (i);
            if (b.isVisible() && b.isEnabled() && k-- == 0)
                return b.getButtonText();
        }
        return {};
    }

    /** Gives the slot a DAW through the page's box, as the user does. */
    void chooseOnPage (int mode)
    {
        funcPage.getModeBox().setSelectedId (mode, juce::sendNotificationSync);
        runMessages (20);
    }

    /** The function buttons the grid shows, in order. */
    std::vector<NsT4a::MappableButton*> shownFunctions()
    {
        std::vector<NsT4a::MappableButton*> shown;
        for (int i = 0; i < NsT4a::FuncLayer::numFuncButtons; ++i)
            if (auto& b = funcPage.getFuncLayer().getFuncButton (i); b.isVisible())
                shown.push_back (&b);
        return shown;
    }

    static juce::ValueTree node (int cid) { return liveStore().getControl (cid); }
    static juce::var prop (int cid, const juce::Identifier& id) { return node (cid).getProperty (id); }

    NsT4a::FuncSection lcdButtons; // the LCD buttons, for selection and linked refreshes
    NsT4a::FuncPage funcPage;
    NsT4a::HotkeyPage hotkeyPage;
    NsT4a::MidiPage midiPage;
    std::unique_ptr<NsT4a::MappableButton> other;
    int stabilized = 0, updated = 0;
};
} // namespace t4atest

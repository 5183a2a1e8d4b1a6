/*
 * Gives each on-screen control its text from the live control store and lets two LCD buttons swap
 * their mappings by drag and drop. A drop is found in two steps: mouseUp() moves the dragged
 * button back to its place and sets g_dragged, then the next mouseEnter() of a drag button
 * compares pointer positions to learn whether it was the target. The globals g_lastBtn,
 * g_lastPoint, g_dragging and g_dragged carry the drag from one button to the other, so the
 * handlers depend on that order.
 */
#include "MappableButton.h"

#include "SurfaceState.h"
#include "link/DocumentHistory.h"
#include "link/Host.h"
#include "link/HostState.h"
#include "EditorTexts.h"
#include "model/ControlIds.h"
#include "link/MappingPaste.h"
#include "model/ControlText.h"
#include "editor/EditorState.h"

namespace NsT4a
{
namespace
{
CtlStore liveStore() { return Host::getInstance()->getCtlStore(); }
} // namespace

MappableButton::MappableButton (const juce::String& buttonName)
    : juce::TextButton (buttonName)
{
}

MappableButton::~MappableButton()
{
    // Users of these globals test them for null, so a destroyed button must not stay behind in
    // them.
    if (g_lastMappable == this)
        g_lastMappable = nullptr;
    if (g_lastBtn == this)
        g_lastBtn = nullptr;
}

void MappableButton::setMapping (const juce::ValueTree& controlNode)
{
    cid = controlNode.getProperty (Tags::id, MyConf::CidNil);
    updateText();
}

void MappableButton::updateText()
{
    auto labelText = getLabelText();
    setLabelText (labelText);
}

juce::String MappableButton::getLabelText()
{
    return NsT4a::getLabelText (liveStore(), cid);
}

void MappableButton::setLabelText (juce::String& newText)
{
    if (label != nullptr)
        label->setText (newText, juce::dontSendNotification);
    else
        setButtonText (newText);
}

void refreshLcdColumn (int cid, int except)
{
    if (! controlIsLcdButton (cid))
        return;
    // g_LcdMappable is indexed by cid - 1, and an entry without a button is skipped.
    for (const int linked : lcdColumnCids (cid))
        if (linked != except)
            if (auto* button = g_LcdMappable[(size_t) linked - 1])
                button->updateText();
}

void setMappableToolTip (MappableButton& button)
{
    if (g_iSlot < MyConf::baseSlotIndex || g_iSlot >= MyConf::numSlots)
        return;

    const auto slot = Host::getInstance()->getCurrentMap().getChild (modelIndexForPid (g_pid)).getChild (g_iSlot);
    // Tags::current counts from 1, so mode 1 is child 0; a slot without that child gives an empty
    // tooltip.
    const int mode = slot.getProperty (Tags::current, 1);
    button.setTooltip (slot.getChild (mode - 1).isValid() ? button.getLabelText() : juce::String());
}

MappableDragButton::MappableDragButton()
    : MappableButton (juce::String())
{
    // A button of up to 100 pixels a side stays wholly inside its parent while it is dragged.
    constrainer.setMinimumOnscreenAmounts (100, 100, 100, 100);
}

bool MappableDragButton::canSwap (int cidA, int cidB)
{
    const auto store = liveStore();
    return whyControlStays (store, cidA).isEmpty() && whyControlStays (store, cidB).isEmpty();
}

void MappableDragButton::mouseEnter (const juce::MouseEvent& e)
{
    // The flag serves one enter only: it is cleared below whether or not a swap took place, so a
    // later enter cannot repeat the drop.
    if (g_dragged)
    {
        // The pointer has not moved since the release: this button lies under the dropped one.
        if (e.getScreenPosition() == g_lastMouseUpPosition && g_lastBtn != nullptr && g_lastBtn != this
            && canSwap (g_lastBtn->getControlId(), getControlId()))
        {
            const auto store = liveStore();
            beginDocumentEdit (juce::String (StrActSwap).replace ("%CTL2%", controlDisplayName (getControlId()))
                                   .replace ("%CTL%", controlDisplayName (g_lastBtn->getControlId())));
            swapValueTreeOfMappable (store, g_lastBtn->getControlId(), getControlId(), documentUndo());
            g_lastBtn->updateText();
            bChged[store.getSlotIndex()] = true;
            if (auto* parent = getParentComponent())
                if (auto* blockArea = parent->getParentComponent())
                    blockArea->repaint();
            updateText();
            triggerClick();
        }
        g_dragged = false;
    }
    MappableButton::mouseEnter (e);
}

void MappableDragButton::mouseDown (const juce::MouseEvent& e)
{
    setToggleState (true, juce::sendNotification);
    // mouseUp() puts the button back here, so the position is taken before the dragger can move
    // it.
    g_lastPoint = getPosition();
    g_lastBtn = this;
    toFront (false);
    dragger.startDraggingComponent (this, e);
    MappableButton::mouseDown (e);
}

void MappableDragButton::mouseDrag (const juce::MouseEvent& e)
{
    g_dragging = true;
    dragger.dragComponent (this, e, &constrainer);
    MappableButton::mouseDrag (e);
}

void MappableDragButton::mouseUp (const juce::MouseEvent& e)
{
    // The pointer's screen position, taken before the button moves back under it.
    g_lastMouseUpPosition = e.getScreenPosition();
    // The button returns in any case: a swap exchanges the mappings, not the places.
    setBounds (g_lastPoint.x, g_lastPoint.y, getWidth(), getHeight());
    if (g_dragging)
    {
        g_dragging = false;
        g_dragged = true;
    }
    MappableButton::mouseUp (e);
}
} // namespace NsT4a

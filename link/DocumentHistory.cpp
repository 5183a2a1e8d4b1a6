/*
 * Steps the mapping document back and forward and works out which slots a step touched. While the
 * step runs, a temporary listener on the document tree turns its changes into bChged flags. The
 * applying flag covers the step and the refresh after it, so that neither records new edits nor
 * starts another step.
 */
#include "DocumentHistory.h"

#include "Host.h"
#include "HostState.h"
#include "model/Tags.h"

namespace NsT4a
{
namespace
{
/** Collects the slots that the changes of an undo or redo reach. */
class SlotMarker : public juce::ValueTree::Listener
{
public:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&) override { markSlotChangedFor (tree); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child) override { markSlotChangedFor (child); }
    // The removed child no longer has a parent, so the climb to its slot has to start from the old
    // parent.
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override { markSlotChangedFor (parent); }
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) override { markSlotChangedFor (parent); }
};

void markAllSlots()
{
    for (auto& changed : bChged)
        changed = true;
}
} // namespace

void markSlotChangedFor (juce::ValueTree changed)
{
    auto node = changed;
    while (node.isValid() && ! node.hasType (Tags::slot))
        node = node.getParent();
    if (! node.isValid())
    {
        // The root or a unit: every slot.
        if (changed.hasType (Tags::store) || changed.hasType (Tags::model))
            markAllSlots();
        return;
    }
    // A slot without an id reads as -1 and is left out, as is an id past the last slot.
    const int index = node.getProperty (Tags::id, -1);
    if (juce::isPositiveAndBelow (index, MyConf::numSlots))
        bChged[index] = true;
}

void DocumentHistory::beginEdit (const juce::String& actionName)
{
    if (! applying)
        manager.beginNewTransaction (actionName);
}

bool DocumentHistory::undo (const std::function<void()>& refresh) { return apply (true, refresh); }
bool DocumentHistory::redo (const std::function<void()>& refresh) { return apply (false, refresh); }

bool DocumentHistory::apply (bool backwards, const std::function<void()>& refresh)
{
    if (applying || ! (backwards ? manager.canUndo() : manager.canRedo()))
        return false;

    auto* host = Host::getInstance();
    auto root = host->getCurrentMap();
    SlotMarker marker;
    // The listener stays with the tree held in root. If the step swaps the document, the host's
    // map then differs from root, which is how the swap is noticed below.
    root.addListener (&marker);
    applying = true;
    const bool done = backwards ? manager.undo() : manager.redo();
    root.removeListener (&marker);
    // A step that replaced the whole document (a load, a reset) touched every slot.
    if (host->getCurrentMap() != root)
        markAllSlots();
    if (done && refresh != nullptr)
        refresh();
    applying = false;
    return done;
}

juce::UndoManager* documentUndo()
{
    // Asking for the undo manager must not bring a host into being.
    auto* host = Host::getInstanceWithoutCreating();
    return host != nullptr ? host->getHistory().getUndoManager() : nullptr;
}

void beginDocumentEdit (const juce::String& actionName)
{
    if (auto* host = Host::getInstanceWithoutCreating())
        host->getHistory().beginEdit (actionName);
}
} // namespace NsT4a

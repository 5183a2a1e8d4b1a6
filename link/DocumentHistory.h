#pragma once
// The undo history of the mapping document: one juce::UndoManager whose steps follow the
// user's actions (each action begins a step named after it), and the application of a
// step back or forward, which marks the slots it touched as changed so the units follow.

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace NsT4a
{
class DocumentHistory
{
public:
    /** Starts a new step named after the user's action (for example "assign Play to LCD 18");
        the edits until the next action form it. */
    void beginEdit (const juce::String& actionName);

    /** What edits of the document are recorded through: null unless an editor records
        (the command-line tool, the benchmarks and headless views keep no history), and
        while a step is applied, so that the views' refresh after an undo records nothing. */
    juce::UndoManager* getUndoManager() noexcept { return recording && ! applying ? &manager : nullptr; }

    /** The editor records its user's edits while it exists. */
    void setRecording (bool shouldRecord) noexcept { recording = shouldRecord; }

    bool canUndo() const { return manager.canUndo(); }
    bool canRedo() const { return manager.canRedo(); }
    /** The names of the steps an undo or a redo would apply; empty when there is none. */
    juce::String getUndoName() const { return manager.getUndoDescription(); }
    juce::String getRedoName() const { return manager.getRedoDescription(); }

    /** Takes back (or applies again) the last step on the live document; marks each slot it
        touched changed; then runs refresh with recording off. False when there was none. */
    bool undo (const std::function<void()>& refresh);
    bool redo (const std::function<void()>& refresh);

    void clear() { manager.clearUndoHistory(); }

    /** A step that swaps the whole document counts as this many units; the history keeps
        about 30000 units but at least 10 steps. */
    static constexpr int wholeDocumentUnits = 10000;

private:
    juce::UndoManager manager { 30000, 10 };
    bool applying = false;
    bool recording = false;

    bool apply (bool backwards, const std::function<void()>& refresh);
};

/** The live document's undo manager (null while a step is applied or without a host). */
juce::UndoManager* documentUndo();

/** Begins a new undo step named after the user's action, when there is a host. */
void beginDocumentEdit (const juce::String& actionName);

/** Marks changed the slot index of each slot node a change below it reached, or every
    slot when it reached the root or a unit. */
void markSlotChangedFor (juce::ValueTree changed);
} // namespace NsT4a

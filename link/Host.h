#pragma once
// The one object that owns the live mapping document and the device link.

#include "DocumentHistory.h"
#include "Settings.h"
#include "model/CtlStore.h"
#include "model/DocumentRepair.h"

#include <atomic>
#include <functional>
#include <vector>

namespace NsT4a
{
class Host
{
public:
    Host();
    virtual ~Host();

    JUCE_DECLARE_SINGLETON (Host, true)

    /** A store sharing the live document (not a copy). */
    CtlStore getCtlStore() const;
    /** The live document's root. */
    juce::ValueTree getCurrentMap() const;

    /** The current unit's current slot index. */
    int getCurrSlotIndex() const;
    /** The DAW mode of a slot (id 1..3) of a unit (number 1..8, -1 the current one). */
    CtlMode getCtlModeOfSlot (int slotId, int unit = -1) const;
    /** Makes a slot index the current slot of a unit (-1 the current one). */
    void setSlotIndex (int slotIndex, int unit = -1);

    void setCurrentOutputDevice (const juce::String& portName);
    juce::String getCurrentOutputDevice() const;

    /** Rebuilds g_usedFuncStrings from the current slot's function names. */
    void updGroupForUsedFuncs();

    /** Stores the document in the settings file. False when the file could not be written. */
    bool saveSettings();

    /** Writes the document as a mapping file. */
    juce::Result saveCurrentMapping (const juce::File& file);
    /** Replaces the document by a mapping file's, keeping the selected unit; marks every slot changed. */
    juce::Result openFile (const juce::File& file);
    /** As openFile, telling what had to be completed. */
    juce::Result openFile (const juce::File& file, RepairReport& repairs);
    /** Makes a complete document read from a mapping file the live one, keeping the selected
        unit; the slots' DAWs and slot-send rows are the document's; marks every slot changed. */
    void adoptMapping (juce::ValueTree loaded);
    /** Makes another complete document the live one, keeping the selected unit; one undo step. */
    void replaceDocument (juce::ValueTree replacement);

    /** The undo history of the document's edits. */
    DocumentHistory& getHistory() noexcept { return history; }

    /** Transfers the current mapping of a unit (product id) over the current output port:
        digest check, the data and text parts of the slots that differ, slot select and
        digest store. */
    juce::Result sendCurrMappings (int pid);

    /** Sends EC command value to port 4 of every unit whose product id passes the test;
        false (nothing sent) while a transfer runs. */
    bool broadcastToTargets (const std::function<bool (int)>& pidTest, int command, int value);

    /** Relays the master unit's slot select (0x22) or fader lock (0x23) to the extenders'
        port 4; false while a transfer runs; other commands do nothing. */
    bool broadcastToAllEx (int command);

    class MidiInputHandler;
    /** Replaces the input connection by a new, idle one and returns it. */
    MidiInputHandler& replaceInputHandler();
    MidiInputHandler* getInputHandler() const noexcept { return inputHandler.get(); }

    class Impl;
    Impl& getImpl() noexcept { return *impl; }

private:
    std::unique_ptr<Impl> impl;
    std::unique_ptr<MidiInputHandler> inputHandler;
    DocumentHistory history;

    JUCE_DECLARE_NON_COPYABLE (Host)
};

class Host::Impl : public Settings,
                   private juce::ValueTree::Listener
{
public:
    Impl();
    ~Impl() override;

    /** Makes the stored document the document when it carries this version, else the
        factory defaults. A stored document of another version is kept beside the settings
        file as a mapping file, and the start-up notice says where.
        When the program read the edited unit's part of it ahead of the rest, that part is
        the document until finishRestore (see isRestoring). */
    void restoreSettings();
    /** The document is only the edited unit's part of the stored one, read ahead of the
        rest: nothing may change, send or store it. The editor holds all input, the device
        link waits (whenRestored), and the settings file, which holds the whole document,
        is not written. */
    bool isRestoring() const noexcept { return restoring; }
    /** Takes the whole stored document (waiting for its read) as restoreSettings does when
        nothing was read ahead, then runs what waited for it. Nothing when not restoring. */
    void finishRestore();
    /** Runs f once the document is the whole restored one: now, or at finishRestore. */
    void whenRestored (std::function<void()> f);
    /** Writes the document to the settings file, unless the file already holds it
        (restored unchanged, or written since the last change). False when writing failed.
        True without writing while restoring. */
    bool saveSettings();

    /** Counts the document's changes (any edit, load or replacement). */
    juce::uint64 getChangeCount() const noexcept { return changes; }
    /** Writes a document, as singleLine XML, to the settings file; safe on another thread
        while the message thread goes on (one write at a time). False, writing nothing,
        while restoring. */
    bool writeState (const std::string& xml);
    /** Notes that the settings file now holds the document as it was at that change count. */
    void noteWritten (juce::uint64 atChange);
    /** The settings file holds the document as it is now. */
    bool fileHoldsDocument() const;

    /** What the user should be told once about the start-up (empty: nothing); cleared by
        reading it. */
    juce::String takeStartupNotice();

    /** The slot node (id 1..3) of the edited unit, or an invalid tree. */
    juce::ValueTree getTreeBySlot (int slotId) const;

    juce::ValueTree document;
    juce::String currentOutputDevice;

private:
    void restoreWholeDocument (bool afterFirstUnit);
    /** True when the stored document (or its backup) became the document, false when the
        factory defaults did. */
    bool chooseRestoredDocument();
    void takeEditedUnitState();
    bool keepDiscardedDocument (const juce::ValueTree& stored);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override;
    void valueTreeRedirected (juce::ValueTree&) override;

    juce::uint64 changes = 1;
    // When, and into which file as it then stood, the document was last written (or restored).
    juce::uint64 writtenAtChange = 0;
    FileStamp writtenFile;
    juce::String startupNotice;
    std::atomic<bool> restoring { false }; // read by the autosaver's writer too
    std::vector<std::function<void()>> waitingForRestore;
};

/** Stops the application's message loop. */
void quit();

} // namespace NsT4a

#pragma once
// The one object that owns the live mapping document and the device link.

#include "Settings.h"
#include "model/CtlStore.h"
#include "model/DocumentRepair.h"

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

    class Impl;
    Impl& getImpl() noexcept { return *impl; }

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (Host)
};

class Host::Impl : public Settings
{
public:
    Impl();

    /** Replaces the default document by the stored one when it carries this version. */
    void restoreSettings();
    bool saveSettings();

    /** The slot node (id 1..3) of the edited unit, or an invalid tree. */
    juce::ValueTree getTreeBySlot (int slotId) const;

    juce::ValueTree document;
    juce::String currentOutputDevice;
};

/** Stops the application's message loop. */
void quit();
} // namespace NsT4a

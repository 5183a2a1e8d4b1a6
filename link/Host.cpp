#include "Host.h"

#include "HostMidiInputHandler.h"
#include "model/DocumentXml.h"
#include "HostState.h"
#include "MappingFile.h"
#include "SlotState.h"
#include "StoredDocumentPrefetch.h"
#include "link/platform/HugePages.h"
#include "model/EditedUnit.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

#include <juce_events/juce_events.h>

namespace NsT4a
{
JUCE_IMPLEMENT_SINGLETON (Host)

Host::Host() : impl (std::make_unique<Impl>())
{
    impl->restoreSettings();
}

Host::~Host()
{
    impl->saveSettings();
    inputHandler = nullptr; // stops the input
    impl = nullptr;
    clearSingletonInstance();
}

Host::MidiInputHandler& Host::replaceInputHandler()
{
    inputHandler = std::make_unique<MidiInputHandler>();
    return *inputHandler;
}

CtlStore Host::getCtlStore() const { return CtlStore (impl->document); }
juce::ValueTree Host::getCurrentMap() const { return impl->document; }

int Host::getCurrSlotIndex() const
{
    const int unit = impl->document.getProperty (Tags::current, defaBase);
    return impl->document.getChild (base0 (unit)).getProperty (Tags::current, MyConf::defaSlotIndex);
}

CtlMode Host::getCtlModeOfSlot (int slotId, int unit) const
{
    if (unit == -1)
        unit = impl->document.getProperty (Tags::current, defaBase);
    return CtlMode ((int) impl->document.getChild (base0 (unit)).getChild (base0 (slotId)).getProperty (Tags::current, 0));
}

void Host::setSlotIndex (int slotIndex, int unit)
{
    if (unit == -1)
        unit = impl->document.getProperty (Tags::current, defaBase);
    auto model = impl->document.getChild (base0 (unit));
    if (model.isValid())
        model.setProperty (Tags::current, slotIndex, nullptr);
}

void Host::setCurrentOutputDevice (const juce::String& portName) { impl->currentOutputDevice = portName; }
juce::String Host::getCurrentOutputDevice() const { return impl->currentOutputDevice; }

void Host::updGroupForUsedFuncs()
{
    const int slotId = base1 (getCurrSlotIndex());
    if (! checkSlotID (slotId))
        return;

    const auto slot = impl->getTreeBySlot (slotId);
    const auto mode = getCtlModeOfSlot (slotId);
    if (! mode.isValid())
        return;

    g_usedFuncStrings.clear();
    g_usedFuncStrings.addArray (g_existingFuncs);
    for (const auto& control : slot.getChild (base0 (mode)))
    {
        if (control.getProperty (Tags::vtype).toString() != "func")
            continue;
        const auto name = control.getProperty (Tags::name).toString().trim();
        if (name.isNotEmpty())
            g_usedFuncStrings.add (name);
    }
}

bool Host::saveSettings() { return impl->saveSettings(); }

juce::Result Host::saveCurrentMapping (const juce::File& file)
{
    return writeMappingFile (impl->document, file);
}

juce::Result Host::openFile (const juce::File& file)
{
    RepairReport repairs;
    return openFile (file, repairs);
}

juce::Result Host::openFile (const juce::File& file, RepairReport& repairs)
{
    juce::ValueTree loaded;
    if (auto result = loadMappingFile (file, loaded, repairs); result.failed())
        return result;
    adoptMapping (loaded);
    return juce::Result::ok();
}

void Host::adoptMapping (juce::ValueTree loaded)
{
    replaceDocument (loaded);
    // The slots run what the loaded document says, as a restored one does.
    takeSlotStateFromDocument (impl->document);
    for (auto& changed : bChged)
        changed = true;
}

namespace
{
/** Swaps the live document for another; the undo swaps back. Both trees are kept whole
    (shared, never copied). */
class ReplaceDocument : public juce::UndoableAction
{
public:
    ReplaceDocument (juce::ValueTree& liveRef, juce::ValueTree replacement) : live (liveRef), other (std::move (replacement)) {}

    bool perform() override { return swap(); }
    bool undo() override { return swap(); }
    int getSizeInUnits() override { return DocumentHistory::wholeDocumentUnits; }

private:
    juce::ValueTree& live;
    juce::ValueTree other;

    bool swap()
    {
        auto previous = live;
        live = other;
        other = previous;
        return true;
    }
};
} // namespace

void Host::replaceDocument (juce::ValueTree replacement)
{
    replacement.setProperty (Tags::current, impl->document.getProperty (Tags::current, 0), nullptr);
    if (auto* um = history.getUndoManager())
        um->perform (new ReplaceDocument (impl->document, replacement));
    else
        impl->document = replacement;
}

//==============================================================================
Host::Impl::Impl()
{
    // The document is filled by restoreSettings: the stored one, or the factory defaults
    // when nothing usable is stored, so no default document is built only to be replaced.
    document.addListener (this);
}

Host::Impl::~Impl()
{
    document.removeListener (this);
}

void Host::Impl::restoreSettings()
{
    // The edited unit's part, read ahead of the rest while the framework started, lets the
    // window show before the whole document is read (when the edited unit is the first).
    if (modelIndexForPid (g_pid) == 0)
        if (auto firstUnit = StoredDocumentPrefetch::takeFirstUnit (getSettingsFile()); firstUnit.isValid())
        {
            restoring = true;
            document = firstUnit;
            takeEditedUnitState();
            return;
        }
    restoreWholeDocument (false);
}

void Host::Impl::finishRestore()
{
    if (! restoring)
        return;
    // What the part set is set again from the whole document (or what stands in for it).
    for (auto& changed : bChged)
        changed = false;
    restoring = false;
    restoreWholeDocument (true);
    for (auto& waiting : std::exchange (waitingForRestore, {}))
        waiting();
}

void Host::Impl::whenRestored (std::function<void()> f)
{
    if (restoring)
        waitingForRestore.push_back (std::move (f));
    else
        f();
}

void Host::Impl::takeEditedUnitState()
{
    const auto editedUnit = document.getChildWithProperty (Tags::id, defaBase + modelIndexForPid (g_pid));
    for (int i = 0; i < MyConf::numSlots; ++i)
        if (CtlMode ((int) editedUnit.getChildWithProperty (Tags::id, i).getProperty (Tags::current, 0)).isValid())
            bChged[i] = true;
    takeSlotStateFromDocument (document);
}

void Host::Impl::restoreWholeDocument (bool afterFirstUnit)
{
    if (chooseRestoredDocument())
        takeEditedUnitState();
    else if (afterFirstUnit)
        takeSlotStateFromDocument (document); // not the DAWs and sends the first unit had
}

bool Host::Impl::chooseRestoredDocument()
{
    // The text read and what reading it took go back to the system once the window stands,
    // not on the way to it.
    juce::MessageManager::callAsync ([] { giveBackFreedHeapMemory(); });

    const auto settingsFile = getSettingsFile();
    // The file's other keys are kept from the read whose contents could be read.
    const auto keepOthers = [this] (StoredDocumentRead& read)
    {
        if (read.otherValues.has_value())
            keepOtherValues (std::move (*read.otherValues));
    };
    // Read ahead on a worker as the program started, or read now.
    auto ahead = StoredDocumentPrefetch::take (settingsFile);
    auto stored = ahead.has_value() ? std::move (*ahead) : readStoredDocument (settingsFile);
    keepOthers (stored);
    // The factory defaults, built by the read ahead when it saw they would be needed.
    const auto factoryDefaults = [&stored] { return stored.defaults.isValid() ? stored.defaults : CtlStore().getState(); };
    bool fromBackup = false;
    if (! stored.readable)
    {
        // Nothing stored, unreadable, or not a mapping: the backup of an unreadable file,
        // else the default document.
        const auto backup = getBackupFile();
        if (settingsFile.existsAsFile())
        {
            stored = readStoredDocument (backup);
            keepOthers (stored);
        }
        if (stored.readable)
        {
            fromBackup = true;
            startupNotice = juce::String (SettingsText::restoredFromBackup)
                                .replace ("%DATE%", backup.getLastModificationTime().toString (true, true, false));
        }
        else
        {
            if (settingsFile.existsAsFile())
                startupNotice = SettingsText::unreadableWithoutBackup;
            document = factoryDefaults();
            return false;
        }
    }

    // Of another version: not completed by the read.
    if (! stored.repairs.has_value())
    {
        document = factoryDefaults();
        if (keepDiscardedDocument (stored.document))
            saveSettings(); // kept, so reported once rather than at every start
        return false;
    }

    document = stored.document;
    if (! fromBackup)
    {
        rememberGoodFile();
        if (! stored.repairs->anything())
            noteWritten (changes);
    }
    return true;
}

bool Host::Impl::keepDiscardedDocument (const juce::ValueTree& stored)
{
    const auto settingsFile = getSettingsFile();
    const auto kept = settingsFile.getSiblingFile (settingsFile.getFileNameWithoutExtension() + SettingsText::keptNameSuffix
                                                   + stored.getProperty (Tags::version).toString() + mappingFileExtension)
                          .getNonexistentSibling();
    if (writeMappingFile (stored, kept).failed())
    {
        startupNotice = SettingsText::otherVersionLost;
        return false;
    }
    startupNotice = juce::String (SettingsText::otherVersionKept).replace ("%FILE%", kept.getFullPathName());
    return true;
}

bool Host::Impl::saveSettings()
{
    if (restoring || fileHoldsDocument())
        return true;
    if (! document.isValid())
        return false;

    // The form in which a properties file stores XML values.
    const bool written = writeState (documentToXml (document, XmlLayout::singleLine));
    giveBackFreedHeapMemory(); // the text and what writing it took
    if (! written)
        return false;
    noteWritten (changes);
    return true;
}

bool Host::Impl::writeState (const std::string& xml)
{
    if (restoring)
        return false;
    return storeDurably (stateKey.toString(), xml);
}

void Host::Impl::noteWritten (juce::uint64 atChange)
{
    writtenAtChange = atChange;
    writtenFile = FileStamp::of (getSettingsFile());
}

bool Host::Impl::fileHoldsDocument() const
{
    return writtenAtChange == changes && writtenFile == FileStamp::of (getSettingsFile());
}

juce::String Host::Impl::takeStartupNotice()
{
    return std::exchange (startupNotice, {});
}

void Host::Impl::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) { ++changes; }
void Host::Impl::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) { ++changes; }
void Host::Impl::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) { ++changes; }
void Host::Impl::valueTreeChildOrderChanged (juce::ValueTree&, int, int) { ++changes; }
void Host::Impl::valueTreeRedirected (juce::ValueTree&) { ++changes; }

juce::ValueTree Host::Impl::getTreeBySlot (int slotId) const
{
    if (! checkSlotID (slotId))
        return {};
    return document.getChild (modelIndexForPid (g_pid)).getChild (base0 (slotId));
}

void quit()
{
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
} // namespace NsT4a

// The host: restoring and saving the settings, the accessors and the used functions.

#include "link/Host.h"
#include "link/HostState.h"
#include "link/Settings.h"
#include "link/StoredDocumentPrefetch.h"
#include "link/EditorView.h"
#include "model/DocumentXml.h"
#include "model/EditedUnit.h"
#include "support/DefaultDocument.h"
#include "support/OwnSettingsTest.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
 #include <sys/resource.h> // a full disk is a file-size limit of a child process
#endif
#include <csignal>
#include <functional>
#include <optional>

using namespace NsT4a;

namespace
{
class HostTest : public t4atest::OwnSettingsTest
{
protected:
    /** Writes a "state" value into this test's settings file. */
    static void storeState (const juce::String& state)
    {
        Settings settings;
        ASSERT_TRUE (settings.storeDurably (Settings::stateKey.toString(), state));
    }

    /** A default document with the master unit's slot modes set, as XML text. */
    static juce::String documentWithModes (int m1, int m2, int m3, const char* version = MyConf::confVersion)
    {
        auto store = t4atest::defaultDocumentCopy();
        store.getState().setProperty (Tags::version, version, nullptr);
        const int modes[] = { m1, m2, m3 };
        for (int i = 0; i < 3; ++i)
            store.getSlot (i + 1, 1).setProperty (Tags::current, modes[i], nullptr);
        store.getControlOfSlot (9, 1, 1).setProperty (Tags::name, "Stored", nullptr);
        return store.getState().toXmlString();
    }

};

void expectFlags (bool a, bool b, bool c)
{
    EXPECT_EQ (bChged[0], a);
    EXPECT_EQ (bChged[1], b);
    EXPECT_EQ (bChged[2], c);
}
} // namespace

TEST_F (HostTest, FirstRunUsesTheDefaultDocumentAndMarksNothing)
{
    Host h;
    EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (t4atest::defaultDocument()));
    EXPECT_EQ (g_daw_indexes[0] + g_daw_indexes[1] + g_daw_indexes[2], 0);
    expectFlags (false, false, false);
}

TEST_F (HostTest, RestoresThisVersionWithItsSlotModes)
{
    storeState (documentWithModes (3, 0, 7));
    Host h;

    EXPECT_EQ (h.getCtlStore().getControlOfSlot (9, 1, 1).getProperty (Tags::name).toString(), "Stored");
    EXPECT_EQ (g_daw_indexes[0], 3);
    EXPECT_EQ (g_daw_indexes[1], 0);
    EXPECT_EQ (g_daw_indexes[2], 7);
    expectFlags (true, false, true);
}

// The program starts reading its settings file on a worker before the framework is up;
// the restore takes that read, and only a read of its own settings file.
TEST_F (HostTest, TheRestoreTakesTheDocumentReadAheadOfIt)
{
    storeState (documentWithModes (3, 0, 7));
    const auto elsewhere = folder.file ("elsewhere.conf");
    StoredDocumentPrefetch::start (elsewhere);
    {
        Host h;
        EXPECT_EQ (g_daw_indexes[0], 3);
        expectFlags (true, false, true);
    }
    const auto notTaken = StoredDocumentPrefetch::take (elsewhere);
    ASSERT_TRUE (notTaken.has_value()) << "a read of another file is left alone";
    EXPECT_FALSE (notTaken->readable);

    t4atest::resetProcessWideState();
    StoredDocumentPrefetch::start (settingsFile());
    Host h;
    EXPECT_EQ (h.getCtlStore().getControlOfSlot (9, 1, 1).getProperty (Tags::name).toString(), "Stored");
    EXPECT_EQ (g_daw_indexes[2], 7);
    EXPECT_TRUE (h.getImpl().fileHoldsDocument()) << "restored unchanged, so not written again at exit";
    EXPECT_FALSE (StoredDocumentPrefetch::take (settingsFile()).has_value()) << "taken by the restore";
}

// The read ahead also builds the factory defaults where the restore will use them, so a
// first start does not build them on the message thread; where it will not, it builds none.
TEST_F (HostTest, TheReadAheadBuildsTheDefaultsOnlyWhereTheRestoreUsesThem)
{
    const struct
    {
        const char* what;
        std::optional<juce::String> state; // nothing: no settings file
        bool defaults;
    } cases[] = {
        { "no settings file", std::nullopt, true },
        { "another version", documentWithModes (3, 0, 7, "0.31"), true },
        { "this version", documentWithModes (3, 0, 7), false },
        { "unreadable (its backup is tried first)", juce::String ("not xml <<<"), false },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (settingsFile().deleteFile());
        if (c.state.has_value())
            storeState (*c.state);
        StoredDocumentPrefetch::start (settingsFile());
        const auto read = StoredDocumentPrefetch::take (settingsFile());
        ASSERT_TRUE (read.has_value()) << c.what;
        EXPECT_EQ (read->defaults.isValid(), c.defaults) << c.what;
        if (c.defaults)
            EXPECT_TRUE (read->defaults.isEquivalentTo (t4atest::defaultDocument())) << c.what;
    }

    // A first start through the read ahead.
    ASSERT_TRUE (settingsFile().deleteFile());
    StoredDocumentPrefetch::start (settingsFile());
    Host h;
    EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (t4atest::defaultDocument()));
    EXPECT_FALSE (StoredDocumentPrefetch::take (settingsFile()).has_value()) << "taken by the restore";
}

// The first unit of a stored document, read on its own ahead of the rest as far as the
// editor shows it (the controls of the DAW mode that stands for each slot's): only where
// the whole document, once read and completed, holds that same part.
TEST_F (HostTest, TheFirstUnitIsReadAheadOnlyWhereTheWholeDocumentHoldsItAsRead)
{
    // The first unit whole and the second begun are all it looks at.
    const auto firstUnits = [] (const std::function<void (juce::ValueTree&)>& change)
    {
        auto tree = t4atest::defaultDocumentCopy().getState();
        while (tree.getNumChildren() > 2)
            tree.removeChild (2, nullptr);
        tree.getChild (1).removeAllChildren (nullptr);
        change (tree);
        return tree;
    };
    const auto shownPartOf = [] (const juce::ValueTree& unit)
    {
        auto part = unit.createCopy();
        for (auto slot : part)
            for (int j = 0; j < slot.getNumChildren(); ++j)
                if (base1 (j) != CtlStore::modeOfControls (slot.getProperty (Tags::current, 0)))
                    slot.getChild (j).removeAllChildren (nullptr);
        return part;
    };
    const auto unchanged = [] (juce::ValueTree&) {};
    const auto mode = [] (juce::ValueTree& d, int slot, int modeId) { return d.getChild (0).getChild (slot).getChild (base0 (modeId)); };
    const auto comment = [mode] (const char* text)
    {
        return [mode, text] (juce::ValueTree& d)
        {
            mode (d, 0, CtlMode::cubase).getChild (3).setProperty (Tags::name, juce::String ("COMMENT") + text, nullptr);
        };
    };
    const struct
    {
        const char* what;
        std::function<void (juce::ValueTree&)> change;
        bool ahead;
        bool singleLine = false;
        const char* comment = nullptr; // written in place of a control's name "COMMENT..."
    } cases[] = {
        { "complete, this version", unchanged, true },
        { "written on one line, as the settings are", unchanged, true, true },
        { "slots with their own DAWs", [] (juce::ValueTree& d) {
              d.getChild (0).getChild (1).setProperty (Tags::current, (int) CtlMode::cubase, nullptr);
              d.getChild (0).getChild (2).setProperty (Tags::current, numModes, nullptr);
          }, true, true },
        { "another version", [] (juce::ValueTree& d) { d.setProperty (Tags::version, "0.31", nullptr); }, false },
        { "another unit edited", [] (juce::ValueTree& d) { d.setProperty (Tags::current, 2, nullptr); }, false },
        { "a slot's DAW out of range", [] (juce::ValueTree& d) { d.getChild (0).getChild (1).setProperty (Tags::current, numModes + 1, nullptr); }, false },
        { "a mode it shows lacks a control", [mode] (juce::ValueTree& d) { mode (d, 2, CtlMode::bitwig).removeChild (9, nullptr); }, false },
        { "a mode it does not show lacks a control", [mode] (juce::ValueTree& d) { mode (d, 2, CtlMode::live).removeChild (9, nullptr); }, true },
        { "a mode it does not show lacks its protocol", [mode] (juce::ValueTree& d) { mode (d, 1, CtlMode::live).removeProperty (Tags::ptcl, nullptr); }, false },
        { "a comment in a mode it does not show", comment ("1"), true, true, "<!-- a note -->" },
        { "a mode's end in a comment in a mode it does not show", comment ("2"), false, true, "<!-- </mode> -->" },
        { "something before the first unit", [] (juce::ValueTree& d) { d.addChild (juce::ValueTree ("note"), 0, nullptr); }, false },
        { "a unit element inside the first unit", [mode] (juce::ValueTree& d) { mode (d, 0, CtlMode::bitwig).getChild (0).appendChild (juce::ValueTree (Tags::model), nullptr); }, false },
        { "one unit only", [] (juce::ValueTree& d) { d.removeChild (1, nullptr); }, false },
    };
    for (const auto& c : cases)
    {
        const auto tree = firstUnits (c.change);
        auto text = c.singleLine ? documentToXml (tree, XmlLayout::singleLine) : tree.toXmlString().toStdString();
        if (c.comment != nullptr)
        {
            const auto name = text.find ("name=\"COMMENT");
            const auto controlEnd = text.find ("/>", name) + 2;
            text.insert (controlEnd, c.comment);
        }
        const auto unit = readFirstUnit (text);
        EXPECT_EQ (unit.isValid(), c.ahead) << c.what;
        if (unit.isValid())
        {
            EXPECT_EQ (unit.getNumChildren(), 1) << c.what;
            EXPECT_TRUE (unit.getChild (0).isEquivalentTo (shownPartOf (tree.getChild (0)))) << c.what;
        }
    }
    EXPECT_FALSE (readFirstUnit ("<store ver=\"0.32\"><model").isValid()) << "not XML";
}

// The text comes in pieces of any length: a unit's start cut by a piece's end is found
// once the next piece comes, and the first unit's end is never taken for the second's.
TEST_F (HostTest, TheSecondUnitsStartIsFoundWhereverThePiecesEnd)
{
    const std::string text = "<store ver=\"0.32\"><model id=\"1\"><slot/></model><model id=\"2\"/></store>";
    const auto secondStart = text.find ("<model", text.find ("<model") + 1);
    const auto whole = secondStart + std::string_view ("<model").size();
    const auto prefix = [&text] (size_t length) { return std::string_view (text).substr (0, length); };
    for (size_t cut = 0; cut <= text.size(); ++cut)
    {
        SecondUnitWatch watch;
        EXPECT_EQ (watch (prefix (cut)), cut >= whole) << "the first piece ends at " << cut;
        if (cut < whole)
            EXPECT_TRUE (watch (text)) << "the first piece ends at " << cut;
    }
    SecondUnitWatch byteByByte;
    size_t seen = 0;
    while (seen < text.size() && ! byteByByte (prefix (seen)))
        ++seen;
    EXPECT_EQ (seen, whole);
}

// Read ahead, the first unit is the document the editor shows while the rest is read:
// nothing waiting for the whole document runs, and the settings file is not written.
TEST_F (HostTest, TheFirstUnitReadAheadStandsInUntilTheWholeDocumentIsRestored)
{
    storeState (documentWithModes (3, 0, 7));
    juce::MemoryBlock stored;
    ASSERT_TRUE (settingsFile().loadFileAsData (stored));
    StoredDocumentPrefetch::start (settingsFile(), StoredDocumentPrefetch::FirstUnit::ahead);
    Host h;
    auto& impl = h.getImpl();
    ASSERT_TRUE (impl.isRestoring());
    EXPECT_EQ (h.getCurrentMap().getNumChildren(), 1);
    EXPECT_EQ (h.getCtlStore().getControlOfSlot (9, 1, 1).getProperty (Tags::name).toString(), "Stored");
    EXPECT_EQ (g_daw_indexes[2], 7);
    expectFlags (true, false, true);

    int waited = 0;
    impl.whenRestored ([&waited] { ++waited; });
    EXPECT_EQ (waited, 0);
    EXPECT_TRUE (impl.saveSettings()) << "the file holds the whole document";
    EXPECT_FALSE (impl.writeState ("<store/>"));
    juce::MemoryBlock after;
    ASSERT_TRUE (settingsFile().loadFileAsData (after));
    EXPECT_TRUE (after == stored) << "the settings file was written while restoring";

    impl.finishRestore();
    EXPECT_FALSE (impl.isRestoring());
    EXPECT_EQ (waited, 1);
    EXPECT_EQ (h.getCurrentMap().getNumChildren(), MyConf::numModels);
    EXPECT_EQ (h.getCtlStore().getControlOfSlot (9, 1, 1).getProperty (Tags::name).toString(), "Stored");
    EXPECT_TRUE (impl.fileHoldsDocument());
    expectFlags (true, false, true);
    impl.whenRestored ([&waited] { ++waited; });
    EXPECT_EQ (waited, 2) << "once restored, at once";
}

// A file whose first unit reads but whose rest does not: the restore then does what it
// does with any unreadable file, and nothing from the first unit stays behind.
TEST_F (HostTest, WhenTheRestOfTheStoredDocumentIsUnreadableTheRestoreFallsBackAsUsual)
{
    const auto whole = documentWithModes (3, 0, 7);
    storeState (whole.substring (0, whole.length() - 300));
    StoredDocumentPrefetch::start (settingsFile(), StoredDocumentPrefetch::FirstUnit::ahead);
    Host h;
    auto& impl = h.getImpl();
    ASSERT_TRUE (impl.isRestoring());
    EXPECT_EQ (g_daw_indexes[0], 3);

    impl.finishRestore();
    EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (t4atest::defaultDocument()));
    EXPECT_EQ (impl.takeStartupNotice(), SettingsText::unreadableWithoutBackup);
    EXPECT_EQ (g_daw_indexes[0] + g_daw_indexes[2], 0);
    expectFlags (false, false, false);
}

TEST_F (HostTest, UnusableStoredStatesLeaveTheDefaultDocument)
{
    const std::vector<std::pair<const char*, juce::String>> cases {
        { "older version", documentWithModes (3, 0, 7, "0.31") },
        { "not XML", "this is not xml <<<" },
        { "another application's XML", "<playlist><song title=\"x\"/></playlist>" },
        { "empty", "" },
    };
    for (const auto& [what, state] : cases)
    {
        t4atest::resetProcessWideState();
        storeState (state);
        Host h;
        EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (t4atest::defaultDocument())) << what;
        expectFlags (false, false, false);
        EXPECT_EQ (g_daw_indexes[0] + g_daw_indexes[2], 0) << what;
    }
}

TEST_F (HostTest, ATruncatedStoredDocumentIsCompleted)
{
    auto store = t4atest::defaultDocumentCopy();
    auto root = store.getState();
    root.removeChild (7, nullptr);                                    // the last unit
    root.getChild (0).getChild (1).getChild (4).removeChild (250, nullptr); // a control of live, slot 2
    root.getChild (0).getChild (1).setProperty (Tags::current, CtlMode::live, nullptr);
    storeState (root.toXmlString());

    Host h;
    auto live = h.getCtlStore().getControlOfSlot (252, 2, 1);
    ASSERT_TRUE (live.isValid());
    EXPECT_EQ ((int) live.getProperty (Tags::cid), 252);
    EXPECT_EQ ((int) h.getCurrentMap().getChild (7).getProperty (Tags::pid), 0x818);
    expectFlags (false, true, false);

    // Edits now land in the document.
    h.getCtlStore().getControlOfSlot (5, 1, 8).setProperty (Tags::name, "Edited", nullptr);
    EXPECT_EQ (h.getCurrentMap().getChild (7).getChild (0).getChild (0).getChild (4).getProperty (Tags::name).toString(), "Edited");
}

TEST_F (HostTest, SavedSettingsComeBackInTheNextRun)
{
    {
        Host h;
        auto store = h.getCtlStore();
        store.getSlot (1, 1).setProperty (Tags::current, CtlMode::reaper, nullptr);
        store.getControlOfSlot (20, 1, 1).setProperty (Tags::name, "Next run", nullptr);
        ASSERT_TRUE (h.saveSettings());
    }
    EXPECT_TRUE (folder.file ("T4A.conf").existsAsFile());

    t4atest::resetProcessWideState();
    Host next;
    EXPECT_EQ (next.getCtlStore().getControlOfSlot (20, 1, 1).getProperty (Tags::name).toString(), "Next run");
    EXPECT_EQ (g_daw_indexes[0], CtlMode::reaper);
    expectFlags (true, false, false);
}

#if ! JUCE_WINDOWS
TEST_F (HostTest, AFullDiskNeverDamagesTheSettingsFile)
{
    {
        Host h;
        ASSERT_TRUE (h.saveSettings());
    }
    const auto file = folder.file ("T4A.conf");
    const auto goodSize = file.getSize();

    // In a child process whose files may not grow past a few bytes (the disk is "full").
    const auto childWithFullDisk = [&] {
            std::signal (SIGXFSZ, SIG_IGN);
            rlimit limit { 4096, 4096 };
            setrlimit (RLIMIT_FSIZE, &limit);
            Host h;
            h.getCtlStore().getControlOfSlot (1, 1, 1).setProperty (Tags::name, "Lost", nullptr);
            std::exit (h.saveSettings() ? 1 : 0);
    };
    EXPECT_EXIT (childWithFullDisk(), ::testing::ExitedWithCode (0), "");

    EXPECT_EQ (file.getSize(), goodSize);
    Host again;
    EXPECT_TRUE (again.getCurrentMap().isEquivalentTo (t4atest::defaultDocument()));
    EXPECT_EQ (folder.getFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
}
#endif

TEST_F (HostTest, AccessorsOfUnitsAndSlots)
{
    Host h;
    EXPECT_FALSE (h.getImpl().getTreeBySlot (0).isValid());
    EXPECT_FALSE (h.getImpl().getTreeBySlot (4).isValid());
    EXPECT_EQ (h.getImpl().getTreeBySlot (2), h.getCurrentMap().getChild (0).getChild (1));

    g_pid = 0x814; // the fourth unit
    EXPECT_EQ (h.getImpl().getTreeBySlot (3), h.getCurrentMap().getChild (3).getChild (2));

    h.setSlotIndex (2);
    EXPECT_EQ (h.getCurrSlotIndex(), 2);
    h.setSlotIndex (1, 5);
    EXPECT_EQ ((int) h.getCurrentMap().getChild (4).getProperty (Tags::current), 1);
    h.getCurrentMap().getChild (4).getChild (2).setProperty (Tags::current, CtlMode::luna, nullptr);
    EXPECT_EQ ((int) h.getCtlModeOfSlot (3, 5), CtlMode::luna);
    EXPECT_FALSE (h.getCtlModeOfSlot (4, 5).isValid());
    h.setSlotIndex (1, 9); // no such unit: nothing happens

    h.setCurrentOutputDevice ("T4-A 2");
    EXPECT_EQ (h.getCurrentOutputDevice(), "T4-A 2");
}

TEST_F (HostTest, UsedFunctionsOfTheCurrentSlot)
{
    Host h;
    auto store = h.getCtlStore();
    store.getSlot (1, 1).setProperty (Tags::current, CtlMode::cubase, nullptr);
    for (const auto& control : store.getSlot (1, 1).getChild (CtlMode::cubase - 1))
        clearProps (control);
    auto a = store.getControlOfSlot (3, 1, 1), b = store.getControlOfSlot (70, 1, 1);
    for (auto* node : { &a, &b })
        node->setProperty (Tags::vtype, "func", nullptr);
    a.setProperty (Tags::name, "Save", nullptr);
    b.setProperty (Tags::name, "  Save ", nullptr);

    h.updGroupForUsedFuncs();
    EXPECT_EQ (g_usedFuncStrings.joinIntoString ("|"), "Play|Stop|Record|Rewind|Fast Forward|Loop|Save|Save");

    // No DAW on the slot: the list stays as it was.
    store.getSlot (1, 1).setProperty (Tags::current, 0, nullptr);
    g_usedFuncStrings.clear();
    h.updGroupForUsedFuncs();
    EXPECT_TRUE (g_usedFuncStrings.isEmpty());
}

// Mapping files through the host: round trip, bad files, repaired files and safe writing.

#include "link/Host.h"
#include "link/HostState.h"
#include "link/MappingFile.h"
#include "link/Settings.h"
#include "support/DefaultDocument.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
 #include <sys/resource.h> // a full disk is a file-size limit of a child process
#endif
#include <csignal>

using namespace NsT4a;

namespace
{
// These tests save, damage and load mapping files through a Host or writeMappingFile, and compare
// the resulting document tree with a copy or with the default document. A load either replaces the
// document and raises the global bChged flags, or fails with a reason and leaves both as they
// were. Each test gets its own temporary folder, which also holds the settings, so tests share no
// files. Process state is reset on both sides because the settings folder and the flags are
// global.
class MappingFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t4atest::resetProcessWideState();
        Settings::setFolderForTesting (folder.file ("settings"));
    }

    void TearDown() override
    {
        // The temporary folder belongs to the fixture and goes away with it after this method, so
        // the global setting must stop pointing into it first.
        Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
        t4atest::resetProcessWideState();
    }

    /** Edits of every kind in several units, slots and modes. */
    static void editEverything (const CtlStore& store)
    {
        store.getSlot (1, 1).setProperty (Tags::current, CtlMode::cubase, nullptr);
        store.getSlot (3, 4).setProperty (Tags::current, CtlMode::proTools, nullptr);
        store.getSlot (2, 8).setProperty (Tags::daw3, 1, nullptr);

        auto hotkey = store.getControlOfSlot (60, 1, 1);
        hotkey.setProperty (Tags::vtype, "hotkey", nullptr);
        hotkey.setProperty (Tags::cmd2, true, nullptr);
        hotkey.setProperty (Tags::key2, 27, nullptr);
        hotkey.setProperty (Tags::keyname2, "X", nullptr);
        // The ampersand, quotes and angle brackets have to be escaped in XML, so this name shows
        // whether writing and reading agree on it.
        hotkey.setProperty (Tags::name, "Cut & \"paste\" <all>", nullptr);
        hotkey.setProperty (Tags::diyNameQ, 1, nullptr);

        auto midi = store.getControlOfSlot (200, 3, 4);
        midi.setProperty (Tags::vtype, "midi", nullptr);
        midi.setProperty (Tags::type, "program", nullptr);
        // Channel 16 and value 127 are the top of their MIDI ranges.
        midi.setProperty (Tags::chan, 16, nullptr);
        midi.setProperty (Tags::msgValue, 127, nullptr);
        midi.setProperty (Tags::rota, 2, nullptr);

        store.getControlOfSlot (7, 2, 8).setProperty (Tags::lockedBy, 15, nullptr);
        // Children count from 0 while ids count from 1, so child 3 is unit 4. The mode is picked
        // by index here, whatever mode the slot has as its current one.
        auto hui = store.getState().getChild (3).getChild (2).getChild (CtlMode::proTools - 1).getChild (30);
        hui.setProperty (Tags::vtype, "hui", nullptr);
        hui.setProperty (Tags::v1, 14, nullptr);
        hui.setProperty (Tags::v2, 0x43, nullptr);
        auto mouse = store.getControlOfSlot (99, 1, 2);
        mouse.setProperty (Tags::vtype, "mouse", nullptr);
        mouse.setProperty (Tags::keyname, "Wheel Down", nullptr);
    }

    t4atest::TempFolder folder;
};
} // namespace

TEST_F (MappingFiles, RoundTripKeepsEveryPropertyAndTheSelectedUnit)
{
    Host h;
    editEverything (h.getCtlStore());
    // A ValueTree shares its data when copied, so only createCopy keeps this snapshot apart from
    // the reset and the load below.
    const auto saved = h.getCurrentMap().createCopy();
    const auto file = folder.file ("all.rivo");
    ASSERT_TRUE (h.saveCurrentMapping (file).wasOk());

    // Change the document and select unit 5 before loading.
    h.getCtlStore().reset();
    // Loading keeps the unit selected in the program rather than the one stored in the file, so 5
    // must still be there afterwards.
    h.getCurrentMap().setProperty (Tags::current, 5, nullptr);

    const auto result = h.openFile (file);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ ((int) h.getCurrentMap().getProperty (Tags::current), 5);
    // The selected unit is the one property meant to differ. Putting the saved value back lets a
    // single comparison cover the whole tree.
    h.getCurrentMap().setProperty (Tags::current, saved.getProperty (Tags::current), nullptr);
    EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (saved));
    EXPECT_TRUE (bChged[0] && bChged[1] && bChged[2]);
}

TEST_F (MappingFiles, BadFilesChangeNothing)
{
    // Half of a valid document starts as proper XML and then breaks off, so the parser fails late
    // rather than at the first character.
    const auto truncated = [] {
        auto text = t4atest::defaultDocument().toXmlString();
        return text.substring (0, text.length() / 2);
    }();
    // The bytes follow a fixed formula, 11, 48, 85 and so on, so each run writes the same junk.
    juce::MemoryBlock junk;
    for (int i = 0; i < 4096; ++i)
        junk.append (std::array<char, 1> { (char) (i * 37 + 11) }.data(), 1);

    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> write;
        // Only the start of the message is compared. Reasons that end in an open bracket are
        // followed by the parser's own detail, which the test leaves free.
        const char* reason;
    };
    const std::vector<Case> cases {
        { "empty file", [] (const juce::File& f) { f.create(); }, "the file is empty" },
        { "binary junk", [&] (const juce::File& f) { f.replaceWithData (junk.getData(), junk.getSize()); }, "it is not well-formed XML (" },
        { "XML of another application", [] (const juce::File& f) { f.replaceWithText ("<?xml version=\"1.0\"?><playlist><song/></playlist>"); },
          "its root element is <playlist>, not <store>" },
        { "truncated XML", [&] (const juce::File& f) { f.replaceWithText (truncated); }, "it is not well-formed XML (" },
        { "a store inside something else", [] (const juce::File& f) { f.replaceWithText ("<project><store ver=\"0.32\"/></project>"); },
          "its root element is <project>, not <store>" },
        { "missing file", [] (const juce::File&) {}, "there is no such file" },
    };

    Host h;
    // Edits made before the loads tell an untouched document from one that was reset to defaults.
    // They leave the bChged flags false, which the loop relies on.
    h.getCtlStore().getControlOfSlot (3, 1, 1).setProperty (Tags::name, "Keep me", nullptr);
    h.getCurrentMap().setProperty (Tags::current, 2, nullptr);
    const auto before = h.getCurrentMap().createCopy();

    for (const auto& c : cases)
    {
        // The description doubles as the file name, so "empty file" becomes "empty_file.rivo". The
        // names must differ, or the missing file case would find a file left by an earlier one.
        const auto file = folder.file (juce::String (c.what).replaceCharacter (' ', '_') + ".rivo");
        c.write (file);
        const auto result = h.openFile (file);
        EXPECT_TRUE (result.failed()) << c.what;
        EXPECT_TRUE (result.getErrorMessage().startsWith (juce::String ("Could not load mapping data: ") + c.reason))
            << c.what << ": " << result.getErrorMessage();
        EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (before)) << c.what;
        EXPECT_FALSE (bChged[0] || bChged[1] || bChged[2]) << c.what;
    }
}

TEST_F (MappingFiles, IncompleteOrOddFilesLoadCompleted)
{
    auto store = t4atest::defaultDocumentCopy();
    auto root = store.getState();
    // Removing child 3 shifts only the units after it, so the indexes 0 and 1 used below still
    // mean units 1 and 2.
    root.removeChild (3, nullptr);                                             // unit 4
    root.getChild (0).getChild (0).getChild (1).removeAllChildren (nullptr);  // cubase's controls, slot 1
    root.getChild (1).getChild (2).getChild (0).getChild (10).setProperty (Tags::value, "not a number", nullptr);
    root.getChild (1).getChild (2).getChild (0).getChild (11).setProperty (Tags::value, "99999999999999999999", nullptr);
    root.getChild (1).getChild (2).getChild (0).getChild (12).setProperty (Tags::chan, -123456789, nullptr);
    const auto file = folder.file ("partial.rivo");
    ASSERT_TRUE (writeMappingFile (root, file).wasOk());

    Host h;
    RepairReport repairs;
    ASSERT_TRUE (h.openFile (file, repairs).wasOk());
    // The missing unit counts as one model, and its own controls are not added to the control
    // count. The 252 are those of the emptied cubase mode alone.
    EXPECT_EQ (repairs.models, 1);
    EXPECT_EQ (repairs.controls, 252);
    EXPECT_TRUE (repairs.anything());

    const auto doc = h.getCurrentMap();
    // The unit is put back in its old place, child 3, and not appended at the end.
    EXPECT_EQ ((int) doc.getChild (3).getProperty (Tags::id), 4);
    EXPECT_TRUE (doc.getChild (0).getChild (0).getChild (1).getChild (251).isEquivalentTo (
        t4atest::defaultDocument().getChild (0).getChild (0).getChild (1).getChild (251)));
    // Odd values are kept as the file has them and read without harm.
    EXPECT_EQ (doc.getChild (1).getChild (2).getChild (0).getChild (10).getProperty (Tags::value).toString(), "not a number");
    // juce::var turns text without leading digits into 0, so code that reads this value as a
    // number gets 0 while the text itself stays.
    EXPECT_EQ ((int) doc.getChild (1).getChild (2).getChild (0).getChild (10).getProperty (Tags::value), 0);
}

TEST_F (MappingFiles, AnUnwritablePlaceFailsWithTheWriteText)
{
    Host h;
    // A plain file stands where the path needs a folder, so the mapping file cannot be created,
    // whatever rights the user has.
    const auto notAFolder = folder.file ("plain-file");
    notAFolder.replaceWithText ("x");
    const auto result = h.saveCurrentMapping (notAFolder.getChildFile ("map.rivo"));
    EXPECT_EQ (result.getErrorMessage(), "Failed to write mapping file");
}

#if ! JUCE_WINDOWS
TEST_F (MappingFiles, AFullDiskKeepsThePreviousFile)
{
    const auto file = folder.file ("previous.rivo");
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<store ver=\"0.32\"/>\n");
    const auto previous = file.loadFileAsString();

    const auto childWithFullDisk = [&] {
            // The default action of this signal ends the process as soon as a write passes the
            // limit. Ignored, the write returns an error instead, which writeMappingFile can
            // report.
            std::signal (SIGXFSZ, SIG_IGN);
            // Both the soft and the hard limit are 65536 bytes. The test relies on the default
            // document being larger than that when written.
            rlimit limit { 65536, 65536 };
            setrlimit (RLIMIT_FSIZE, &limit);
            const auto result = writeMappingFile (t4atest::defaultDocument(), file);
            // EXPECT_EXIT needs the statement to end the process, so the outcome travels back as
            // the exit code: 0 for the expected text, 1 for anything else.
            std::exit (result.getErrorMessage() == "Failed to write mapping file" ? 0 : 1);
    };
    // The statement runs in a child process, so the size limit and the ignored signal never reach
    // the tests that follow.
    EXPECT_EXIT (childWithFullDisk(), ::testing::ExitedWithCode (0), "");

    EXPECT_EQ (file.loadFileAsString(), previous);
    // Only files directly in the folder count, so a settings subfolder would not disturb the 1,
    // which is previous.rivo itself.
    EXPECT_EQ (folder.getFolder().getNumberOfChildFiles (juce::File::findFiles), 1); // no temporary left
}
#endif

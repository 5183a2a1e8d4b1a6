// Writing the document behind the user's back after each edit, the backup of the
// previous good settings file, and falling back to it when the file cannot be read.

#include "link/Autosaver.h"
#include "link/Host.h"
#include "link/MappingFile.h"
#include "link/Settings.h"
#include "model/Tags.h"
#include "support/DefaultDocument.h"
#include "support/OwnSettingsTest.h"
#include "support/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace NsT4a;

namespace
{
class Autosaving : public t4atest::OwnSettingsTest
{
protected:
    /** The name of control 3 of unit 1, slot 1 in a stored settings file ("" when none). */
    static juce::String storedName (const juce::File& file)
    {
        juce::PropertiesFile stored (file, Settings::storageOptions());
        juce::ValueTree document;
        if (parseMappingDocument (stored.getValue (Settings::stateKey.toString()), document).failed())
            return {};
        return CtlStore (document).getControlOfSlot (3, 1, 1).getProperty (Tags::name).toString();
    }

    /** Runs the message loop until the condition holds (false if it never does). */
    static bool runUntil (const std::function<bool()>& condition, int maxMs = 20000)
    {
        for (int waited = 0; waited < maxMs && ! condition(); waited += 20)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return condition();
    }

    static void rename (Host& h, const char* name)
    {
        h.getCtlStore().getControlOfSlot (3, 1, 1).setProperty (Tags::name, name, nullptr);
    }

};
} // namespace

TEST_F (Autosaving, EachEditIsWrittenAndThePreviousGoodFileKept)
{
    Host h;
    Autosaver saver (h.getImpl());

    // Nothing edited: nothing written.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (Autosaver::defaultQuietMs + 500);
    EXPECT_FALSE (settingsFile().exists());

    // Written, and known to be: the exit save has nothing left to do.
    const auto written = [&h] { return h.getImpl().fileHoldsDocument(); };
    rename (h, "First");
    ASSERT_TRUE (runUntil (written));
    EXPECT_EQ (storedName (settingsFile()), "First");
    EXPECT_FALSE (Settings().getBackupFile().exists()) << "no good file was replaced";

    rename (h, "Second");
    ASSERT_TRUE (runUntil (written));
    EXPECT_EQ (storedName (settingsFile()), "Second");
    EXPECT_EQ (storedName (Settings().getBackupFile()), "First");
}

TEST_F (Autosaving, AnUnreadableSettingsFileGivesWayToItsBackup)
{
    {
        Host h;
        rename (h, "Older");
        ASSERT_TRUE (h.saveSettings());
        rename (h, "Newer");
        ASSERT_TRUE (h.saveSettings());
    }
    ASSERT_EQ (storedName (Settings().getBackupFile()), "Older");
    ASSERT_TRUE (settingsFile().replaceWithText ("damaged by a crash"));

    {
        Host h;
        EXPECT_EQ (h.getCtlStore().getControlOfSlot (3, 1, 1).getProperty (Tags::name).toString(), "Older");
        EXPECT_TRUE (h.getImpl().takeStartupNotice().contains ("backup")) << "the user is told";
        ASSERT_TRUE (h.saveSettings()) << "the restored mapping is written back";
        EXPECT_EQ (storedName (Settings().getBackupFile()), "Older") << "a damaged file never becomes the backup";
    }
    EXPECT_EQ (storedName (settingsFile()), "Older");

    // No usable backup either: the defaults, and the user is told.
    ASSERT_TRUE (settingsFile().replaceWithText ("damaged"));
    ASSERT_TRUE (Settings().getBackupFile().replaceWithText ("damaged too"));
    Host h;
    EXPECT_TRUE (h.getCurrentMap().isEquivalentTo (t4atest::defaultDocument()));
    EXPECT_EQ (h.getImpl().takeStartupNotice(), SettingsText::unreadableWithoutBackup);
}

#pragma once

#include "ProcessState.h"
#include "TempFolder.h"
#include "link/Settings.h"

#include <gtest/gtest.h>

namespace t4atest
{
/** A test whose hosts keep their settings in a folder of the test's own, with the
    process-wide state put back before and after. */
class OwnSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetProcessWideState();
        NsT4a::Settings::setFolderForTesting (folder.getFolder());
    }

    void TearDown() override
    {
        NsT4a::Settings::setFolderForTesting (sessionSettingsFolder());
        resetProcessWideState();
    }

    static juce::File settingsFile() { return NsT4a::Settings().getSettingsFile(); }

    TempFolder folder;
};
} // namespace t4atest

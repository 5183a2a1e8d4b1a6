// Test runner: the tests run on a JUCE message thread, as the program does. The same
// file makes both test programs; the UI tests' build defines T4A_UI_TESTS.

#include "link/Settings.h"
#include "link/platform/HugePages.h"
#include "support/ProcessState.h"
#include "support/VirtualMidi.h"

#if T4A_UI_TESTS
 #include "app/DisplayPreparation.h"
 #include "support/ui/ViewState.h"
#endif

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // Tests build many full documents; as in the program, their heap gets huge pages.
    useHugePagesForTheHeap();
    testing::InitGoogleTest (&argc, argv);
    GTEST_FLAG_SET (death_test_style, "threadsafe");
#if T4A_UI_TESTS
    prepareDisplayForWindows();
    t4atest::setViewStateReset (&t4atest::resetViewState);
#endif
    juce::ScopedJuceInitialiser_GUI juce;

    // No test ever touches the user's real settings file.
    NsT4a::Settings::setFolderForTesting (t4atest::sessionSettingsFolder());
    // Every test reaches MIDI through in-process ports owned by simulated units.
    t4atest::useVirtualMidi();

    const auto result = RUN_ALL_TESTS();
    t4atest::sessionSettingsFolder().deleteRecursively();
    return result;
}

// The upgrader's port-name helpers, over port lists of the virtual backend.

#include "firmware/DeviceHelpers.h"
#include "firmware/product/UpgraderSwitches.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

using vexa::DeviceHelpers;

namespace
{
// Checks how MIDI port names are filtered, counted, renamed and matched to product numbers. Most
// tests install a list of virtual ports through ScopedPortNames, which must stay in scope while
// the helpers read it, and then compare the filtered lists or positions. Some helpers also depend
// on program-wide switches such as blhostQ and bTest_fwug, so these are reset before and after
// each test. If the virtual backend cannot be used, the assertion in SetUp keeps the test body
// from running against real ports.
class DeviceHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (t4atest::useVirtualMidi());
        vexa::resetUpgraderSwitches();
    }
    void TearDown() override { vexa::resetUpgraderSwitches(); }
};

juce::StringArray list (std::initializer_list<const char*> names)
{
    juce::StringArray result;
    for (const auto* name : names)
        result.add (name);
    return result;
}
} // namespace

TEST_F (DeviceHelpersTest, ValidDeviceNameInItsThreeModes)
{
    // The first two flags choose the mode: first clear means upgrade-port mode whatever the others
    // hold, first set with second clear means target mode, and both set means all-ports mode. The
    // third flag matters in target mode, where it rejects a name with nothing after a blank:
    // "T4-A" passes without it and fails with it, while "T4-A 1" passes both ways.
    struct Case { const char* name; bool first, second, third, valid; };
    const std::vector<Case> cases {
        // upgrade-port mode
        { "Vexa firmware upgrade 1", false, false, false, true },
        { "VEXA FIRMWARE UPGRADE", false, true, true, true },
        { "T4-A 1", false, false, false, false },
        { "VEXA T4 Midi", false, false, false, false },
        // target mode
        { "Microsoft GS Wavetable Synth", true, false, false, false },
        { "vexa Firmware Upgrade 2", true, false, true, false },
        { "MIDIOUT2 (T4-A)", true, false, true, true },
        { "MIDIOUT2 (T4-A)", true, false, false, false },
        { "midiin3 (T4-A)", true, false, true, true },
        { "T4-A 1", true, false, false, true },
        { "T4-A 1", true, false, true, true },
        { "T4-A", true, false, false, true },
        { "T4-A", true, false, true, false },
        { "T4-A ", true, false, true, false }, // a blank with nothing after it
        // all-ports mode
        { "Microsoft MIDI Mapper", true, true, false, false },
        { "Vexa firmware upgrade 1", true, true, false, true },
        { "T4-A", true, true, true, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DeviceHelpers::validDeviceName (c.name, c.first, c.second, c.third), c.valid)
            << c.name << " " << c.first << c.second << c.third;
}

TEST_F (DeviceHelpersTest, UpgradePortTestModeAcceptsVexaMidiPortsOnlyOutsideAutoMode)
{
    // The blanks around the name are part of the check: the same text must be accepted once the
    // test switch is on.
    EXPECT_FALSE (vexa::check_device_with_step3_logic ("  VEXA T4 Midi  "));
    vexa::bTest_fwug = true;
    EXPECT_TRUE (vexa::check_device_with_step3_logic ("  VEXA T4 Midi  "));
    EXPECT_FALSE (vexa::check_device_with_step3_logic ("T4-A 1"));
    // Auto mode overrides the test switch, which is still on, while a real upgrade port stays
    // accepted.
    bAuto = true;
    EXPECT_FALSE (vexa::check_device_with_step3_logic ("  VEXA T4 Midi  "));
    EXPECT_TRUE (vexa::check_device_with_step3_logic ("Vexa firmware upgrade"));
}

TEST_F (DeviceHelpersTest, ListsDropDuplicatesBlanksAndInvalidNamesInSystemOrder)
{
    const t4atest::ScopedPortNames ports (list ({ "T4-A 1", "Microsoft GS Wavetable Synth", "  ", "T4-A 1", "",
                                                  "Vexa firmware upgrade 3", "t4-a 1", "T4-B2" }));

    // Duplicates are dropped by exact text, so "t4-a 1" stays beside "T4-A 1", and the first
    // occurrence sets the position.
    EXPECT_EQ (DeviceHelpers::getDeviceNames0 (true, true, true),
               list ({ "T4-A 1", "Vexa firmware upgrade 3", "t4-a 1", "T4-B2" }));
    // Same filter as above, but upgrade ports are given their shared display name.
    EXPECT_EQ (DeviceHelpers::getDeviceNames (true, true, true),
               list ({ "T4-A 1", "Vexa firmware upgrade manager", "t4-a 1", "T4-B2" }));

    // Target mode: the bootloader switch decides about names without a blank.
    EXPECT_EQ (DeviceHelpers::getDeviceNames0 (true, true, false), list ({ "T4-A 1", "t4-a 1", "T4-B2" }));
    vexa::blhostQ = true;
    EXPECT_EQ (DeviceHelpers::getDeviceNames0 (true, true, false), list ({ "T4-A 1", "t4-a 1" }));

    // Upgrade-port mode.
    EXPECT_EQ (DeviceHelpers::getDeviceNames0 (false, false, false), list ({ "Vexa firmware upgrade 3" }));

    // Target mode with the third flag clear, and all-ports mode.
    EXPECT_EQ (DeviceHelpers::getIapDeviceNames (true, true), list ({ "T4-A 1", "t4-a 1", "T4-B2" }));
    EXPECT_EQ (DeviceHelpers::getIapDeviceNames (false, false),
               list ({ "T4-A 1", "Vexa firmware upgrade 3", "t4-a 1", "T4-B2" }));
}

TEST_F (DeviceHelpersTest, OutputAndInputListsAreReadSeparately)
{
    // Not const, because setListed changes it: the first port is then listed on one side and the
    // second port on the other.
    t4atest::ScopedPortNames ports (list ({ "T4-A 1", "T4-A 2" }));
    ports.setListed (0, true, false);
    ports.setListed (1, false, true);

    EXPECT_EQ (DeviceHelpers::getDeviceNames0 (true, true, true), list ({ "T4-A 1" }));
    EXPECT_EQ (DeviceHelpers::getDeviceNames0 (false, true, true), list ({ "T4-A 2" }));
    EXPECT_EQ (vexa::numberForDevice ("T4-A", true), 1);
    // Positions are counted within one side's list, so the second port has index 0 there and -1 on
    // the side that lacks it.
    EXPECT_EQ (vexa::indexForFirstDevice ("T4-A 2", false), 0);
    EXPECT_EQ (vexa::indexForFirstDevice ("T4-A 2", true), -1);
}

TEST_F (DeviceHelpersTest, UpgradePortsAreShownUnderOneNameAndMappedBackToTheFirst)
{
    const juce::String manager ("Vexa firmware upgrade manager");
    EXPECT_EQ (DeviceHelpers::convFwug ("VEXA FIRMWARE UPGRADE port 2"), manager);
    EXPECT_EQ (DeviceHelpers::convFwug ("T4-A 1"), "T4-A 1");

    // Must run before the ports below are installed; with no upgrade port to map back to, the
    // result is empty rather than the display name.
    EXPECT_EQ (DeviceHelpers::convFwugMan (manager), "") << "no upgrade port connected";

    const t4atest::ScopedPortNames ports (list ({ "T4-A 1", "Vexa firmware upgrade 7", "Vexa firmware upgrade 8" }));
    EXPECT_EQ (DeviceHelpers::convFwugMan (manager), "Vexa firmware upgrade 7");
    EXPECT_EQ (DeviceHelpers::convFwugMan ("T4-A 1"), "T4-A 1");
    EXPECT_EQ (DeviceHelpers::convFwugMan ("Not connected"), "Not connected");
}

TEST_F (DeviceHelpersTest, CountsAndPositions)
{
    const t4atest::ScopedPortNames ports (list ({ "Microsoft GS", "T4-A", "T4-A 1", "T4-A 2", "T4-A 1", "T4-B2",
                                                  "T4-B3 1", "T4-B3 2" }));

    EXPECT_EQ (vexa::numberForDevice ("T4-A", true), 4);     // raw list, duplicates included
    EXPECT_EQ (vexa::numberForDevice ("t4-a", true), 0);     // case-sensitive
    // The filtered list is "T4-A", "T4-A 1", "T4-A 2", "T4-B2", "T4-B3 1", "T4-B3 2", which puts
    // "T4-A 2" at 2 and the first name starting with "T4-B" at 3. numberForDevice above counts in
    // the raw list, so its numbers cannot be used as positions here.
    EXPECT_EQ (vexa::indexForFirstDevice ("T4-A 2", true), 2); // Microsoft and the duplicate dropped
    EXPECT_EQ (vexa::indexForFirstDevice ("T4-B", true), 3);
    EXPECT_EQ (vexa::indexForFirstDevice ("T4-C", true), -1);

    EXPECT_EQ (vexa::cntPureTargets (2055), 2); // "T4-A" and "T4-A 1", not "T4-A 2"
    EXPECT_EQ (vexa::cntPureTargets (2067), 0); // "T4-B2" reads as port 2
    EXPECT_EQ (vexa::cntPureTargets (2068), 1);
    // Three names begin with "T4-B", but a longer product name does not count for this product.
    EXPECT_EQ (vexa::cntPureTargets (2056), 0);
}

TEST_F (DeviceHelpersTest, FirstTargetNameByPid)
{
    const auto names = list ({ "Microsoft GS", "T4-B3 1", "T4-A 2", "T4-A 1" });
    // The order of the list decides, not the port number: "T4-A 2" stands before "T4-A 1" and
    // wins.
    EXPECT_EQ (vexa::firstTargetNameByPid (2055, names), "T4-A 2");
    EXPECT_EQ (vexa::firstTargetNameByPid (2068, names), "T4-B3 1");
    EXPECT_EQ (vexa::firstTargetNameByPid (2056, names), "");
}

TEST_F (DeviceHelpersTest, NotFoundTextAndMainVersion)
{
    EXPECT_EQ (vexa::jstrTarDevcNotFound (2055), "The target device of \"T4-A\" is not found!");
    EXPECT_EQ (vexa::jstrTarDevcNotFound (42), "The target device of \"Unknown\" is not found!");

    // The number comes from the digit just before the first dot, so "T4-A V2.13" gives 2 and not
    // the 4 of the product name. Without a dot, or without a digit in front of it, the result is
    // 0.
    const std::vector<std::pair<const char*, int>> versions {
        { "T4-A V2.13", 2 }, { "1.2.3", 1 }, { "v9.0 and 3.1", 9 }, { "no dot", 0 }, { ".5", 0 }, { "vx.1", 0 }, { "", 0 },
    };
    for (const auto& [name, version] : versions)
        EXPECT_EQ (vexa::getDevcMainVersion (name), version) << name;
}

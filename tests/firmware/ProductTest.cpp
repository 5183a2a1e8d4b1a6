// The product catalogue: recognition of a unit from its port name, model names,
// the per-product maps and the firmware file-name rule.

#include "firmware/product/Product.h"
#include "firmware/product/ProductMaps.h"
#include "firmware/product/UpgraderSwitches.h"
#include "model/UnitModels.h"

#include <gtest/gtest.h>

using vexa::Product;

namespace
{
// The switches are state of the whole process and decide which product tables are used. Resetting
// them on both sides keeps a test that changes one, even if it fails halfway, from affecting the
// others.
class ProductTest : public ::testing::Test
{
protected:
    void SetUp() override { vexa::resetUpgraderSwitches(); }
    void TearDown() override { vexa::resetUpgraderSwitches(); }
};
} // namespace

TEST_F (ProductTest, PidFromDeviceName)
{
    // 2055 is 0x807, and 2000 is the id for an unknown unit. "T4-B12" gives 2056 because what
    // follows the matched part is ignored, just like the port number in "T4-B1 4".
    const std::vector<std::pair<const char*, int>> cases {
        { "T4-A", 2055 },
        { "  t4 a V1.2  ", 2055 },  // trimmed, case ignored, any character between t4 and a
        { "T4-A 4", 2055 },
        { "T4-B", 2000 },           // the first extender needs its digit
        { "T4-B1", 2056 },
        { "T4-B1 4", 2056 },
        { "T4-B2", 2067 },
        { "T4-B3 2", 2068 },
        { "t4_b4", 2069 },
        { "T4-B5 1", 2070 },
        { "T4-B6", 2071 },
        { "T4-B7 3", 2072 },
        { "T4B2", 2000 },           // exactly one character between t4 and the letter
        { "T4-C", 2000 },
        { "Microsoft GS Wavetable Synth", 2000 },
        { "", 2000 },
        // The first matching pattern decides: the master unit first, the first extender last.
        { "T4-B2 T4-A", 2055 },
        { "T4-B1 T4-B3", 2068 },
        { "T4-B12", 2056 },
    };
    for (const auto& [name, pid] : cases)
        EXPECT_EQ (Product::pidFromDeviceName (name), pid) << name;
}

TEST_F (ProductTest, EveryUnitNameOfTheFamilyIsRecognisedWithThePortDigitRule)
{
    for (size_t i = 0; i < MyConf::pids.size(); ++i)
    {
        const juce::String name (MyConf::names[i]);
        // The second entry is the first extender, whose plain name lacks the digit it needs, so it
        // counts as unknown until the "1" is added below.
        const auto expected = i == 1 ? 2000 : MyConf::pids[i];
        EXPECT_EQ (Product::pidFromDeviceName (name), expected) << name;
        EXPECT_EQ (Product::pidFromDeviceName ((i == 1 ? name + "1" : name) + " 3"), MyConf::pids[i]) << name;
    }
}

TEST_F (ProductTest, Names)
{
    // The ids have a gap between 2056 and 2067; 2057 lies in it and has no name.
    const std::vector<std::pair<int, const char*>> cases {
        { 2000, "Unknown" }, { 2055, "T4-A" },  { 2056, "T4-B" },  { 2067, "T4-B2" }, { 2068, "T4-B3" },
        { 2069, "T4-B4" },   { 2070, "T4-B5" }, { 2071, "T4-B6" }, { 2072, "T4-B7" }, { 12345, "Unknown" },
        { 0, "Unknown" },    { 2057, "Unknown" },
    };
    for (const auto& [pid, name] : cases)
    {
        EXPECT_EQ (Product::getName (pid), name) << pid;
        EXPECT_EQ (Product (pid).getName(), name) << pid;
    }
}

TEST_F (ProductTest, AlternativeTablesKnowNoneOfTheFamily)
{
    vexa::g_forTargetDeviceQ = 1;
    EXPECT_EQ (Product::pidFromDeviceName ("T4-A"), 2000);
    EXPECT_EQ (Product::pidFromDeviceName ("T4-B3 2"), 2000);
    EXPECT_EQ (Product::getName (2055), "Unknown");

    // The switch works on the next call, so results are not kept from one lookup to another.
    vexa::g_forTargetDeviceQ = 0;
    EXPECT_EQ (Product::pidFromDeviceName ("T4-A"), 2055);
}

TEST_F (ProductTest, ValueSemantics)
{
    // A product made without an id is the unknown one and compares equal to the plain number 2000.
    const Product none;
    EXPECT_TRUE (none.isUnknown());
    EXPECT_FALSE (none.isValid());
    EXPECT_EQ (none, 2000);

    // 0x813 is 2067, the second extender.
    Product p (0x813);
    EXPECT_TRUE (p.isValid());
    EXPECT_FALSE (p.isUnknown());
    EXPECT_EQ (static_cast<Product::PID> (p), Product::t4b2);

    p = Product::t4a;
    EXPECT_EQ (p, 2055);
    EXPECT_NE (p, 2056);

    // An id outside the catalogue converts back to the unknown id.
    EXPECT_EQ (static_cast<Product::PID> (Product (12345)), Product::unknown);
    // Validity only rules out the unknown id; it does not say that the catalogue knows the
    // product.
    EXPECT_FALSE (Product::validPID (2000));
    EXPECT_TRUE (Product::validPID (12345));
}

TEST_F (ProductTest, PerProductMaps)
{
    struct Case { int pid; bool blhost; int upgradeId; int queryId; };
    // The columns vary independently: the further extenders use 2056 for both upgrade and query,
    // while 2073 and 2078 keep their own upgrade id but are queried as 2058.
    const std::vector<Case> cases {
        { 2055, true, 2055, 2055 }, { 2056, true, 2056, 2056 }, { 2067, true, 2056, 2056 },
        { 2070, true, 2056, 2056 }, { 2072, true, 2056, 2056 }, { 2054, true, 2054, 2054 },
        { 2058, true, 2058, 2058 }, { 2073, true, 2073, 2058 }, { 2078, true, 2078, 2058 },
        { 2059, false, 2059, 2059 }, { 2066, false, 2066, 2066 }, { 2079, false, 2079, 2079 },
        { 2000, false, 2000, 2000 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (vexa::blhostP (c.pid), c.blhost) << c.pid;
        EXPECT_EQ (vexa::pid2Upgpid (c.pid), c.upgradeId) << c.pid;
        EXPECT_EQ (vexa::pid2QueryPid (c.pid), c.queryId) << c.pid;
    }
    for (const auto pid : MyConf::pids)
        EXPECT_FALSE (vexa::specialPidQ (pid)) << pid;
}

TEST_F (ProductTest, FirmwareFileNames)
{
    struct Case { const char* name; int pid; bool valid; };
    // The master needs t4_a somewhere in the name, the extenders share t4_b; case is ignored, but
    // a hyphen does not replace the underscore. A product without a rule, such as 1234, accepts
    // any name, even an empty one.
    const std::vector<Case> cases {
        { "t4_a_v1_02", 2055, true },  { "rivo_t4_a_1", 2055, true }, { "t4_b_v1_02", 2055, false },
        { "t4_b_v1_02", 2056, true },  { "t4_b_v1_02", 2070, true },  { "t4_a_v1_02", 2056, false },
        { "t4_a_v1_02", 2072, false }, { "T4_B_V2", 2068, true },     { "t4-b-v2", 2068, false },
        { "anything", 1234, true },    { "", 1234, true },            { "", 2055, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vexa::isValidFmwName (c.name, c.pid), c.valid) << c.name << " for " << c.pid;
}

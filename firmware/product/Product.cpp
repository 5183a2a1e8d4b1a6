#include "firmware/product/Product.h"

#include "firmware/product/UpgraderSwitches.h"
#include "model/UnitModels.h"

#include <array>
#include <vector>

namespace vexa
{
namespace
{
constexpr const char* unknownName = "Unknown";

struct PortPattern
{
    const char* pattern; // wildcard, matched case-insensitively against the lower-cased, trimmed name
    int pid;
};

// Port-name patterns of the general table, tried in this order; the first match
// decides. The first extender is only recognised with its digit, and after the
// numbered extenders.
constexpr std::array<PortPattern, 8> generalPatterns { {
    { "*t4?a*", Product::t4a },
    { "*t4?b2*", Product::t4b2 },
    { "*t4?b3*", Product::t4b3 },
    { "*t4?b4*", Product::t4b4 },
    { "*t4?b5*", Product::t4b5 },
    { "*t4?b6*", Product::t4b6 },
    { "*t4?b7*", Product::t4b7 },
    { "*t4?b1*", Product::t4b },
} };

// The alternative tables serve other product lines only; none of them is
// catalogued in this build, so with the switch set every lookup is unknown.
constexpr std::array<PortPattern, 0> alternativePatterns {};

bool useAlternativeTables() noexcept { return g_forTargetDeviceQ == 1; }

// Products of other lines that tests catalogue; none in the program itself.
struct OtherLineRow
{
    int pid;
    juce::String name, pattern;
};

std::vector<OtherLineRow>& otherLines()
{
    static std::vector<OtherLineRow> rows;
    return rows;
}

const OtherLineRow* otherLine (int pid)
{
    for (const auto& row : otherLines())
        if (row.pid == pid)
            return &row;
    return nullptr;
}

template <std::size_t N>
int firstMatch (const std::array<PortPattern, N>& table, const juce::String& name)
{
    for (const auto& row : table)
        if (name.matchesWildcard (row.pattern, true))
            return row.pid;
    return Product::unknown;
}
} // namespace

Product::operator PID() const noexcept
{
    return NsT4a::modelIndexForPid (id) >= 0 || otherLine (id) != nullptr ? static_cast<PID> (id) : unknown;
}

juce::String Product::getName (int pid)
{
    if (! useAlternativeTables())
    {
        if (const auto index = NsT4a::modelIndexForPid (pid); index >= 0)
            return MyConf::names[(std::size_t) index];
        if (const auto* row = otherLine (pid))
            return row->name;
    }
    return unknownName;
}

Product Product::pidFromDeviceName (const juce::String& portName)
{
    const auto name = portName.toLowerCase().trim();
    if (useAlternativeTables())
        return firstMatch (alternativePatterns, name);
    if (const auto pid = firstMatch (generalPatterns, name); pid != unknown)
        return pid;
    for (const auto& row : otherLines())
        if (name.matchesWildcard (row.pattern, true))
            return row.pid;
    return unknown;
}

void Product::addOtherLineForTesting (int pid, const juce::String& name, const juce::String& portPattern)
{
    otherLines().push_back ({ pid, name, portPattern });
}

void Product::removeOtherLinesForTesting() { otherLines().clear(); }
} // namespace vexa

#include "firmware/product/ProductMaps.h"

#include "firmware/product/Product.h"
#include "model/Indexes.h"
#include "model/UnitModels.h"

#include <array>

namespace vexa
{
namespace
{
// Every extender takes the first extender's firmware and upgrade identity.
int extenderToFirst (int pid) noexcept { return NsT4a::inRangeOfSubPidP (pid) ? (int) Product::t4b : pid; }

struct FirmwareNameRule
{
    int pid;
    const char* pattern; // wildcard, case ignored
};

// Firmware file-name patterns by product; a product may have several rows.
// All extenders take the first extender's files.
constexpr std::array<FirmwareNameRule, 8> firmwareNameRules { {
    { Product::t4a, "*t4_a_*" },
    { Product::t4b, "*t4_b_*" },
    { Product::t4b2, "*t4_b_*" },
    { Product::t4b3, "*t4_b_*" },
    { Product::t4b4, "*t4_b_*" },
    { Product::t4b5, "*t4_b_*" },
    { Product::t4b6, "*t4_b_*" },
    { Product::t4b7, "*t4_b_*" },
} };
} // namespace

bool blhostP (int pid) noexcept
{
    return NsT4a::inRange (pid, 2054, 2058) || NsT4a::inRange (pid, 2067, 2078);
}

int pid2Upgpid (int pid) noexcept { return extenderToFirst (pid); }

int pid2QueryPid (int pid) noexcept
{
    if (pid == 2058 || NsT4a::inRange (pid, 2073, 2078))
        return 2058;
    return extenderToFirst (pid);
}

bool specialPidQ (int) noexcept { return false; }

bool isValidFmwName (const juce::String& fileName, int pid)
{
    bool hasRule = false;
    for (const auto& rule : firmwareNameRules)
        if (rule.pid == pid)
        {
            hasRule = true;
            if (fileName.matchesWildcard (rule.pattern, true))
                return true;
        }
    return ! hasRule;
}
} // namespace vexa

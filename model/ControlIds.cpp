#include "ControlIds.h"

#include "Indexes.h"

#include <algorithm>

namespace NsT4a
{
const CidFamily* cidFamilyOf (int cid) noexcept
{
    for (const auto& family : cidFamilies)
        if (inRange (cid, family.first, family.last))
            return &family;
    return nullptr;
}

static bool cidIsOfKind (int cid, int kind) noexcept
{
    const auto* family = cidFamilyOf (cid);
    return family != nullptr && family->kind == kind;
}

bool controlIsLcdButton (int cid) noexcept { return inRange (cid, 1, numLcdButtons); }
bool controlIsKnob (int cid) noexcept { return cidIsOfKind (cid, CtlType::knob); }
bool controlIsFader (int cid) noexcept { return cidIsOfKind (cid, CtlType::fader); }
bool controlIsButton (int cid) noexcept { return ! controlIsKnob (cid) && ! controlIsFader (cid); }
bool controlIsJogWhl (int cid) noexcept { return cid == CidJogWhl; }
std::array<int, numKnobLayers> lcdColumnCids (int cid) noexcept
{
    constexpr int blockSize = numLcdButtons / numKnobLayers;
    std::array<int, numKnobLayers> column {};
    for (int j = 0; j < numKnobLayers; ++j)
        column[(size_t) j] = (cid - 1) % blockSize + blockSize * j + 1;
    return column;
}

bool controlIsMon1To8 (int cid) noexcept { return inRange (cid, mon1Cids[0], CidMon8); }
bool controlIsKno1To8 (int cid) noexcept { return inRange (cid, knob1Cids[0], CidKno8); }

CtlType ctlTypeForCid (int cid) noexcept
{
    if (controlIsKnob (cid))
        return CtlType (CtlType::knob);
    if (controlIsFader (cid))
        return CtlType (CtlType::fader);
    return CtlType (CtlType::button);
}

int cid2aid (int cid) noexcept
{
    const auto* family = cidFamilyOf (cid);
    if (family == nullptr || family->aidOffset == noAid)
        return -1;
    return cid + family->aidOffset;
}

bool controlIsHuiConstButton (int cid, const CtlMode& slotMode) noexcept
{
    return ! slotMode.isMack()
        && std::find (cidOfLcdBtnsWhichCantChg.begin(), cidOfLcdBtnsWhichCantChg.end(), cid)
               != cidOfLcdBtnsWhichCantChg.end();
}
} // namespace NsT4a

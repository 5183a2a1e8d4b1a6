/*
 * Answers questions about a control id: its kind, its device index and its name for the user. The
 * knob and fader tests and the index conversion look up the id's row in the family table, while
 * the LCD, jog wheel and first-layer tests compare ids directly. Display names come from a second
 * table inside their own function, so a change to the id layout has to be made in both.
 */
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
// Jog wheel, pedals, touch sensors and the runs without a control therefore count as buttons too.
bool controlIsButton (int cid) noexcept { return ! controlIsKnob (cid) && ! controlIsFader (cid); }
bool controlIsJogWhl (int cid) noexcept { return cid == CidJogWhl; }
std::array<int, numKnobLayers> lcdColumnCids (int cid) noexcept
{
    constexpr int blockSize = numLcdButtons / numKnobLayers;
    std::array<int, numKnobLayers> column {};
    // For cid 18 the place within its block is 17 % 16 = 1, which gives 2, 18, 34, 50 and 66. The
    // cid is not checked and has to be an LCD button's.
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
    // Most rows subtract 1, so 116 gives 115. The push buttons from 189 subtract 83 and give 106
    // to 113, indexes left free by the cids without a control from 107 on.
    return cid + family->aidOffset;
}

bool controlIsHuiConstButton (int cid, const CtlMode& slotMode) noexcept
{
    // Mode 0 counts as Mackie, so a slot without a DAW has no fixed buttons.
    return ! slotMode.isMack()
        && std::find (cidOfLcdBtnsWhichCantChg.begin(), cidOfLcdBtnsWhichCantChg.end(), cid)
               != cidOfLcdBtnsWhichCantChg.end();
}

juce::String controlDisplayName (int cid)
{
    // Runs of cids named after their controls, numbered from 1 within the run.
    struct Run { int first, last; const char* name; int layer; };
    static constexpr Run runs[] {
        { 1, 80, "LCD", 0 },          { 93, 98, "Transport", 0 },    { 99, 106, "Rec", 0 },
        { 116, 123, "Knob", 0 },      { 124, 124, "Jog wheel", 0 },  { 125, 126, "Pedal", 0 },
        { 127, 134, "Touch", 0 },     { 135, 135, "Master touch", 0 }, { 136, 143, "Fader", 0 },
        { 144, 144, "Master fader", 0 }, { 165, 172, "Solo", 0 },    { 173, 180, "Mute", 0 },
        { 181, 188, "Select", 0 },    { 189, 196, "Knob push", 0 },  { 197, 204, "Knob", 2 },
        { 205, 212, "Knob push", 3 }, { 213, 220, "Knob", 3 },       { 221, 228, "Knob push", 4 },
        { 229, 236, "Knob", 4 },      { 237, 244, "Knob push", 5 },  { 245, 252, "Knob", 5 },
    };
    for (const auto& run : runs)
        if (cid >= run.first && cid <= run.last)
        {
            juce::String name (run.name);
            if (run.first == 125)
                return name + (cid == 125 ? " A" : " B");
            if (run.first != run.last)
                name << " " << (cid - run.first + 1);
            // Layer 0 adds no suffix: cid 214 gives "Knob 2 layer 3", but cid 117 just "Knob 2".
            if (run.layer > 0)
                name << " layer " << run.layer;
            return name;
        }
    // Reached by the cids without a control, such as 81, and by ints outside 1..252.
    return "Control " + juce::String (cid);
}
} // namespace NsT4a

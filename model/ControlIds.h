#pragma once
// Control ids (cids 1..252) of the surface: the families they form, the tests
// on them and their index in the unit's own record table (the device index).

#include "CtlMode.h"
#include "CtlType.h"

#include <array>

namespace NsT4a
{
inline constexpr int CidRec8 = 106;  // last channel record-arm button
inline constexpr int CidKno8 = 123;  // last knob of knob layer 1
inline constexpr int CidJogWhl = 124;
inline constexpr int CidSele8 = 188; // last channel select button
inline constexpr int CidMon8 = 196;  // last knob push button of layers 1 and 2

inline constexpr int numLcdButtons = 80;
inline constexpr int numKnobLayers = 5;

/** First knob cid of each knob layer. */
inline constexpr std::array<int, numKnobLayers> knob1Cids { 116, 197, 213, 229, 245 };
/** First knob push-button cid of each knob layer (layers 1 and 2 share theirs). */
inline constexpr std::array<int, numKnobLayers> mon1Cids { 189, 189, 205, 221, 237 };

/** LCD buttons whose function is fixed in the HUI mode. */
inline constexpr std::array<int, 3> cidOfLcdBtnsWhichCantChg { 2, 11, 12 };

/** Marks a cid family whose cids have no device index. */
inline constexpr int noAid = -1000;

/** One row of the cid map: a run of cids of one kind and how their device index follows. */
struct CidFamily
{
    int first, last;
    int kind;      // CtlType id
    int aidOffset; // device index = cid + aidOffset, or noAid
    const char* role;
};

/** The whole cid space, in cid order. */
inline constexpr std::array<CidFamily, 20> cidFamilies { {
    {   1,  80, CtlType::button, -1,    "LCD buttons" },
    {  81,  92, CtlType::button, noAid, "no control" },
    {  93,  98, CtlType::button, -1,    "transport buttons" },
    {  99, 106, CtlType::button, -1,    "channel buttons 1-8 (record arm)" },
    { 107, 115, CtlType::button, noAid, "no control" },
    { 116, 123, CtlType::knob,   -1,    "knobs 1-8 of layer 1" },
    { 124, 124, CtlType::button, -1,    "jog wheel" },
    { 125, 126, CtlType::button, -1,    "pedal inputs A and B" },
    { 127, 135, CtlType::button, -1,    "fader touch sensors 1-8 and master" },
    { 136, 144, CtlType::fader,  -1,    "faders 1-8 and master" },
    { 145, 164, CtlType::button, noAid, "no control" },
    { 165, 188, CtlType::button, -1,    "channel buttons solo, mute, select" },
    { 189, 196, CtlType::button, -83,   "knob push buttons of layers 1 and 2" },
    { 197, 204, CtlType::knob,   -1,    "knobs of layer 2" },
    { 205, 212, CtlType::button, -1,    "knob push buttons of layer 3" },
    { 213, 220, CtlType::knob,   -1,    "knobs of layer 3" },
    { 221, 228, CtlType::button, -1,    "knob push buttons of layer 4" },
    { 229, 236, CtlType::knob,   -1,    "knobs of layer 4" },
    { 237, 244, CtlType::button, -1,    "knob push buttons of layer 5" },
    { 245, 252, CtlType::knob,   -1,    "knobs of layer 5" },
} };

/** The family row of a cid, or nullptr outside 1..252. */
const CidFamily* cidFamilyOf (int cid) noexcept;

bool controlIsLcdButton (int cid) noexcept;
bool controlIsKnob (int cid) noexcept;
bool controlIsFader (int cid) noexcept;
/** Neither a knob nor a fader: also true for ints outside 1..252. */
bool controlIsButton (int cid) noexcept;
bool controlIsJogWhl (int cid) noexcept;
bool controlIsMon1To8 (int cid) noexcept;
bool controlIsKno1To8 (int cid) noexcept;

/** CtlType::knob, CtlType::fader or CtlType::button, tested in that order. */
CtlType ctlTypeForCid (int cid) noexcept;

/** Device index (0..251) of a cid, or -1 for cids without a control and ints outside 1..252. */
int cid2aid (int cid) noexcept;

/** The LCD buttons at the same place in each of the five blocks of sixteen as LCD button cid
    (the buttons a lock links), block 1 first. */
std::array<int, numKnobLayers> lcdColumnCids (int cid) noexcept;

/** True when the slot's DAW mode is not a Mackie mode and cid is one of the fixed HUI LCD buttons. */
bool controlIsHuiConstButton (int cid, const CtlMode& slotMode) noexcept;

/** How the editor names a control to the user ("LCD 18", "Knob 3", "Fader 1", "Knob 2 layer 4"). */
juce::String controlDisplayName (int cid);
} // namespace NsT4a

#pragma once
// The DAW function catalogue: for each Mackie Control DAW the name of the
// function behind every note number, and for the HUI mode (Pro Tools) the
// button functions with their zone/port pairs plus the fader and knob
// functions. Read-only.

#include <juce_core/juce_core.h>

#include <array>

namespace NsT4a
{
/** Entry n: the name of the function behind Mackie note n / HUI button index n; "" = none.
    Every entry is at most maxFuncNameBytes long (the unit's tables hold 40-byte, zero-ended entries). */
using FuncNameTable = std::array<const char*, 128>;
inline constexpr int maxFuncNameBytes = 39;

/** The 18 function tables by mode id - 1 (nuendo shares cubase's table, pro-tools is PtBtnFunc). */
const std::array<const FuncNameTable*, 18>& DAWs();

/** The Mackie tables, one per DAW (cbFuncs serves cubase and nuendo). */
const FuncNameTable& bitwigNotes();
const FuncNameTable& cbFuncs();
const FuncNameTable& logicNotes();
const FuncNameTable& abletonLiveNotes();
const FuncNameTable& reaperNotes();
const FuncNameTable& reasonNotes();
const FuncNameTable& studioOneNotes();
const FuncNameTable& flFuncs();
const FuncNameTable& sonarNotes();
const FuncNameTable& dpFuncs();
const FuncNameTable& samplitudeNotes();
const FuncNameTable& hrFuncs();
const FuncNameTable& auditionNotes();
const FuncNameTable& tkFuncs();
const FuncNameTable& abFuncs();
const FuncNameTable& lnFuncs();

/** A HUI zone and port; (-1, -1) = none. */
struct HuiPair
{
    int zone;
    int port;
};

inline constexpr int numHuiButtonFuncs = 123;
inline constexpr int numHuiFaderFuncs = 9;
inline constexpr int numHuiKnobFuncs = 8;

/** HUI button functions 0..122; 123..127 "". */
extern const FuncNameTable PtBtnFunc;
/** Zone and port of each HUI button function 0..122; 123..127 (-1, -1). */
extern const std::array<HuiPair, 128> PtBtnValuePair;
/** HUI fader functions "Volume 1" .. "Volume 8", "VolumeM". */
extern const std::array<const char*, numHuiFaderFuncs> PtFadFunc;
/** HUI knob functions "Pan 1" .. "Pan 8". */
extern const std::array<const char*, numHuiKnobFuncs> PtKnoFunc;
/** The port values offered for a user-defined HUI button. */
extern const std::array<int, 11> PtBtnV2;

namespace Defa
{
/** How many functions the HUI lists offer for a control kind (CtlType id); 1 for Mackie modes and other kinds. */
int getNumOfFuncs (int modeId, int ctlKindId);

/** The trimmed function name, or "".
    Mackie modes: nibbleOrKind is a MIDI status nibble and only notes (9) are named.
    Pro Tools: nibbleOrKind is a CtlType id; button function 0 gives "". */
juce::String getNamedFuncForMidi (int modeId, int nibbleOrKind, int funcNumber, int unused = 0);

/** The untrimmed function name, or "". Pro Tools looks up by control kind (button 0 is "(blank)");
    Mackie modes ignore the kind. */
juce::String getFuncName (int modeId, int ctlKindId, int funcNumber);
} // namespace Defa

/** The HUI function index for a stored val1/val2 pair: val2 itself when val1 >= 32 (a fader or
    knob value), else the first button index 0..122 whose zone/port pair matches, else -1. */
int v1v2toFnIndex (int first, int second);

/** The name of a user-defined HUI button, "#ZZPP" in hex. */
juce::String v1v2toPtDiyFnName (int zone, int port);
} // namespace NsT4a

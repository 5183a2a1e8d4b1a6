#pragma once
// The factory mapping as the units' own record tables: per DAW, 252 records of
// seven bytes indexed by device index (cid2aid), built from the listings.

#include "ControlIds.h"
#include "Indexes.h"
#include "RecordFormat.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace NsT4a
{
using RecordTable = std::array<Record, numCids>;

/** The default record table of each mode id 1..18 (position = mode id - 1; nuendo shares cubase's). */
const std::array<const RecordTable*, numModes>& daws0();

/** Default label of an LCD button 17..80 whose default is a hotkey, at (mode id - 1) * 64 + (cid - 17). */
const std::array<juce::String, numModes * 64>& defaHotkeyNameOfMode();

/** The default hotkey label of an LCD button (cid 17..80) in a mode, or an empty text. */
juce::String defaHotkeyLabel (int modeId, int cid);

/** Fixed labels of the HUI constant buttons, cids 2, 11 and 12 (cidOfLcdBtnsWhichCantChg). */
inline constexpr std::array<const char*, 3> initConstHuiName { "Plug-in*", "Insert*", "V-Select *" };

/** Problems found while building the tables from the listings (empty when they are sound). */
const juce::StringArray& defaultTableProblems();
} // namespace NsT4a

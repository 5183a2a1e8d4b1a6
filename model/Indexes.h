#pragma once
// Index conventions shared by the whole editor: 1-based ids (units, slots,
// modes, cids) and 0-based indexes, with inclusive range tests.

namespace NsT4a
{
/** First id of every 1-based numbering (unit 1 is the master unit). */
inline constexpr int defaBase = 1;

/** Highest DAW mode id and highest control id. */
inline constexpr int numModes = 18;
inline constexpr int numCids = 252;

/** A 0-based index as a 1-based id. */
constexpr int base1 (int index) noexcept { return index + 1; }
/** A 1-based id as a 0-based index. */
constexpr int base0 (int id) noexcept { return id - 1; }

/** True when lo <= x <= hi. */
constexpr bool inRange (int x, int lo, int hi) noexcept { return lo <= x && x <= hi; }

constexpr bool checkCid (int cid) noexcept { return inRange (cid, 1, numCids); }
constexpr bool checkModeIndex (int mode) noexcept { return inRange (mode, 1, numModes); }
constexpr bool checkSlotID (int slotId) noexcept { return inRange (slotId, 1, 3); }
} // namespace NsT4a

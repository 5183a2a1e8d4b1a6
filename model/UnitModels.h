#pragma once
// The units of the T4 family that the editor maps, in the order of the models
// in the mapping document, and the slot numbering they share.

#include <array>
#include <cstddef>

namespace MyConf
{
/** Number of units (models) in the mapping document. */
inline constexpr int numModels = 8;

/** Product ids of the units; model id = position + 1. */
inline constexpr std::array<int, numModels> pids { 0x807, 0x808, 0x813, 0x814, 0x815, 0x816, 0x817, 0x818 };

/** Unit names, parallel to pids. */
inline constexpr std::array<const char*, numModels> names { "T4-A", "T4-B", "T4-B2", "T4-B3",
                                                            "T4-B4", "T4-B5", "T4-B6", "T4-B7" };

inline constexpr int baseSlotID = 1;
inline constexpr int maxSlotID = 3;
inline constexpr int defaSlotID = 1;
inline constexpr int baseSlotIndex = 0;
inline constexpr int defaSlotIndex = 0;
inline constexpr int numSlots = maxSlotID - baseSlotID + 1;

/** Control id that stands for "no control". */
inline constexpr int CidNil = 0;
} // namespace MyConf

namespace NsT4a
{
/** 0-based position of a product id in MyConf::pids, or -1. */
constexpr int modelIndexForPid (int pid) noexcept
{
    for (int i = 0; i < MyConf::numModels; ++i)
        if (MyConf::pids[(std::size_t) i] == pid)
            return i;
    return -1;
}

/** The master unit T4-A. */
constexpr bool inRangeOfMainPidP (int pid) noexcept { return modelIndexForPid (pid) == 0; }
/** The first extender T4-B. */
constexpr bool inRangeOfPid2P (int pid) noexcept { return modelIndexForPid (pid) == 1; }
/** The extenders T4-B2 .. T4-B7. */
constexpr bool inRangeOfPid34P (int pid) noexcept { return modelIndexForPid (pid) >= 2; }
/** Any extender. */
constexpr bool inRangeOfSubPidP (int pid) noexcept { return inRangeOfPid2P (pid) || inRangeOfPid34P (pid); }
/** Any unit of the family. */
constexpr bool inRangeOfTargetPidP (int pid) noexcept { return modelIndexForPid (pid) >= 0; }
} // namespace NsT4a

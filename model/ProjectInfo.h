#pragma once

namespace ProjectInfo
{
inline constexpr const char* projectName = "T4-A Rivo";
inline constexpr const char* versionString = "1.04";
/** Version text of the main window's title and the intro screen (fixed, not versionString). */
inline constexpr const char* titleVersion = "V1.00";
} // namespace ProjectInfo

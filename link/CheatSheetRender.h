#pragma once
// Draws a laid-out sheet (CheatSheet.h) with cairo: dark lines and text on white, so
// that it reads the same printed in black and white. One drawing routine, two targets:
// a PNG at 300 dots per inch (2480 x 3508 for A4) and a one-page A4 PDF.

#include "CheatSheet.h"

namespace NsT4a
{
/** The PNG's resolution. */
inline constexpr double sheetDotsPerInch = 300.0;
/** The PNG's size in pixels for an A4 page at that resolution. */
inline constexpr int sheetPixelWidth = 2480, sheetPixelHeight = 3508;

/** Writes the sheet as a PNG or a PDF, chosen by the file's extension (.png, .pdf);
    fails with a reason for any other extension or when the file cannot be written. */
juce::Result writeCheatSheet (const CheatSheet& sheet, const juce::File& file);
} // namespace NsT4a

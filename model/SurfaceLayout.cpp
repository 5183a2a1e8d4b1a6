/*
 * Works out the pixel rectangles promised by the header from column, row and block numbers. The
 * file-local helpers turn those numbers into left edges and margins; fractional positions are cut,
 * not rounded, to whole pixels. No state is kept, so a box depends on its arguments alone.
 */
#include "SurfaceLayout.h"

namespace NsT4a::SurfaceLayout
{
namespace
{
int truncated (double v) { return (int) v; }
int truncated (float v) { return (int) v; }

// Knob columns in double precision, then single.
float knobX (int i) { return (float) (3.0 + 40.0 * i + 12.0 * (1.0 + 2.1 * i)); }
constexpr float knobY = (float) (12.0 * 4.8);
// The 6 comes off after the cut: column 1 gives 80.2, then 80, then 74, the same left edge as the
// label and push box of knob 1.
int columnX (int column) { return truncated (15.0 + 65.2 * column) - 6; }
float faderX (int m) { return 14.0f + 40.0f * (float) m + 12.0f * 2.1f * (float) m; }
float pedalX (int n) { return 172.8f * (0.8f + (float) n) + 6.0f * (2.0f + 2.1f * (float) n); }

constexpr int topAreaHeight = 96 + 25; // the channel block starts below it
constexpr int faderTop = 326;
constexpr int pedalTop = 518;
constexpr int slotWidth = 112, slotGap = 24;

constexpr int blockWidth = 260, blockHeight = 168, blockPitch = 173;
constexpr int lcdWidth = 60, lcdHeight = 37, lcdPitchX = 64, lcdPitchY = 41;

// Three slots and two gaps take 384 pixels, so a section 594 wide starts its row at 105.
int slotRowX (int sectionWidth) { return (sectionWidth - (3 * slotWidth + 2 * slotGap)) / 2; }
/** The left margin of the two block columns. */
int blockMargin (int sectionWidth) { return (sectionWidth - 2 * blockWidth) / 3; }
} // namespace

Box knobLabelBox (int i) noexcept { return { truncated (knobX (i) - 6.0f), truncated (knobY - 25.0f), 52, 25 }; }
Box knobBox (int i) noexcept { return { truncated (knobX (i)), truncated (knobY), 40, 40 }; }
Box knobPushBox (int i) noexcept { return { truncated (knobX (i) - 6.0f), truncated (knobY + 42.0f), 52, 25 }; }

Box channelBox (int k) noexcept
{
    // Button 10 is column 2 of row 1, so its box starts at x 139, y 121 + 9 + 35 = 165.
    return { columnX (k % channelsPerRow), topAreaHeight + 9 + 35 * (k / channelsPerRow), 52, 32 };
}

Box layerButtonBox (int l) noexcept { return { columnX (l), topAreaHeight + 4 * 32 + 5 * 3 + 2 * 6, 52, 25 }; }

Box faderLabelBox (int m) noexcept { return { truncated (faderX (m) - 6.0f), faderTop - 25, 52, 25 }; }
Box faderBox (int m) noexcept { return { truncated (faderX (m)), faderTop, 40, 80 }; }
Box faderTouchBox (int m) noexcept { return { truncated (faderX (m) - 6.0f), faderTop + 82, 52, 25 }; }

Box pedalLabelBox (int n) noexcept { return { truncated (pedalX (n) - 57.0f), pedalTop, 54, 28 }; }
Box pedalBox (int n) noexcept { return { truncated (pedalX (n)), pedalTop, 54, 28 }; }

Box slotBox (int j, int sectionWidth) noexcept { return { slotRowX (sectionWidth) + (slotWidth + slotGap) * j, 2, slotWidth, 24 }; }
Box slotSendBox (int j, int sectionWidth) noexcept { return { slotRowX (sectionWidth) + (slotWidth + slotGap) * j + 115, 7, 13, 13 }; }
Box modeLabelBox (int sectionWidth) noexcept { return { truncated (slotRowX (sectionWidth) - 36.4 - 6.0), 2, 36, 26 }; }

Box lcdBlockFrame (int block, int sectionWidth) noexcept
{
    const int m = blockMargin (sectionWidth);
    // At width 568 the margin is 16, which puts the two columns at x 16 and 292.
    return { m + (block % 2) * (m + blockWidth), (block / 2) * blockPitch + 5, blockWidth, blockHeight };
}

Box lcdButtonBox (int index, int sectionWidth) noexcept
{
    const int m = blockMargin (sectionWidth);
    const int b = index / lcdButtonsPerBlock, j = index % lcdButtonsPerBlock;
    // Buttons start 4 pixels inside their frame, whose own top is 5, hence the 9. At width 568,
    // index 37 is button 5 of block 2: x = 16 + 64 + 4 = 84, y = 173 + 41 + 9 = 223.
    return { m + (b % 2) * (m + blockWidth) + (j % 4) * lcdPitchX + 4, (b / 2) * blockPitch + (j / 4) * lcdPitchY + 9, lcdWidth, lcdHeight };
}
} // namespace NsT4a::SurfaceLayout

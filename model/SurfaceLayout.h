#pragma once
// Where the surface view places each control of the unit, in the view's own pixels:
// the mixer section (knobs, channel buttons, faders, pedals, slot row) and the
// section of the 80 LCD buttons. The editor lays its controls out from here, and so
// does every other picture of the unit.

#include "ControlIds.h"

namespace NsT4a::SurfaceLayout
{
/** A rectangle in the surface view's pixels. */
struct Box
{
    int x = 0, y = 0, w = 0, h = 0;
    bool operator== (const Box& o) const noexcept { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

/** The area the editor gives the mixer section. */
inline constexpr int mixerWidth = 594, mixerHeight = 595;

inline constexpr int numKnobs = 8;
inline constexpr int numChannelButtons = 32;
inline constexpr int channelsPerRow = 8;
inline constexpr int numFaderColumns = 8;
inline constexpr int numPedals = 2;

/** The cids the mixer section's controls edit (the knobs of layer 1; the eighth fader column as fader 8). */
inline constexpr int firstKnobPushCid = 189;
inline constexpr int firstChannelRowCid = 99;    // the top row of channel buttons
inline constexpr int firstLowerChannelCid = 165; // the three rows below it
inline constexpr int firstFaderCid = 136;
inline constexpr int firstFaderTouchCid = 127;
inline constexpr int firstPedalCid = 125;
/** Cid of channel button k (0..31, rows of eight from the top). */
constexpr int channelCid (int k) noexcept { return k < channelsPerRow ? firstChannelRowCid + k : firstLowerChannelCid + (k - channelsPerRow); }

// The mixer section (i = column 0..7).
Box knobLabelBox (int i) noexcept;
Box knobBox (int i) noexcept;
Box knobPushBox (int i) noexcept;
Box channelBox (int k) noexcept;
Box layerButtonBox (int l) noexcept;
Box faderLabelBox (int m) noexcept;
Box faderBox (int m) noexcept;
Box faderTouchBox (int m) noexcept;
Box pedalLabelBox (int n) noexcept;
Box pedalBox (int n) noexcept;
/** The slot row centres itself in the section's width. */
Box slotBox (int j, int sectionWidth) noexcept;
Box slotSendBox (int j, int sectionWidth) noexcept;
Box modeLabelBox (int sectionWidth) noexcept;
/** The part beside the eighth fader column that the picture keeps covered. */
inline constexpr Box masterFaderArea { 522, 315, 57, 194 };

// The LCD buttons' section: five blocks of sixteen, two blocks a row.
inline constexpr int lcdButtonsPerBlock = 16;
inline constexpr int numLcdBlocks = numLcdButtons / lcdButtonsPerBlock;
/** The width of the LCD buttons' section in the editor at its own size. */
inline constexpr int lcdSectionWidth = 568;
/** The frame of LCD block b (0..4) in a section of the given width. */
Box lcdBlockFrame (int block, int sectionWidth) noexcept;
/** LCD button i (0..79, cid i + 1) in a section of the given width. */
Box lcdButtonBox (int index, int sectionWidth) noexcept;
} // namespace NsT4a::SurfaceLayout

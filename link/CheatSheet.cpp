/*
 * Lays out a one-page sheet of a slot's control assignments as lists of positioned texts and
 * shapes; nothing is painted here. layoutCheatSheet checks the unit, slot and DAW mode, then runs
 * the layout passes over one Builder, which appends to the caller's sheet and looks up the labels.
 * The mixer picture has a fixed scale, and its right and bottom edges decide the room left for the
 * knob list beside it and the LCD buttons below. Positions in the pictures come from SurfaceLayout
 * boxes, converted to page coordinates by a Placement.
 */
#include "CheatSheet.h"

#include "link/protocol/SysExEncoder.h"
#include "model/ControlIds.h"
#include "model/ControlText.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/SurfaceLayout.h"
#include "model/UnitModels.h"

namespace NsT4a
{
namespace
{
using Area = CheatSheet::Area;
using TextKind = CheatSheet::TextKind;
using ShapeKind = CheatSheet::ShapeKind;
namespace L = SurfaceLayout;

constexpr float margin = 28.0f;
constexpr float contentWidth = CheatSheet::pageWidth - 2 * margin;
// The title box ends at 22 + 24 = 46, which leaves 4 above the rule at 50 and 8 from there to the
// mixer at 58. Changing one of these means checking the others.
constexpr float titleTop = 22.0f, titleHeight = 24.0f, ruleY = 50.0f;
/** The mixer section is drawn at this scale from the page's top left. */
constexpr float mixerTop = 58.0f, mixerScale = 0.6f;
constexpr float gap = 10.0f;
constexpr int lcdLineWidth = 8;

/** The surface view's pixels placed on the page at an origin and a scale. */
struct Placement
{
    float x0, y0, scale;
    // With the mixer's origin (28, 58) and scale 0.6, a box at (100, 50) of 40 by 20 lands at (88,
    // 88) with a size of 24 by 12.
    Area operator() (const L::Box& b) const { return { x0 + scale * (float) b.x, y0 + scale * (float) b.y, scale * (float) b.w, scale * (float) b.h }; }
};

// Takes d off all four sides, so the area must be wider and higher than 2 * d or its size turns
// negative.
Area inset (Area a, float d) { return { a.x + d, a.y + d, a.w - 2 * d, a.h - 2 * d }; }

// Carries what the layout passes share: the sheet they append to and the one mode whose labels are
// shown. The sheet is held by reference and must outlive the builder.
class Builder
{
public:
    Builder (CheatSheet& s, const juce::ValueTree& modeNode, CtlMode mode)
        : sheet (s), node (modeNode), slotMode (mode) {}

    // The control id is what textsOf searches by. Captions and headings keep the default 0, so
    // they are not found under a control.
    void text (const juce::String& t, Area a, TextKind kind, float size, int cid = 0)
    {
        sheet.texts.push_back ({ t, a, kind, size, cid });
    }

    // A rule is passed as an area of zero height when horizontal and of zero width when vertical.
    void shape (Area a, ShapeKind kind, float lineWidth = 0.6f, float grey = 0.0f)
    {
        sheet.shapes.push_back ({ a, kind, lineWidth, grey });
    }

    /** What the editor writes on a control: its function, hotkey or MIDI name. */
    juce::String function (int cid) const
    {
        return labelTextOfControl (effectiveNodeInMode (node, cid), cid, slotMode);
    }

    /** A control drawn as a frame with its function written inside. */
    void control (int cid, Area a, ShapeKind kind, float size)
    {
        shape (a, kind);
        text (function (cid), inset (a, 1.0f), TextKind::control, size, cid);
    }

    CheatSheet& sheet;
    juce::ValueTree node;
    CtlMode slotMode;
};

// Needs the parent of the slots, not just the sheet's own slot, because the top row names the DAW
// of each one. The knobs drawn are those of the first layer; layoutKnobLayers lists them all.
void layoutMixer (Builder& b, const juce::ValueTree& slotsOwner, int currentSlot)
{
    const Placement at { margin, mixerTop, mixerScale };
    b.shape ({ margin, mixerTop, mixerScale * L::mixerWidth, mixerScale * L::mixerHeight }, ShapeKind::roundedFrame, 1.2f);

    // The slot row: each slot's DAW, the sheet's own slot drawn bold.
    b.text ("DAW", at (L::modeLabelBox (L::mixerWidth)), TextKind::caption, 7.0f);
    for (int j = 0; j < MyConf::numSlots; ++j)
    {
        // The sheet's own slot takes the builder's mode, since the caller may have asked for
        // another than the stored one. The other slots use their stored mode, and a slot without a
        // valid one shows its number below.
        const CtlMode mode (j == currentSlot ? b.slotMode : CtlMode ((int) slotsOwner.getChild (j).getProperty (Tags::current, 0)));
        const auto area = at (L::slotBox (j, L::mixerWidth));
        b.shape (area, ShapeKind::roundedFrame, j == currentSlot ? 2.0f : 0.6f, j == currentSlot ? 0.0f : 0.45f);
        b.text (mode.isValid() ? mode.getName() : juce::String (j + 1), inset (area, 1.0f), TextKind::caption, 7.5f);
    }

    for (int i = 0; i < L::numKnobs; ++i)
    {
        const int cid = knob1Cids[0] + i;
        const auto knob = at (L::knobBox (i));
        b.shape (knob, ShapeKind::circle, 0.8f);
        b.text (juce::String (i + 1), knob, TextKind::caption, 8.0f);
        b.text (b.function (cid), at (L::knobLabelBox (i)), TextKind::control, 6.5f, cid);
        b.control (L::firstKnobPushCid + i, at (L::knobPushBox (i)), ShapeKind::roundedFrame, 6.5f);
    }

    for (int k = 0; k < L::numChannelButtons; ++k)
        b.control (L::channelCid (k), at (L::channelBox (k)), ShapeKind::roundedFrame, 6.5f);

    // The knob-layer buttons, as the editor shows them; the layers are listed beside.
    for (int l = 0; l < numKnobLayers; ++l)
    {
        const auto area = at (L::layerButtonBox (l));
        b.shape (area, ShapeKind::roundedFrame, 0.5f, 0.45f);
        b.text ("Layer " + juce::String (l + 1), area, TextKind::caption, 6.0f);
    }

    for (int m = 0; m < L::numFaderColumns; ++m)
    {
        const int cid = L::firstFaderCid + m;
        const auto fader = at (L::faderBox (m));
        b.shape (fader, ShapeKind::roundedFrame, 0.8f);
        // The fader's travel, and its number on the cap.
        b.shape ({ fader.x + fader.w / 2, fader.y + 4, 0, fader.h - 8 }, ShapeKind::rule, 0.5f, 0.45f);
        // The number's box is 12 high and starts 6 above the fader's middle, so it is centred on
        // the travel line.
        b.text (juce::String (m + 1), { fader.x, fader.y + fader.h / 2 - 6, fader.w, 12 }, TextKind::caption, 8.0f);
        b.text (b.function (cid), at (L::faderLabelBox (m)), TextKind::control, 6.5f, cid);
        b.control (L::firstFaderTouchCid + m, at (L::faderTouchBox (m)), ShapeKind::roundedFrame, 6.5f);
    }

    for (int n = 0; n < L::numPedals; ++n)
    {
        b.text (juce::String ("PEDAL ") + (n == 0 ? "A" : "B"), at (L::pedalLabelBox (n)), TextKind::caption, 7.0f);
        b.control (L::firstPedalCid + n, at (L::pedalBox (n)), ShapeKind::frame, 6.5f);
    }
}

/** The eighth fader column edits the master fader when the editor's selector says so. */
constexpr int masterFaderCid = 144, masterTouchCid = 135;

/** Beside the picture: every knob layer, each knob with its push button; then the
    master fader, which the eighth fader column stands for at the editor's choice. */
void layoutKnobLayers (Builder& b, Area area)
{
    // Must equal the rows stepped through below: the main heading, a heading plus one row per knob
    // for each layer, and two for the master fader. Four layers of eight knobs would make 1 + 4 *
    // 9 + 2 = 39. A new row that is not counted here would run past the bottom of the area.
    const int rows = 1 + numKnobLayers * (1 + L::numKnobs) + 2;
    const float rowHeight = area.h / (float) rows;
    // The knob number takes 9, and the rest is halved between knob and push: a width of 209 gives
    // two columns of 100. The first column's text is cut 2 short to keep the two apart.
    const float numberWidth = 9.0f, column = (area.w - numberWidth) / 2;
    float y = area.y;
    b.text ("Knob layers: knob / push", { area.x, y, area.w, rowHeight }, TextKind::heading, 7.5f);
    y += rowHeight;
    for (int l = 0; l < numKnobLayers; ++l)
    {
        b.text ("Layer " + juce::String (l + 1), { area.x, y, area.w, rowHeight }, TextKind::heading, 6.8f);
        b.shape ({ area.x, y + rowHeight, area.w, 0 }, ShapeKind::rule, 0.4f, 0.5f);
        y += rowHeight;
        for (int i = 0; i < L::numKnobs; ++i)
        {
            // Each layer has its own first id in both tables, and the knob's index is added to it,
            // so ids must be consecutive within a layer.
            const int knob = knob1Cids[(size_t) l] + i, push = mon1Cids[(size_t) l] + i;
            b.text (juce::String (i + 1), { area.x, y, numberWidth, rowHeight }, TextKind::listEntry, 6.3f);
            b.text (b.function (knob), { area.x + numberWidth, y, column - 2, rowHeight }, TextKind::listEntry, 6.3f, knob);
            b.text (b.function (push), { area.x + numberWidth + column, y, column, rowHeight }, TextKind::listEntry, 6.3f, push);
            y += rowHeight;
        }
    }
    // Both master entries are listed whatever the editor's selector says, so they are on the sheet
    // even when the picture shows the eighth fader.
    b.text ("Master fader / touch", { area.x, y, area.w, rowHeight }, TextKind::heading, 6.8f);
    b.shape ({ area.x, y + rowHeight, area.w, 0 }, ShapeKind::rule, 0.4f, 0.5f);
    y += rowHeight;
    b.text (b.function (masterFaderCid), { area.x + numberWidth, y, column - 2, rowHeight }, TextKind::listEntry, 6.3f, masterFaderCid);
    b.text (b.function (masterTouchCid), { area.x + numberWidth + column, y, column, rowHeight }, TextKind::listEntry, 6.3f, masterTouchCid);
}

/** Below the picture: the 80 LCD buttons in their five blocks, each as its two display lines. */
void layoutLcdButtons (Builder& b, float top)
{
    // Finds the lowest edge of the block frames in unscaled surface pixels; the scale below needs
    // it to fit the height.
    float bottom = 0;
    for (int block = 0; block < L::numLcdBlocks; ++block)
    {
        const auto f = L::lcdBlockFrame (block, L::lcdSectionWidth);
        bottom = juce::jmax (bottom, (float) (f.y + f.h));
    }
    // One scale serves both directions to keep the proportions, so the tighter limit wins: if the
    // width allows 0.5 and the height above the bottom margin 0.4, 0.4 is used.
    const float scale = juce::jmin (contentWidth / (float) L::lcdSectionWidth, (CheatSheet::pageHeight - margin - top) / bottom);
    const Placement at { margin, top, scale };

    for (int block = 0; block < L::numLcdBlocks; ++block)
        b.shape (at (L::lcdBlockFrame (block, L::lcdSectionWidth)), ShapeKind::roundedFrame, 0.9f, 0.3f);
    // The free place beside the last block (where a sixth would stand) says what the boxes show.
    const auto legend = inset (at (L::lcdBlockFrame (L::numLcdBlocks, L::lcdSectionWidth)), 8.0f);
    b.text ("LCD buttons", { legend.x, legend.y, legend.w, 12 }, TextKind::heading, 9.0f);
    b.text ("Each box shows the button's display:", { legend.x, legend.y + 14, legend.w, 10 }, TextKind::listEntry, 7.5f);
    b.text ("two lines of eight characters.", { legend.x, legend.y + 24, legend.w, 10 }, TextKind::listEntry, 7.5f);

    for (int i = 0; i < numLcdButtons; ++i)
    {
        const int cid = i + 1;
        const auto area = at (L::lcdButtonBox (i, L::lcdSectionWidth));
        // Areas are added in button order, so index i belongs to control i + 1.
        b.sheet.lcdAreas.push_back (area);
        b.shape (area, ShapeKind::frame, 0.7f);
        // Cut into characters 0 to 7 and 8 to 15. A text of 12 gives lines of 8 and 4, one of 8 or
        // fewer leaves the second line empty, and anything after 16 is not shown.
        const auto shown = lcdTextOfControl (b.node, cid);
        // The 4 taken off is a space of 2 above the first line and 2 below the second.
        const float lineHeight = (area.h - 4) / 2;
        for (int line = 0; line < 2; ++line)
            b.text (shown.substring (line * lcdLineWidth, (line + 1) * lcdLineWidth), { area.x + 1, area.y + 2 + line * lineHeight, area.w - 2, lineHeight },
                    TextKind::lcdLine, 8.6f, cid);
    }
}
} // namespace

// Returns pointers into the sheet's own list, valid only until texts is changed or the sheet goes
// away. A control may occur more than once: a first-layer knob is in the picture and in the list,
// and an LCD button has one entry per line.
std::vector<const CheatSheet::Text*> CheatSheet::textsOf (int cid) const
{
    std::vector<const Text*> found;
    for (const auto& t : texts)
        if (t.cid == cid)
            found.push_back (&t);
    return found;
}

// Clears the sheet before anything is checked, so a failure leaves it empty and not with an
// earlier layout. Unit and slot count from 1 and are tested before base0 turns them into indexes,
// for example slot 3 into child 2.
juce::Result layoutCheatSheet (const juce::ValueTree& document, int unit, int slotId, const juce::Time& date, CheatSheet& sheet,
                               int modeId)
{
    sheet = {};
    if (! inRange (unit, defaBase, MyConf::numModels))
        return juce::Result::fail ("no unit " + juce::String (unit) + " (units are 1.." + juce::String (MyConf::numModels) + ")");
    if (! checkSlotID (slotId))
        return juce::Result::fail ("no slot " + juce::String (slotId) + " (slots are 1.." + juce::String (MyConf::numSlots) + ")");

    const juce::String unitName = MyConf::names[(size_t) base0 (unit)];
    const auto slot = CtlStore (document).getSlot (slotId, unit);
    // A modeId of 0 means the slot's stored mode; any other value shows that mode without changing
    // the document.
    const CtlMode mode (modeId != 0 ? modeId : (int) slot.getProperty (Tags::current, 0));
    // getChild gives an invalid tree for an index out of range, so the lookup may come before the
    // test, which then covers both a bad mode and a missing node.
    const auto modeNode = slot.getChild (base0 (mode));
    if (! mode.isValid() || ! modeNode.isValid())
        return juce::Result::fail ("slot " + juce::String (slotId) + " of " + unitName + " has no DAW");

    Builder b (sheet, modeNode, mode);
    sheet.title = unitName + ", slot " + juce::String (slotId) + ", " + mode.getName() + ", " + date.formatted ("%Y-%m-%d");
    b.text (sheet.title, { margin, titleTop, contentWidth, titleHeight }, TextKind::title, 16.0f);
    b.shape ({ margin, ruleY, contentWidth, 0 }, ShapeKind::rule, 0.8f);

    layoutMixer (b, slot.getParent(), base0 (slotId));
    const float mixerRight = margin + mixerScale * L::mixerWidth, mixerBottom = mixerTop + mixerScale * L::mixerHeight;
    // The list starts one gap right of the mixer, ends at the right margin and is exactly as high
    // as the mixer, so its row height follows from the picture.
    layoutKnobLayers (b, { mixerRight + gap, mixerTop, margin + contentWidth - mixerRight - gap, mixerBottom - mixerTop });

    // Only the master unit has LCD buttons.
    if (unit == defaBase)
        layoutLcdButtons (b, mixerBottom + gap);
    return juce::Result::ok();
}
} // namespace NsT4a

#pragma once
// The printable sheet of one unit's slot: a picture of the unit as the editor lays it
// out, each control's function written at its place, the LCD buttons as their display
// shows them, the knob layers listed beside, and a title line. This is the layout in
// page units (points of an A4 page, 72 to the inch); CheatSheetRender.h draws it.

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace NsT4a
{
struct CheatSheet
{
    /** A4 in points. */
    static constexpr float pageWidth = 595.276f, pageHeight = 841.89f;

    struct Area
    {
        float x = 0, y = 0, w = 0, h = 0;
        bool contains (float px, float py) const noexcept { return px >= x && px < x + w && py >= y && py < y + h; }
    };

    /** The kinds of text differ in font and alignment only; all are dark on white. */
    enum class TextKind
    {
        title,     // the title line: unit, slot, DAW, date
        heading,   // a list's or a picture's heading
        caption,   // a fixed text of the surface (numbers, "PEDAL A")
        control,   // a control's function, at the control's place
        lcdLine,   // one display line of an LCD button: 8 characters, monospaced
        listEntry  // a line of the knob-layer list
    };

    struct Text
    {
        juce::String text;
        Area area;
        TextKind kind = TextKind::control;
        /** The font size in points the text is set at when it fits; longer texts shrink. */
        float size = 8.0f;
        /** The control the text belongs to, 0 for none. */
        int cid = 0;
    };

    enum class ShapeKind { frame, roundedFrame, circle, rule };

    struct Shape
    {
        Area area;
        ShapeKind kind = ShapeKind::frame;
        float lineWidth = 0.5f;
        /** Grey level of the outline: 0 black .. 1 white. */
        float grey = 0.0f;
    };

    juce::String title;
    std::vector<Text> texts;
    std::vector<Shape> shapes;
    /** Where each LCD button (cid 1..80) stands; empty for an extender, which has none. */
    std::vector<Area> lcdAreas;

    /** The texts that belong to a control, in order (an LCD button has its two lines). */
    std::vector<const Text*> textsOf (int cid) const;
};

/** Lays out the sheet of slot slotId (1..3) of unit (number 1..8) of a document, dated
    date, for the slot's own DAW or, with modeId 1..18, for the slot's mapping of that DAW.
    Fails with a reason when the unit or slot is out of range or there is no DAW. */
juce::Result layoutCheatSheet (const juce::ValueTree& document, int unit, int slotId, const juce::Time& date, CheatSheet& sheet,
                               int modeId = 0);
} // namespace NsT4a

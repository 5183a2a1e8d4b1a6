// Draws the images the program shows and writes them into the folder given on
// the command line (normally Resources/Assets of the source tree, where the
// output is committed): PNG files, the desktop icon icons/t4a-rivo.png, and the
// surface view's picture bkg/T4-A.jpg. With --check, also writes that picture at the view's size
// with the view's control rectangles outlined in red.
//
//   t4a_assetgen <assets-folder> [--check <outlined-surface.png>]

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace
{
const juce::Colour vexaOrange (0xFFFA791E);
const juce::Colour panelDark (0xFF2C3A42);
const juce::Colour bodyGrey (0xFF3A3A3A);

// The maker's mark: a bold "V" as one outline (so it can also be cut out of a shape).
juce::Path vexaMark (juce::Rectangle<float> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The arm is the width of each upper stroke. The outline runs along the top of the left
    // stroke, down to the inner notch at 62% of the height, up and over the right stroke, and back
    // along the flat foot at 88%.
    const auto arm = w * 0.22f;
    juce::Path p;
    p.startNewSubPath (x + w * 0.08f, y + h * 0.15f);
    p.lineTo (x + w * 0.08f + arm, y + h * 0.15f);
    p.lineTo (x + w * 0.5f, y + h * 0.62f);
    p.lineTo (x + w * 0.92f - arm, y + h * 0.15f);
    p.lineTo (x + w * 0.92f, y + h * 0.15f);
    p.lineTo (x + w * 0.58f, y + h * 0.88f);
    p.lineTo (x + w * 0.42f, y + h * 0.88f);
    p.closeSubPath();
    return p;
}

/** The maker's mark: white on an orange rounded square. */
void drawMarkTile (juce::Graphics& g, juce::Rectangle<float> tile, float corner, float inset)
{
    g.setColour (vexaOrange);
    g.fillRoundedRectangle (tile, corner);
    g.setColour (juce::Colours::white);
    // The inset is taken from all four sides: a tile of 48 with an inset of 6 leaves a square of
    // 36 for the mark.
    g.fillPath (vexaMark (tile.reduced (inset)));
}

juce::Image drawLogo()
{
    // The last argument clears the image, so whatever is not painted stays transparent.
    juce::Image img (juce::Image::ARGB, 200, 56, true);
    juce::Graphics g (img);
    drawMarkTile (g, { 4.0f, 4.0f, 48.0f, 48.0f }, 8.0f, 6.0f);
    g.setColour (panelDark);
    g.setFont (juce::Font (38.0f, juce::Font::bold));
    g.drawText ("VEXA", juce::Rectangle<int> (60, 0, 140, 56), juce::Justification::centredLeft);
    return img;
}

juce::Image drawMenuBarIcon (bool monochrome)
{
    juce::Image img (juce::Image::ARGB, 256, 256, true);
    juce::Graphics g (img);
    const juce::Rectangle<float> r (16.0f, 16.0f, 224.0f, 224.0f);
    if (monochrome)
    {
        // Template form: black with alpha; the mark is cut out of the square.
        juce::Path square;
        square.addRoundedRectangle (r, 40.0f);
        auto mark = vexaMark (r.reduced (28.0f));
        square.addPath (mark);
        // Even-odd filling is what makes the hole. Points inside the mark lie within both outlines
        // and count as outside, whichever way the outlines run; with non-zero winding the result
        // could be a solid square.
        square.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black);
        g.fillPath (square);
    }
    else
    {
        drawMarkTile (g, r, 40.0f, 28.0f);
    }
    return img;
}

// Declared early because drawAppIcon places a small picture of the unit and stands before the
// definition.
juce::Image drawUnit (bool master, int width, int height);

// The program's icon for the desktop: the master unit on a dark rounded square, with
// the maker's mark in its corner.
juce::Image drawAppIcon()
{
    juce::Image img (juce::Image::ARGB, 256, 256, true);
    juce::Graphics g (img);
    const juce::Rectangle<float> r (8.0f, 8.0f, 240.0f, 240.0f);
    g.setColour (panelDark);
    g.fillRoundedRectangle (r, 40.0f);
    g.setColour (vexaOrange);
    // The stroke of 6 is centred on its path, so pulling the path in by half of that keeps the
    // border inside the square. The corner shrinks by the same 3, from 40 to 37, to stay parallel.
    g.drawRoundedRectangle (r.reduced (3.0f), 37.0f, 6.0f);
    // A picture 216 wide at x 20 leaves 20 pixels on either side of the 256.
    g.drawImageAt (drawUnit (true, 216, 72), 20, 116);
    drawMarkTile (g, { 28.0f, 28.0f, 72.0f, 72.0f }, 14.0f, 10.0f);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (44.0f, juce::Font::bold));
    g.drawText ("T4-A", juce::Rectangle<int> (108, 32, 130, 64), juce::Justification::centredLeft);
    return img;
}

// A front view of a unit: body, eight channel strips with faders and knobs;
// the master unit adds the LCD button bank and the transport section.
juce::Image drawUnit (bool master, int width, int height)
{
    // Nearly everything below is a fraction of width or height, so the same code serves the 360 x
    // 120 picture, the 120 x 40 one and the small unit in the desktop icon.
    juce::Image img (juce::Image::ARGB, width, height, true);
    juce::Graphics g (img);
    const auto w = (float) width, h = (float) height;

    g.setColour (bodyGrey);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.06f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, h * 0.06f, 2.0f);

    // On the master the strips end at 54% of the width (4% + 50%), which leaves a gap before the
    // button bank at 58%. Other units spread their strips over 90%, with 5% free on each side.
    const float stripsWidth = master ? w * 0.5f : w * 0.9f;
    const float left = master ? w * 0.04f : w * 0.05f;
    const float stripW = stripsWidth / 8.0f;

    for (int i = 0; i < 8; ++i)
    {
        const auto x = left + stripW * (float) i;
        // knob
        g.setColour (juce::Colours::darkgrey.brighter (0.3f));
        // The diameter follows the strip's width while the position follows the height. At 360 x
        // 120 a strip is 22.5 wide and its knob 13.5 across, ending at y 25.5, above the buttons
        // that begin at 33.6. A much flatter picture would make them overlap.
        g.fillEllipse (x + stripW * 0.2f, h * 0.1f, stripW * 0.6f, stripW * 0.6f);
        // buttons
        g.setColour (juce::Colours::lightgrey.withAlpha (0.8f));
        // The three rows begin at 28%, 35% and 42% of the height; the last ends at 46.5%, above
        // the fader slot at 52%.
        for (int b = 0; b < 3; ++b)
            g.fillRect (x + stripW * 0.15f, h * (0.28f + 0.07f * (float) b), stripW * 0.7f, h * 0.045f);
        // fader slot and cap
        g.setColour (juce::Colours::black);
        g.fillRect (x + stripW * 0.45f, h * 0.52f, stripW * 0.1f, h * 0.4f);
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        // The remainder of i by 3 staggers the caps at 60%, 63% and 66% of the height, so they do
        // not form one straight line.
        g.fillRect (x + stripW * 0.2f, h * (0.6f + 0.03f * (float) (i % 3)), stripW * 0.6f, h * 0.06f);
    }

    if (master)
    {
        // LCD button bank: 5 blocks of 16 buttons in the layer colours.
        const juce::Colour layers[] = { juce::Colours::lightskyblue, juce::Colours::green, juce::Colours::yellow,
                                        juce::Colours::mediumpurple, juce::Colours::red };
        // The bank takes the width from 58% to 96%. Eight cells share it, each 17.1 pixels wide in
        // a picture of 360.
        const float bankX = w * 0.58f, bankW = w * 0.38f, cell = bankW / 8.0f;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 8; ++col)
            {
                // Two rows of eight share a colour: rows 0 and 1 take the first, rows 8 and 9 the
                // fifth. More than ten rows would read past the end of the array.
                g.setColour (layers[row / 2].withAlpha (0.85f));
                // Each button starts 1 pixel inside its cell and is 2 pixels smaller, which leaves
                // a dark gap of 2 pixels between neighbours.
                g.fillRect (bankX + cell * (float) col + 1.0f, h * 0.08f + (h * 0.6f / 10.0f) * (float) row + 1.0f,
                            cell - 2.0f, h * 0.6f / 10.0f - 2.0f);
            }
        // jog wheel and transport
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        // Width and height both come from h, which keeps the wheel round whatever the picture's
        // proportions.
        g.fillEllipse (bankX + bankW * 0.55f, h * 0.72f, h * 0.24f, h * 0.24f);
        g.setColour (panelDark);
        // Six keys at a pitch of 8% of the bank, each 7% wide, end at 47% and so stay left of the
        // wheel at 55%.
        for (int t = 0; t < 6; ++t)
            g.fillRect (bankX + (bankW * 0.08f) * (float) t, h * 0.8f, bankW * 0.07f, h * 0.08f);
    }
    return img;
}

// ---------------------------------------------------------------------------
// The master unit's top panel, shown behind the surface view's transparent
// controls. Everything is laid out in the view's 594 x 595 coordinate system
// and drawn at twice that size; the positions below are the view's control
// rectangles, so each drawn knob, fader, jack and well sits under its control.
namespace surface
{
// The same size as mixerWidth and mixerHeight in SurfaceLayout.h. The positions below are written
// out as numbers and must agree with what SurfaceLayout.cpp computes, so a control moved there has
// to be moved here too.
constexpr int viewW = 594, viewH = 595;
// Exactly twice the view in both directions; drawSurface derives its scale from these two pairs.
constexpr int imageW = 1188, imageH = 1190;

// The whole-pixel parts of 15 + 65.2 * i. The step is therefore 65, except from knob 4 to 5, where
// 275.8 and 341.0 are cut to 275 and 341, a step of 66.
constexpr float knobX[8] = { 15, 80, 145, 210, 275, 341, 406, 471 };
constexpr float knobY = 57, knobSize = 40;
constexpr float knobButtonY = 99;
// Each column starts 6 left of its knob, because a button is 52 wide and a knob 40, which centres
// one under the other.
constexpr float channelX[8] = { 9, 74, 139, 204, 269, 335, 400, 465 };
constexpr float channelY[4] = { 130, 165, 200, 235 };
constexpr float channelW = 52, channelH = 32;
constexpr float layerY = 276, layerH = 25;
// One pixel left of knobX in each column.
constexpr float faderX[8] = { 14, 79, 144, 209, 274, 340, 405, 470 };
constexpr float faderY = 326, faderW = 40, faderH = 80;
constexpr float touchY = 408;
constexpr float slotX[3] = { 105, 241, 377 };
// Each toggle lies 115 right of its slot button's left edge, 3 pixels beyond the button's width of
// 112.
constexpr float sendX[3] = { 220, 356, 492 };
constexpr float pedalX[2] = { 150, 335 };
constexpr float pedalY = 518, pedalW = 54, pedalH = 28;

juce::Rectangle<float> slotButton (int i) { return { slotX[i], 2, 112, 24 }; }
juce::Rectangle<float> sendToggle (int i) { return { sendX[i], 7, 13, 13 }; }
juce::Rectangle<float> knob (int i) { return { knobX[i], knobY, knobSize, knobSize }; }
juce::Rectangle<float> knobButton (int i) { return { knobX[i] - 6, knobButtonY, 52, 25 }; }
// The row comes first and the column second, while the x table is indexed by the column; swapped
// arguments would read past channelY for columns above 3.
juce::Rectangle<float> channelButton (int row, int col) { return { channelX[col], channelY[row], channelW, channelH }; }
juce::Rectangle<float> layerButton (int i) { return { channelX[i], layerY, channelW, layerH }; }
juce::Rectangle<float> fader (int i) { return { faderX[i], faderY, faderW, faderH }; }
juce::Rectangle<float> touchStrip (int i) { return { faderX[i] - 6, touchY, 52, 25 }; }
juce::Rectangle<float> pedal (int i) { return { pedalX[i], pedalY, pedalW, pedalH }; }
// The same rectangle as masterFaderArea in SurfaceLayout.h.
const juce::Rectangle<float> masterCover { 522, 315, 57, 194 };
const juce::Rectangle<float> pedalSelector { 464, 518, 86, 28 };

// The socket of a pedal input stands right of its button, so that nothing lies under the
// button's text.
juce::Rectangle<float> pedalJack (int i) { return pedal (i).withX (pedal (i).getRight() + 8.0f).withWidth (pedalH); }

// Every rectangle the view places a control (or its own label) on.
std::vector<juce::Rectangle<float>> controlRectangles()
{
    std::vector<juce::Rectangle<float>> r;
    // The mode label, left of the first slot button: 105 - 36.4 - 6 is 62.6, cut to 62.
    r.push_back ({ 62, 2, 36, 26 });
    for (int i = 0; i < 3; ++i) { r.push_back (slotButton (i)); r.push_back (sendToggle (i)); }
    for (int i = 0; i < 8; ++i)
    {
        // The label above the knob, 25 high, so it ends at 57 where the knob's box begins.
        r.push_back ({ knobX[i] - 6, 32, 52, 25 });
        r.push_back (knob (i));
        r.push_back (knobButton (i));
        for (int row = 0; row < 4; ++row)
            r.push_back (channelButton (row, i));
        r.push_back ({ faderX[i] - 6, 301, 52, 25 });
        r.push_back (fader (i));
        r.push_back (touchStrip (i));
    }
    // Layer buttons fill only the first five of the eight columns.
    for (int i = 0; i < 5; ++i)
        r.push_back (layerButton (i));
    for (int i = 0; i < 2; ++i)
    {
        r.push_back (pedal (i));
        // The label has the width of the pedal button, 54, and starts 57 to its left, which leaves
        // 3 pixels between the two.
        r.push_back ({ pedalX[i] - 57, pedalY, 54, 28 });
    }
    r.push_back (masterCover);
    r.push_back (pedalSelector);
    return r;
}

const juce::Colour panelTop (0xFF2A2D31);
const juce::Colour panelBottom (0xFF1E2023);
const juce::Colour wellDark (0xFF101113);
const juce::Colour legend (0xFFE8E8E8);

// Heights are in view units and come out doubled in the image. The platform supplies the default
// sans-serif face, so the lettering can vary between machines that run the tool.
juce::Font legendFont (float height, bool bold = true)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    // angle 0 points up, growing clockwise
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// Soft shadow: a few widening, fading ellipses under a round knob, screw or jack.
void roundShadow (juce::Graphics& g, juce::Point<float> c, float radius, float alpha)
{
    // The widest ellipse comes first and is the faintest: i = 4 adds 2.8 to the radius at a
    // quarter of alpha, i = 1 adds 0.7 at full alpha. The layers add up towards the middle, and
    // the shift right and down suits light from the top left.
    for (int i = 4; i >= 1; --i)
    {
        const auto r = radius + (float) i * 0.7f;
        g.setColour (juce::Colours::black.withAlpha (alpha / (float) i));
        g.fillEllipse (c.x - r + 0.6f, c.y - r + 1.4f, r * 2, r * 2);
    }
}

// A recess the program's button sits in: dark floor, shade along the top
// inner edge and a faint highlight along the lower outer edge.
void well (juce::Graphics& g, juce::Rectangle<float> control, float margin, float corner)
{
    const auto r = control.expanded (margin);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    // Drawn before the floor and 0.6 lower, so the floor covers all of this outline but a thin rim
    // at the bottom.
    g.drawRoundedRectangle (r.translated (0, 0.6f), corner, 1.0f);
    g.setColour (wellDark);
    g.fillRoundedRectangle (r, corner);
    // The shade fades out over the first 4 units; below that the gradient stays transparent and
    // the second fill changes nothing.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.55f), 0, r.getY(),
                                             juce::Colours::transparentBlack, 0, r.getY() + 4.0f, false));
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (r, corner, 0.6f);
}

// A larger recessed plate holding a group of controls.
void plate (juce::Graphics& g, juce::Rectangle<float> r, float corner, float depth = 0.35f)
{
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawRoundedRectangle (r.translated (0, 0.7f).expanded (0.3f), corner, 1.0f);
    // Unlike the opaque floor of a well, this is a translucent tint, so the brushed metal stays
    // visible. The depth is its opacity.
    g.setColour (juce::Colours::black.withAlpha (depth));
    g.fillRoundedRectangle (r, corner);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.35f), 0, r.getY(),
                                             juce::Colours::transparentBlack, 0, r.getY() + 5.0f, false));
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (r, corner, 0.6f);
}

// A thin milled groove across the panel.
void groove (juce::Graphics& g, float x1, float x2, float y)
{
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The dark line ends at y + 0.1, exactly where the light one starts, so the pair reads as one
    // edge catching the light.
    g.fillRect (x1, y - 0.5f, x2 - x1, 0.6f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillRect (x1, y + 0.1f, x2 - x1, 0.5f);
}

void screw (juce::Graphics& g, juce::Point<float> c)
{
    const float r = 3.6f;
    roundShadow (g, c, r, 0.25f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF9A9EA4), c.x - r, c.y - r,
                                             juce::Colour (0xFF3A3D41), c.x + r, c.y + r, false));
    g.fillEllipse (c.x - r, c.y - r, r * 2, r * 2);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (c.x - r, c.y - r, r * 2, r * 2, 0.5f);
    // cross recess, turned a little so the four screws do not look pasted
    juce::Path cross;
    // The cross is built around the origin so that the rotation turns it about its own centre;
    // only then is it moved to the screw.
    cross.addRectangle (-r * 0.62f, -0.45f, r * 1.24f, 0.9f);
    cross.addRectangle (-0.45f, -r * 0.62f, 0.9f, r * 1.24f);
    // An angle in radians taken from the position: each corner gets its own turn, and the same one
    // on every run.
    const auto turn = (c.x * 0.37f + c.y * 0.11f);
    g.setColour (juce::Colour (0xFF1A1B1D));
    g.fillPath (cross, juce::AffineTransform::rotation (turn).translated (c));
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // The highlight is shifted down and right, and the dark cross is then painted again over it,
    // which leaves only a thin bright edge.
    g.fillPath (cross, juce::AffineTransform::rotation (turn).translated (c.x + 0.35f, c.y + 0.35f));
    g.setColour (juce::Colour (0xFF1A1B1D));
    g.fillPath (cross, juce::AffineTransform::rotation (turn).translated (c));
}

// Rotary encoder: ring of unlit LED dots, shadowed skirt, knurled cap with a
// white indicator line pointing up.
void encoder (juce::Graphics& g, juce::Rectangle<float> box)
{
    // Everything is placed around the centre with fixed radii made for a box of 40. The outermost
    // dots reach 18.3 + 1.15 = 19.45, just inside the half width of 20; a smaller box would not
    // shrink them.
    const auto c = box.getCentre();

    // LED ring, 270 degrees, dots off
    const int dots = 15;
    for (int d = 0; d < dots; ++d)
    {
        // Dividing by dots - 1 puts the first dot at -135 degrees and the last at +135, with dot 7
        // at the top. The gap of 90 degrees at the bottom stays free.
        const auto a = juce::degreesToRadians (-135.0f + 270.0f * (float) d / (float) (dots - 1));
        const auto p = onCircle (c, 18.3f, a);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillEllipse (p.x - 1.15f, p.y - 1.15f, 2.3f, 2.3f);
        g.setColour (juce::Colour (0xFF5A524A));
        g.fillEllipse (p.x - 0.8f, p.y - 0.8f, 1.6f, 1.6f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.fillEllipse (p.x - 0.5f, p.y - 0.6f, 0.6f, 0.6f);
    }

    // skirt
    const float skirt = 14.6f;
    roundShadow (g, c, skirt, 0.45f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF3B3E43), c.x, c.y - skirt,
                                             juce::Colour (0xFF0E0F10), c.x, c.y + skirt, false));
    g.fillEllipse (c.x - skirt, c.y - skirt, skirt * 2, skirt * 2);

    // knurled side: fine ridges around the cap
    const float side = 12.8f, top = 10.2f;
    g.setColour (juce::Colour (0xFF1B1C1F));
    g.fillEllipse (c.x - side, c.y - side, side * 2, side * 2);
    const int ridges = 60;
    for (int k = 0; k < ridges; ++k)
    {
        // Here the divisor is the full count, because the circle closes: 60 ridges lie 6 degrees
        // apart, and a ridge at the full turn would repeat the first.
        const auto a = juce::MathConstants<float>::twoPi * (float) k / (float) ridges;
        // lit from the top left: ridges facing that way are brighter
        const auto light = 0.5f + 0.5f * std::cos (a + juce::MathConstants<float>::pi * 0.25f);
        g.setColour (juce::Colour (0xFF5A5E64).withAlpha (0.25f + 0.6f * light));
        g.drawLine (juce::Line<float> (onCircle (c, top + 0.2f, a), onCircle (c, side - 0.3f, a)), 0.55f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (c.x - side, c.y - side, side * 2, side * 2, 0.5f);

    // top face: brushed, slightly domed
    juce::ColourGradient face (juce::Colour (0xFF4C5056), c.x - top * 0.6f, c.y - top * 0.8f,
                               juce::Colour (0xFF1C1E21), c.x + top * 0.7f, c.y + top, true);
    // The gradient is radial, with its bright centre up and left of the cap's own centre; the
    // middle stop sets how quickly it darkens.
    face.addColour (0.5, juce::Colour (0xFF2E3135));
    g.setGradientFill (face);
    g.fillEllipse (c.x - top, c.y - top, top * 2, top * 2);
    for (int ring = 1; ring < 10; ++ring)
    {
        const auto rr = top * (float) ring / 10.0f;
        // Odd rings get an opacity of 0, so only rings 2, 4, 6 and 8 show.
        g.setColour (juce::Colours::white.withAlpha (ring % 2 == 0 ? 0.035f : 0.0f));
        g.drawEllipse (c.x - rr, c.y - rr, rr * 2, rr * 2, 0.35f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawEllipse (c.x - top + 0.3f, c.y - top + 0.3f, top * 2 - 0.6f, top * 2 - 0.6f, 0.5f);

    // indicator
    g.setColour (juce::Colours::white.withAlpha (0.95f));
    // Starts 3.2 from the centre and stops 1.2 short of the cap's rim, both at angle 0, which is
    // straight up.
    g.drawLine (juce::Line<float> (onCircle (c, 3.2f, 0), onCircle (c, top - 1.2f, 0)), 1.5f);
}

// Fader: scale of ticks both sides of a dark slot, cap resting at the 0 dB mark.
void faderSlot (juce::Graphics& g, juce::Rectangle<float> box)
{
    const auto cx = box.getCentreX();
    // The margin of 6 at each end bounds the travel of the scale. For the box at y 326 it runs
    // from 332 to 400, a span of 68.
    const float top = box.getY() + 6.0f, bottom = box.getBottom() - 6.0f;
    const int ticks = 11;
    const int zeroTick = 8; // counted from the bottom
    for (int t = 0; t < ticks; ++t)
    {
        // Eleven ticks make ten gaps, hence the divisor; on a span of 68 they are 6.8 apart, and
        // tick 0 is at the bottom.
        const auto y = bottom - (bottom - top) * (float) t / (float) (ticks - 1);
        // The two ends and the resting mark get longer, brighter ticks.
        const bool major = t == 0 || t == zeroTick || t == ticks - 1;
        const auto len = major ? 6.0f : 3.6f;
        g.setColour (juce::Colours::white.withAlpha (major ? 0.75f : 0.45f));
        g.fillRect (cx - 8.0f - len, y - 0.3f, len, 0.7f);
        g.fillRect (cx + 8.0f, y - 0.3f, len, 0.7f);
    }

    // slot
    const juce::Rectangle<float> slot (cx - 2.0f, box.getY() + 3.0f, 4.0f, box.getHeight() - 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRoundedRectangle (slot.expanded (0.8f).translated (0, 0.5f), 2.0f);
    g.setColour (juce::Colour (0xFF050505));
    g.fillRoundedRectangle (slot, 2.0f);
    g.setColour (juce::Colour (0xFF26282B));
    g.fillRect (slot.reduced (1.3f, 2.0f).withWidth (0.6f).translated (0.7f, 0));

    // cap
    const auto capY = bottom - (bottom - top) * (float) zeroTick / (float) (ticks - 1);
    const juce::Rectangle<float> cap (cx - 13.0f, capY - 7.5f, 26.0f, 15.0f);
    for (int i = 3; i >= 1; --i)
    {
        g.setColour (juce::Colours::black.withAlpha (0.22f / (float) i));
        g.fillRoundedRectangle (cap.expanded ((float) i * 0.6f).translated (0.5f, 2.0f), 2.5f);
    }
    juce::ColourGradient body (juce::Colour (0xFF7A7E84), 0, cap.getY(), juce::Colour (0xFF202225), 0, cap.getBottom(), false);
    // The two stops close to the middle make a sharp change of tone there, so the cap looks like
    // two faces meeting at an edge.
    body.addColour (0.45, juce::Colour (0xFF45494E));
    body.addColour (0.55, juce::Colour (0xFF303337));
    g.setGradientFill (body);
    g.fillRoundedRectangle (cap, 2.0f);
    // ridges across the grip
    for (int r = 0; r < 4; ++r)
    {
        // Light ridges go down from the upper edge and dark ones up from the lower edge. With four
        // of each on a height of 15, the band from about 5 to 10 stays clear for the white line.
        const auto y = cap.getY() + 1.6f + (float) r * 1.0f;
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillRect (cap.getX() + 1.5f, y, cap.getWidth() - 3.0f, 0.35f);
        const auto y2 = cap.getBottom() - 2.0f - (float) r * 1.0f;
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRect (cap.getX() + 1.5f, y2, cap.getWidth() - 3.0f, 0.35f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.fillRect (cap.getX() + 1.0f, cap.getY() + 0.3f, cap.getWidth() - 2.0f, 0.5f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRoundedRectangle (cap, 2.0f, 0.5f);
    g.setColour (juce::Colours::white);
    // Half of the thickness of 0.9 lies above capY, so the line is centred on the tick.
    g.fillRect (cap.getX() + 1.5f, capY - 0.45f, cap.getWidth() - 3.0f, 0.9f);
}

// 1/4" jack socket: shadowed nut, bright ring, threaded collar and dark hole.
void jack (juce::Graphics& g, juce::Rectangle<float> box)
{
    const auto c = box.getCentre();
    // Four radii from the outside in. The circles are painted in this order because each one
    // covers the middle of the one before.
    const float nut = 11.5f, ring = 9.2f, collar = 7.2f, hole = 4.4f;
    roundShadow (g, c, nut, 0.4f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFB9BDC2), c.x - nut, c.y - nut,
                                             juce::Colour (0xFF3F4247), c.x + nut, c.y + nut, false));
    g.fillEllipse (c.x - nut, c.y - nut, nut * 2, nut * 2);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (c.x - nut, c.y - nut, nut * 2, nut * 2, 0.6f);

    // This gradient runs from dark to light, opposite to the nut's, so the ring seems to slope
    // inwards.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF4A4D52), c.x - ring, c.y - ring,
                                             juce::Colour (0xFFD6D9DD), c.x + ring, c.y + ring, false));
    g.fillEllipse (c.x - ring, c.y - ring, ring * 2, ring * 2);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF9EA2A8), c.x - collar, c.y - collar,
                                             juce::Colour (0xFF2E3034), c.x + collar, c.y + collar, false));
    g.fillEllipse (c.x - collar, c.y - collar, collar * 2, collar * 2);
    for (int t = 0; t < 3; ++t)
    {
        // The thread lines fall at radii 5.2, 5.85 and 6.5, between the hole at 4.4 and the
        // collar's edge at 7.2.
        const auto r = hole + 0.8f + (float) t * 0.65f;
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawEllipse (c.x - r, c.y - r, r * 2, r * 2, 0.3f);
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF000000), c.x - hole * 0.3f, c.y - hole * 0.4f,
                                             juce::Colour (0xFF2A2C30), c.x + hole, c.y + hole, true));
    g.fillEllipse (c.x - hole, c.y - hole, hole * 2, hole * 2);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawEllipse (c.x - hole, c.y - hole, hole * 2, hole * 2, 0.4f);
}

// Brushed aluminium: a top-to-bottom gradient with fine horizontal streaks.
void brushedPanel (juce::Image& img)
{
    {
        // The context lives in its own block so that its painting is finished before the pixels
        // are opened directly below.
        juce::Graphics g (img);
        g.setGradientFill (juce::ColourGradient (panelTop, 0, 0, panelBottom, 0, (float) img.getHeight(), false));
        g.fillAll();
    }

    // The fixed seed gives the same noise on every run, so the picture does not change merely
    // because the tool ran again.
    juce::Random rng (0x7A4A);
    const int w = img.getWidth(), h = img.getHeight();
    // Both buffers hold one row and are filled afresh for each y, which makes the rows independent
    // of one another and the grain horizontal.
    std::vector<float> noise ((size_t) w), streak ((size_t) w);
    juce::Image::BitmapData data (img, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < h; ++y)
    {
        for (auto& n : noise)
            n = rng.nextFloat() * 2.0f - 1.0f;
        // a long running average along the row turns the noise into streaks
        const int run = 24;
        float sum = 0;
        // The loop runs 24 steps past the row's width, and the index wraps round, so the last
        // pixels average over a full window too. They take the missing values from the start of
        // the row.
        for (int x = 0; x < w + run; ++x)
        {
            sum += noise[(size_t) (x % w)];
            if (x >= run)
            {
                // Dropping the oldest value keeps the sum at 24 values without adding them up
                // again for every pixel.
                sum -= noise[(size_t) ((x - run) % w)];
                // Dividing by the square root, not by the count, keeps the strength of the streaks
                // about the same if the run is changed; a plain average would grow fainter with a
                // longer run.
                streak[(size_t) (x - run)] = sum / std::sqrt ((float) run);
            }
        }
        // One offset for the whole row, between -0.8 and +0.8 of a colour level.
        const auto rowShade = (rng.nextFloat() - 0.5f) * 1.6f;
        for (int x = 0; x < w; ++x)
        {
            const auto delta = streak[(size_t) x] * 1.3f + rowShade;
            const auto px = data.getPixelColour (x, y);
            // The limit comes before the cast, because a value under 0 or above 255 would
            // otherwise wrap round to the opposite end. The same delta goes to red, green and
            // blue, so brightness changes and the tint hardly does.
            auto shift = [delta] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) v + delta)); };
            data.setPixelColour (x, y, juce::Colour (shift (px.getRed()), shift (px.getGreen()), shift (px.getBlue())));
        }
    }
}

void drawPanel (juce::Graphics& g)
{
    // All coordinates here are view units, and the caller's transform enlarges them. Painting runs
    // from the plates up to the wells and then the parts on top, so moving a plate after its
    // controls would tint them.
    const auto W = (float) viewW, H = (float) viewH;

    // edge bevel: light top and left, dark bottom and right
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.fillRect (0.0f, 0.0f, W, 0.6f);
    g.fillRect (0.0f, 0.0f, 0.6f, H);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (0.0f, H - 0.8f, W, 0.8f);
    g.fillRect (W - 0.8f, 0.0f, 0.8f, H);

    // top band: a calm dark strip for the slot buttons and their send toggles
    plate (g, { 30.0f, 0.8f, 534.0f, 27.4f }, 4.0f, 0.5f);
    for (int i = 0; i < 3; ++i)
    {
        well (g, slotButton (i), 1.0f, 3.0f);
        const auto t = sendToggle (i).getCentre();
        const float r = 8.0f;
        g.setColour (wellDark);
        // The round recess has a radius of 8 around a toggle 13 wide, which leaves a rim of 1.5 on
        // each side.
        g.fillEllipse (t.x - r, t.y - r, r * 2, r * 2);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawEllipse (t.x - r, t.y - r + 0.4f, r * 2, r * 2, 0.5f);
    }
    groove (g, 30.0f, 564.0f, 30.5f);

    // knob row
    for (int i = 0; i < 8; ++i)
    {
        encoder (g, knob (i));
        well (g, knobButton (i), 1.5f, 4.0f);
    }
    // Fits between the wells of the knob buttons, which end at 125.5, and those of the first
    // channel row, which begin at 127.8.
    groove (g, 4.0f, W - 4.0f, 127.0f);

    // channel buttons and the knob-layer row, each button in a rubber well
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col)
            well (g, channelButton (row, col), 2.2f, 5.0f);
    // Spans x 4.5 to 326 and so encloses the five layer buttons, which run from 9 to 321, together
    // with their wells.
    plate (g, { 4.5f, 271.5f, 321.5f, 34.0f }, 5.0f, 0.28f);
    for (int i = 0; i < 5; ++i)
        well (g, layerButton (i), 1.8f, 4.5f);
    {
        // legend for the layer row, with a rule pointing back at it
        const float y = layerY + layerH * 0.5f;
        g.setColour (legend.withAlpha (0.55f));
        g.fillRect (331.0f, y - 0.35f, 22.0f, 0.7f);
        juce::Path tip;
        // The point is at x 328 and the base at 332.5, so the tip points left at the buttons and
        // overlaps the start of the rule.
        tip.addTriangle (328.0f, y, 332.5f, y - 2.2f, 332.5f, y + 2.2f);
        g.fillPath (tip);
        g.setColour (legend);
        g.setFont (legendFont (10.5f));
        g.drawText ("LAYER", juce::Rectangle<float> (358.0f, layerY, 70.0f, layerH), juce::Justification::centredLeft);
    }

    // faders, their strip dividers and touch strips
    for (int i = 0; i < 8; ++i)
    {
        faderSlot (g, fader (i));
        well (g, touchStrip (i), 1.5f, 4.0f);
        // Eight strips need seven dividers, and the test also keeps faderX[i + 1] inside the
        // array.
        if (i < 7)
        {
            // Halfway between the right edge of this touch strip and the left edge of the next:
            // for i = 0 that is (60 + 73) / 2 = 66.5.
            const auto x = (faderX[i] + 46.0f + faderX[i + 1] - 6.0f) * 0.5f;
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillRect (x - 0.3f, faderY + 2.0f, 0.6f, faderH - 4.0f);
            g.setColour (juce::Colours::white.withAlpha (0.06f));
            g.fillRect (x + 0.3f, faderY + 2.0f, 0.5f, faderH - 4.0f);
        }
    }
    // Stops at 518, short of the covered area that begins at 522.
    groove (g, 4.0f, 518.0f, 440.0f);
    groove (g, 4.0f, W - 4.0f, 511.5f);

    // pedal inputs: a well under each button, the socket beside it
    plate (g, { 86.0f, 514.0f, 470.0f, 36.0f }, 5.0f, 0.3f);
    for (int i = 0; i < 2; ++i)
    {
        well (g, pedal (i), 1.0f, 4.0f);
        // The socket's box starts 8 right of the pedal button and is as wide as it is high, 28, so
        // the round nut fits in it.
        jack (g, pedalJack (i));
    }
    well (g, pedalSelector, 1.0f, 3.0f);

    // product mark and the maker's accent line, bottom right
    {
        const float y = 572.0f;
        g.setColour (juce::Colour (0xFFFA791E));
        // The line and the caption below it share the left edge 352 and the width 166; move them
        // together.
        g.fillRect (352.0f, y - 0.6f, 166.0f, 1.2f);
        g.setColour (legend);
        g.setFont (legendFont (15.0f));
        g.drawText ("T4-A", juce::Rectangle<float> (500.0f, y - 10.0f, 66.0f, 20.0f), juce::Justification::centredRight);
        g.setColour (legend.withAlpha (0.85f));
        g.setFont (legendFont (10.5f, false));
        g.drawText ("DAW CONTROL SURFACE", juce::Rectangle<float> (352.0f, y + 2.5f, 166.0f, 13.0f), juce::Justification::centredLeft);
    }

    // corner screws
    for (auto c : { juce::Point<float> (14.0f, 14.5f), juce::Point<float> (580.0f, 14.5f),
                    juce::Point<float> (14.0f, 580.0f), juce::Point<float> (580.0f, 580.0f) })
        screw (g, c);
}
} // namespace surface

juce::Image drawSurface()
{
    // The picture needs no alpha: the panel covers every pixel, and JPEG stores none.
    juce::Image img (juce::Image::RGB, surface::imageW, surface::imageH, true);
    // Runs before the scaled context exists and works in image pixels, so the streaks are one
    // image pixel high, half a view unit.
    surface::brushedPanel (img);
    juce::Graphics g (img);
    // Lets drawPanel use view coordinates: the factor is 1188 / 594 = 2 across and 1190 / 595 = 2
    // down.
    g.addTransform (juce::AffineTransform::scale ((float) surface::imageW / (float) surface::viewW,
                                                  (float) surface::imageH / (float) surface::viewH));
    surface::drawPanel (g);
    return img;
}

// The picture at the view's size with every control rectangle outlined in red,
// to check that the drawing lines up with the controls.
juce::Image drawSurfaceCheck (const juce::Image& picture)
{
    juce::Image img (juce::Image::RGB, surface::viewW, surface::viewH, true);
    juce::Graphics g (img);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The first four numbers are the target area and the last four the source, so the whole
    // picture is reduced to the view's size.
    g.drawImage (picture, 0, 0, surface::viewW, surface::viewH, 0, 0, picture.getWidth(), picture.getHeight());
    g.setColour (juce::Colours::red);
    // The outlines are added after the reduction and are therefore one full view pixel thick.
    for (auto r : surface::controlRectangles())
        g.drawRect (r, 1.0f);
    return img;
}

bool writePng (const juce::File& folder, const juce::String& name, const juce::Image& image)
{
    const auto file = folder.getChildFile (name);
    // Makes the subfolder for names such as "icons/...". Its result is not examined here; if it
    // fails, the stream below does not open and the function returns false.
    file.getParentDirectory().createDirectory();
    // A FileOutputStream adds to the end of a file that exists, so the old image has to go first
    // or the new one would be appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // The stream is tested first, so nothing is encoded into a file that did not open.
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << "wrote " << file.getFullPathName() << "\n";
    return true;
}

bool writeJpeg (const juce::File& folder, const juce::String& name, const juce::Image& image)
{
    const auto file = folder.getChildFile (name);
    // Also succeeds when the folder is already there.
    if (! file.getParentDirectory().createDirectory())
    {
        std::cerr << "cannot create " << file.getParentDirectory().getFullPathName() << "\n";
        return false;
    }
    // Removed for the same reason as in writePng: the stream would otherwise append.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::JPEGImageFormat jpeg;
    // The scale runs from 0 to 1; a higher value keeps more of the fine grain and makes a larger
    // file.
    jpeg.setQuality (0.92f);
    if (! out.openedOk() || ! jpeg.writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << "wrote " << file.getFullPathName() << "\n";
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    // The count is tested first, so argv[2] is read only when it exists. Three arguments, such as
    // --check without a file name, end in the usage message.
    const bool check = argc == 4 && juce::String (argv[2]) == "--check";
    if (argc != 2 && ! check)
    {
        std::cerr << "usage: t4a_assetgen <assets-folder> [--check <outlined-surface.png>]\n";
        return 2;
    }

    // Has to outlive all drawing below, since fonts and images rely on JUCE being initialised; it
    // shuts JUCE down when main returns.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative path is taken from the current directory, and an absolute one is used as it is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    bool ok = true;
    // The right side of &= is evaluated even when ok is already false, so one failed file does not
    // stop the others, and ok stays false to the end.
    ok &= writePng (folder, "Vexa Logo.png", drawLogo());
    ok &= writePng (folder, "Vexa-big256.png", drawMenuBarIcon (false));
    ok &= writePng (folder, "Vexa-big256-template.png", drawMenuBarIcon (true));
    ok &= writePng (folder, "t4-a.png", drawUnit (true, 360, 120));
    ok &= writePng (folder, "t4-b.png", drawUnit (false, 120, 40));
    ok &= writePng (folder, "icons/t4a-rivo.png", drawAppIcon());

    // Drawn once and used twice, so the outlined picture shows the same drawing as the JPEG but
    // without its compression.
    const auto surfacePicture = drawSurface();
    ok &= writeJpeg (folder, "bkg/T4-A.jpg", surfacePicture);
    if (check)
    {
        const auto checkFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]);
        // writePng wants a folder and a name, so the path is split into its parent and its file
        // name.
        ok &= writePng (checkFile.getParentDirectory(), checkFile.getFileName(), drawSurfaceCheck (surfacePicture));
    }
    // The exit code is 0 when every file was written, 1 when a folder or file failed, and 2 for
    // wrong arguments.
    return ok ? 0 : 1;
}
